/*
 * Turns bytes into Qt text and back, for display, typed entries and paths. Reading falls back on
 * FromCp1252 wherever bytes are not taken as UTF-8, and MapsToCp1252 runs the full ToCp1252
 * conversion just to see whether it succeeds.
 */
#include "qt/text_edge.h"

#include <QFile>

#include "shell/cp1252.h"

namespace quarnel::qt {

QString FromCp1252(std::string_view bytes) { return QString::fromStdString(Cp1252ToUtf8(bytes)); }

std::optional<std::string> ToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // Goes by whole code points, so a surrogate pair is looked up once; one failure discards the
  // bytes gathered so far.
  for (const char32_t code : text.toStdU32String()) {
    const std::optional<char> byte = Cp1252ByteFor(code);
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

bool MapsToCp1252(const QString& text) { return ToCp1252(text).has_value(); }

QString FromFileSystemText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return FromCp1252(bytes);
}

std::string ToFileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString ExpandTabs(const QString& line) {
  if (!line.contains(u'\t')) return line;
  QString expanded;
  expanded.reserve(line.size() + kTabStopColumns);
  for (const QChar c : line) {
    if (c != u'\t') {
      expanded.append(c);
      continue;
    }
    // After "ab" this gives 8 - 2 = 6 blanks; at column 8 a tab still takes a full 8.
    const qsizetype blanks = kTabStopColumns - expanded.size() % kTabStopColumns;
    expanded.append(QString(blanks, u' '));
  }
  return expanded;
}

QString MessageText(std::string_view bytes) {
  QString text = FromCp1252(bytes);
  // Must come first, or the next step would turn CR LF into two breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace quarnel::qt

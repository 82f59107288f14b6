#include "shell/ini_file.h"

#include <algorithm>
#include <limits>

namespace quarnel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The name of a section header line "[name]"; nothing for any other line.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  text.remove_prefix(1);
  return TrimBlanks(text.substr(0, text.find(']')));
}

// The key of a line "key=value"; nothing for a line without "=".
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(0, equals));
}

std::string_view ValueOf(std::string_view line) {
  std::string_view value = TrimBlanks(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

}  // namespace

IniFile::IniFile(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    byteOrderMark_ = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  bool endingKnown = false;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) {
      lines_.push_back({std::string(text), {}});
      break;
    }
    std::string_view line = text.substr(0, newline);
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) line.remove_suffix(1);
    const std::string_view ending = crlf ? "\r\n" : "\n";
    if (!endingKnown) newline_ = ending;
    endingKnown = true;
    lines_.push_back({std::string(line), std::string(ending)});
    text.remove_prefix(newline + 1);
  }
}

std::optional<IniFile::SectionRange> IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::optional<std::string_view> name = SectionNameOf(lines_[i].text);
    if (!name || !EqualIgnoringCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionNameOf(lines_[end].text)) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const SectionRange& range, std::string_view key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const std::optional<std::string_view> name = KeyOf(lines_[i].text);
    if (name && EqualIgnoringCase(*name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const std::optional<SectionRange> range = FindSection(section);
  if (!range) return std::nullopt;
  const std::optional<std::size_t> line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return std::string(ValueOf(lines_[*line].text));
}

void IniFile::Insert(std::size_t at, std::string text) {
  // The line before a new one may be the file's last, still without an ending.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), newline_});
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::optional<SectionRange> range = FindSection(section);
  if (!range) {
    // A blank line sets the new section off from what the file held before.
    if (!lines_.empty() && !IsBlankLine(lines_.back().text)) Insert(lines_.size(), "");
    Insert(lines_.size(), "[" + std::string(section) + "]");
    range = SectionRange{lines_.size() - 1, lines_.size()};
  }
  if (const std::optional<std::size_t> line = FindKey(*range, key)) {
    // The key keeps the spelling the file gave it.
    lines_[*line].text = std::string(*KeyOf(lines_[*line].text)) + "=" + std::string(value);
    return;
  }
  // After the section's last line that is not blank, so blank lines before the next section stay there.
  std::size_t at = range->end;
  while (at > range->header + 1 && IsBlankLine(lines_[at - 1].text)) --at;
  Insert(at, std::string(key) + "=" + std::string(value));
}

std::string IniFile::Text() const {
  std::string text = byteOrderMark_;
  for (const Line& line : lines_) {
    text.append(line.text);
    text.append(line.ending);
  }
  return text;
}

std::int32_t IniInteger(std::string_view value) {
  std::string_view text = TrimBlanks(value);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  // The magnitude may reach 2^31 for a negative value; anything beyond reads as 0.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return 0;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace quarnel

#include "shell/ini_file.h"

#include <algorithm>

#include "shell/utf16_text.h"

namespace quarnel {
namespace {

constexpr std::string_view kUtf8Mark = "\357\273\277";
constexpr std::string_view kUtf16LeMark = "\377\376";
constexpr std::string_view kUtf16BeMark = "\376\377";

// What the private-profile functions skip around lines, names and values:
// the C blanks and Ctrl-Z, the old end-of-file mark.
constexpr std::string_view kProfileBlanks = " \t\n\v\f\r\032";

// GetPrivateProfileIntA reads the value into a buffer of 30 characters.
constexpr std::size_t kIntegerBuffer = 30;

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kProfileBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kProfileBlanks);
  return text.substr(first, last - first + 1);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The name of a section header line: "[" up to the last "]" on the line,
// the blanks inside removed; nothing for any other line, "[name" among them.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::size_t close = text.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(text.substr(1, close - 1));
}

struct KeyLine {
  std::string_view name;
  std::optional<std::string_view> value;  // nothing on a line without "="
};

// Every line that is neither blank nor a section header is a key: "name=value",
// or a name alone (a comment is a key named by its text).
std::optional<KeyLine> KeyOf(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty() || SectionNameOf(text)) return std::nullopt;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return KeyLine{text, std::nullopt};
  return KeyLine{TrimBlanks(text.substr(0, equals)), TrimBlanks(text.substr(equals + 1))};
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

bool IsQuoted(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

// The buffer GetPrivateProfileIntA parses: the value cut to 29 characters,
// with its closing quote (or, when the value fills the buffer, its last
// character) dropped as the private-profile copy drops it.
std::string_view IntegerBufferOf(std::string_view value) {
  const bool quoted = IsQuoted(value);
  if (quoted) value.remove_prefix(1);
  const std::size_t whole = value.size();
  value = value.substr(0, kIntegerBuffer - 1);
  if (quoted && kIntegerBuffer >= whole && !value.empty()) value.remove_suffix(1);
  return value;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

// A line end at the start of the text: its length, 0 when none.
std::size_t LineEndLength(std::string_view text) {
  if (text.starts_with("\r\n")) return 2;
  return !text.empty() && (text.front() == '\r' || text.front() == '\n') ? 1 : 0;
}

}  // namespace

IniFile::IniFile(std::string_view bytes) {
  std::string decoded;
  std::string_view text = bytes;
  if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
    const bool little = bytes.starts_with(kUtf16LeMark);
    encoding_ = little ? Encoding::Utf16LeMark : Encoding::Utf16BeMark;
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) unpaired_ = bytes.substr(bytes.size() - 1);
    decoded = Utf16ToUtf8(bytes.substr(0, bytes.size() - unpaired_.size()), little);
    text = decoded;
  } else if (bytes.starts_with(kUtf8Mark)) {
    encoding_ = Encoding::Utf8Mark;
    text.remove_prefix(kUtf8Mark.size());
  }
  bool endingKnown = false;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines_.push_back({std::string(text), {}});
      break;
    }
    const std::string_view ending = text.substr(end, LineEndLength(text.substr(end)));
    if (!endingKnown) newline_ = ending;
    endingKnown = true;
    lines_.push_back({std::string(text.substr(0, end)), std::string(ending)});
    text.remove_prefix(end + ending.size());
  }
}

std::optional<IniFile::SectionRange> IniFile::FindSection(std::string_view section) const {
  const std::string_view wanted = TrimBlanks(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::optional<std::string_view> name = SectionNameOf(lines_[i].text);
    if (!name || !EqualIgnoringCase(*name, wanted)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionNameOf(lines_[end].text)) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const SectionRange& range, std::string_view key) const {
  const std::string_view wanted = TrimBlanks(key);
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const std::optional<KeyLine> line = KeyOf(lines_[i].text);
    if (line && EqualIgnoringCase(line->name, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string_view> IniFile::StoredValue(std::string_view section, std::string_view key) const {
  const std::optional<SectionRange> range = FindSection(section);
  if (!range) return std::nullopt;
  const std::optional<std::size_t> line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return KeyOf(lines_[*line].text)->value;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  std::optional<std::string_view> value = StoredValue(section, key);
  if (!value) return std::nullopt;
  if (IsQuoted(*value)) *value = value->substr(1, value->size() - 2);
  return std::string(*value);
}

std::int32_t IniFile::Integer(std::string_view section, std::string_view key) const {
  const std::optional<std::string_view> value = StoredValue(section, key);
  return value ? IniInteger(IntegerBufferOf(*value)) : 0;
}

void IniFile::Insert(std::size_t at, std::string text) {
  // The line before a new one may be the file's last, still without an ending.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
  // A new line ends as the one before it: a lone CR behind a line followed by
  // an empty line's LF would read back as one CR LF and lose that empty line.
  std::string ending = at > 0 ? lines_[at - 1].ending : newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), std::move(ending)});
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::optional<SectionRange> range = FindSection(section);
  if (!range) {
    // A blank line sets the new section off from what the file held before.
    if (!lines_.empty() && !IsBlankLine(lines_.back().text)) Insert(lines_.size(), "");
    Insert(lines_.size(), "[" + std::string(section) + "]");
    range = SectionRange{lines_.size() - 1, lines_.size()};
  }
  if (const std::optional<std::size_t> at = FindKey(*range, key)) {
    const KeyLine line = *KeyOf(lines_[*at].text);
    if (line.value == value) return;  // as the private-profile functions leave such a file unwritten
    // The key keeps the spelling the file gave it.
    lines_[*at].text = std::string(line.name) + "=" + std::string(value);
    return;
  }
  // After the section's last line that is not blank, so blank lines before the next section stay there.
  std::size_t at = range->end;
  while (at > range->header + 1 && IsBlankLine(lines_[at - 1].text)) --at;
  Insert(at, std::string(key) + "=" + std::string(value));
}

void IniFile::SetInteger(std::string_view section, std::string_view key, std::int32_t value) {
  // A key without "=" has no value, as kernel32 sees it, and gets one.
  if (StoredValue(section, key) && Integer(section, key) == value) return;
  SetValue(section, key, std::to_string(value));
}

std::string IniFile::Text() const {
  std::string text;
  for (const Line& line : lines_) {
    text.append(line.text);
    text.append(line.ending);
  }
  switch (encoding_) {
    case Encoding::Bytes: return text;
    case Encoding::Utf8Mark: return std::string(kUtf8Mark) + text;
    case Encoding::Utf16LeMark: return std::string(kUtf16LeMark) + Utf8ToUtf16(text, true) + unpaired_;
    case Encoding::Utf16BeMark: return std::string(kUtf16BeMark) + Utf8ToUtf16(text, false) + unpaired_;
  }
  return text;
}

std::int32_t IniInteger(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (text.size() - at >= 2 && text[at] == '0') {
    switch (text[at + 1]) {
      case 'x': base = 16; break;
      case 'o': base = 8; break;
      case 'b': base = 2; break;
      default: break;
    }
    if (base != 10) at += 2;
  }
  std::uint32_t total = 0;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at]);
    if (digit < 0 || digit >= base) break;
    total = total * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(negative ? 0u - total : total);
}

}  // namespace quarnel

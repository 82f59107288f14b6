// An INI file's text with the effect of the Win32 private-profile functions:
// sections and keys are found regardless of case, and setting a key rewrites
// only its own line, so other sections, keys, comments and blank lines stay as
// they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

class IniFile {
 public:
  // Any text is accepted; lines that are neither a section nor a key are kept as they are.
  explicit IniFile(std::string_view text);

  // The key's value in the first section of that name, without the blanks
  // around it and without one pair of enclosing quotes; nothing when missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Sets the key's value. A missing key is added after the last line of its
  // section, a missing section at the end of the file.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  // The whole file, ready to be written.
  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n", or empty on a last line without one
  };
  struct SectionRange {
    std::size_t header;
    std::size_t end;  // one past its last line
  };

  std::optional<SectionRange> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const SectionRange& range, std::string_view key) const;
  void Insert(std::size_t at, std::string text);

  std::string byteOrderMark_;
  std::string newline_ = "\r\n";  // for lines added: the file's own line ending
  std::vector<Line> lines_;
};

// A value read as an integer: an optional sign and decimal digits that fit in
// 32 bits, with blanks around; anything else reads as 0.
std::int32_t IniInteger(std::string_view value);

}  // namespace quarnel

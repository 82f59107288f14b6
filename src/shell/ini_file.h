// An INI file's text read and changed as the Win32 private-profile functions
// read and change it (GetPrivateProfileIntA, GetPrivateProfileStringA,
// WritePrivateProfileStringA), but without their rewriting of the whole file:
// setting a key changes only its own line, so other sections, keys, comments,
// blank lines and line ends stay as they were. It works on the text alone, so
// a file, a browser's storage or a test may hold it.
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
  // How the text's bytes hold its characters: ANSI bytes (Windows-1252, or a
  // Linux user's UTF-8) unless a byte-order mark says UTF-8 or UTF-16.
  enum class Encoding { Bytes, Utf8Mark, Utf16LeMark, Utf16BeMark };

  // Any text is accepted; lines that are neither a section nor a key are kept as they are.
  explicit IniFile(std::string_view text);

  // The key's value in the first section of that name, as GetPrivateProfileStringA
  // gives it: without the blanks around it and without one pair of enclosing
  // quotes; nothing when the section, the key or its "=" is missing. In the
  // file's bytes, or in UTF-8 for a UTF-16 file.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // The key's value as GetPrivateProfileIntA reads it with the default 0.
  std::int32_t Integer(std::string_view section, std::string_view key) const;

  // Sets the key's value. A key that already holds the value is left as it
  // is; a missing key is added after the last line of its section, a missing
  // section at the end of the file, each line with the file's own line end.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  // Sets an integer key: a key whose value already reads as this integer, in
  // whatever way the user wrote it ("0x00FF00 ; green"), keeps its line byte
  // for byte; else as SetValue with the decimal digits.
  void SetInteger(std::string_view section, std::string_view key, std::int32_t value);

  // The whole file, ready to be written, in its own encoding.
  std::string Text() const;
  Encoding TextEncoding() const { return encoding_; }

 private:
  struct Line {
    std::string text;    // in the file's bytes, or in UTF-8 for a UTF-16 file
    std::string ending;  // "\r\n", "\n", "\r", or empty on a last line without one
  };
  struct SectionRange {
    std::size_t header;
    std::size_t end;  // one past its last line
  };

  std::optional<SectionRange> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const SectionRange& range, std::string_view key) const;
  // The value as the file stores it, blanks around removed; nothing for a missing key or one without "=".
  std::optional<std::string_view> StoredValue(std::string_view section, std::string_view key) const;
  void Insert(std::size_t at, std::string text);

  Encoding encoding_ = Encoding::Bytes;
  std::string unpaired_;          // an odd last byte of a UTF-16 file, kept as it was
  std::string newline_ = "\r\n";  // for lines added: the file's own line ending
  std::vector<Line> lines_;
};

// A text read as an integer as the private-profile functions read it: blanks
// and control characters skipped, an optional sign, then "0x", "0o" or "0b"
// for hexadecimal, octal or binary, else decimal; digits up to the first that
// does not belong, taken modulo 2^32. No digits read as 0.
std::int32_t IniInteger(std::string_view text);

}  // namespace quarnel

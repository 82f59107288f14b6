// The preference file's reader and writer on any text a user or another
// program may have left in quarnel.INI. Byte 0 chooses what the file system
// does (see FileTrouble), bytes 1 to 28 are the seven values to write, low
// byte first, and the rest is the file's text.
//
// Held to: what is written reads back; writing the same values again changes
// no byte; every line that is not one of the seven keys survives in its order,
// and other values and the first ones again change only the keys' lines;
// a file that cannot be read, created or replaced is left exactly as it was.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "shell/preferences.h"
#include "shell/utf16_text.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

constexpr char kPreferencePath[] = "C:\\QUARNEL\\quarnel.INI";
constexpr std::size_t kValueBytes = 7 * 4;
constexpr std::array<std::string_view, 7> kKeys = {"TXT", "HG", "UML", "ART", "MODE", "TRENN", "LEER"};

enum FileTrouble : std::uint8_t {
  kNoFile = 1,         // there is no preference file yet
  kUnreadable = 2,     // the file is there but cannot be read
  kUncreatable = 4,    // the file cannot be created
  kFailingCommit = 8,  // writing works, replacing the old file fails
};

Preferences ReadValues(const std::uint8_t* bytes) {
  std::array<std::int32_t, 7> v{};
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::uint32_t word = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                               static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
    v[i] = static_cast<std::int32_t>(word);
  }
  return Preferences{v[0], v[1], UmlautMode{v[2]}, v[3], v[4], v[5], v[6]};
}

Preferences Read(testing::MemoryFilePort& files) {
  Preferences prefs;
  ReadPreferences(prefs, files, kPreferencePath);
  return prefs;
}

// The text as characters: UTF-16 behind its mark decoded, a UTF-8 mark dropped.
std::string Characters(std::string_view text) {
  if (text.starts_with("\377\376") || text.starts_with("\376\377")) {
    const std::string_view units = text.substr(2, (text.size() - 2) & ~std::size_t{1});
    return Utf16ToUtf8(units, text[0] == '\xFF');
  }
  if (text.starts_with("\357\273\277")) text.remove_prefix(3);
  return std::string(text);
}

// The lines of a text without their endings (CR LF, CR or LF), as an editor shows them.
std::vector<std::string> LinesOf(std::string_view bytes) {
  const std::string text = Characters(bytes);
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + (rest.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return lines;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view kProfileBlanks = " \t\n\v\f\r\032";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kProfileBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kProfileBlanks) - first + 1);
}

// A line named by one of the seven keys (before its "=", or the whole line without one) may be rewritten.
bool MayBeRewritten(std::string_view line) {
  const std::string_view name = Trim(Trim(line).substr(0, Trim(line).find('=')));
  for (const std::string_view key : kKeys) {
    if (name.size() != key.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size(); ++i) same = same && Lower(name[i]) == Lower(key[i]);
    if (same) return true;
  }
  return false;
}

// The two texts have the same lines, but for lines of the seven keys.
bool SameLinesApartFromTheKeys(std::string_view a, std::string_view b) {
  const std::vector<std::string> first = LinesOf(a);
  const std::vector<std::string> second = LinesOf(b);
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] != second[i] && !(MayBeRewritten(first[i]) && MayBeRewritten(second[i]))) return false;
  }
  return true;
}

// Every other line of the old text is found in the new one, in the same order.
bool OtherLinesSurvive(std::string_view before, std::string_view after) {
  const std::vector<std::string> old = LinesOf(before);
  const std::vector<std::string> now = LinesOf(after);
  std::size_t at = 0;
  for (const std::string& line : old) {
    if (MayBeRewritten(line)) continue;
    while (at < now.size() && now[at] != line) ++at;
    if (at == now.size()) return false;
    ++at;
  }
  return true;
}

std::string FreshFile(const Preferences& p) {
  const std::int32_t values[] = {p.TextColour,       p.BackgroundColour, static_cast<std::int32_t>(p.Umlauts),
                                 p.StartView,        p.HexRightColumn,   p.SeparatorLines,
                                 p.BlankAfterKeyword};
  std::string text = "[Prefs]\r\n";
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    text.append(kKeys[i]).append("=").append(std::to_string(values[i])).append("\r\n");
  }
  return text;
}

void WriteIntoTroubledFile(const Preferences& values, const std::string& text, std::uint8_t trouble) {
  testing::MemoryFilePort files;
  files.files[kPreferencePath] = text;
  if (trouble & kUnreadable) files.unreadable.insert(kPreferencePath);
  if (trouble & kUncreatable) files.uncreatable.insert(kPreferencePath);
  if (trouble & kFailingCommit) files.failingCommit.insert(kPreferencePath);
  if (trouble & kUnreadable) FUZZ_CHECK(Read(files) == Preferences{0, 0, UmlautMode{0}, 0, 0, 0, 0});
  FUZZ_CHECK(!WritePreferences(values, files, kPreferencePath));
  FUZZ_CHECK(files.files.at(kPreferencePath) == text);
}

void WriteWithoutFile(const Preferences& values) {
  testing::MemoryFilePort files;
  FUZZ_CHECK(Read(files) == Preferences{0, 0, UmlautMode{0}, 0, 0, 0, 0});
  FUZZ_CHECK(WritePreferences(values, files, kPreferencePath));
  FUZZ_CHECK(files.files.at(kPreferencePath) == FreshFile(values));
  FUZZ_CHECK(Read(files) == values);
}

void WriteIntoFile(const Preferences& values, const std::string& text) {
  testing::MemoryFilePort files;
  files.files[kPreferencePath] = text;
  Read(files);  // whatever the text holds reads without harm
  FUZZ_CHECK(WritePreferences(values, files, kPreferencePath));
  const std::string first = files.files.at(kPreferencePath);
  FUZZ_CHECK(Read(files) == values);
  FUZZ_CHECK(OtherLinesSurvive(text, first));

  FUZZ_CHECK(WritePreferences(values, files, kPreferencePath));
  FUZZ_CHECK(files.files.at(kPreferencePath) == first);

  // Other values go into the same lines, and the first values bring the first lines back. A line
  // that already held its value was left as the user wrote it, so it may come back in the writer's form.
  Preferences other = values;
  other.Umlauts = UmlautMode{~static_cast<std::int32_t>(values.Umlauts)};
  other.BlankAfterKeyword = values.BlankAfterKeyword ^ 1;
  FUZZ_CHECK(WritePreferences(other, files, kPreferencePath));
  FUZZ_CHECK(Read(files) == other);
  FUZZ_CHECK(WritePreferences(values, files, kPreferencePath));
  FUZZ_CHECK(Read(files) == values);
  FUZZ_CHECK(SameLinesApartFromTheKeys(first, files.files.at(kPreferencePath)));
}

}  // namespace
}  // namespace quarnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + quarnel::kValueBytes) return 0;
  const std::uint8_t trouble = data[0];
  const quarnel::Preferences values = quarnel::ReadValues(data + 1);
  const std::string text(reinterpret_cast<const char*>(data + 1 + quarnel::kValueBytes),
                         size - 1 - quarnel::kValueBytes);
  if (trouble & quarnel::kNoFile) {
    quarnel::WriteWithoutFile(values);
  } else if (trouble & (quarnel::kUnreadable | quarnel::kUncreatable | quarnel::kFailingCommit)) {
    quarnel::WriteIntoTroubledFile(values, text, trouble);
  } else {
    quarnel::WriteIntoFile(values, text);
  }
  return 0;
}

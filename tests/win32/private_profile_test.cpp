// The preference file's reader and writer against kernel32's private-profile
// functions, file by file: the seven values each reads, and what the file
// holds after the values are written back. Wine's writer rewrites the whole
// file in its own form (no blank lines, no blanks around "=", CR LF); ours
// changes only the lines it must, and leaves the line of a value that reads as
// before as the user wrote it. So kernel32 is given only the keys whose values
// changed, and the written files are compared in Wine's form, made by letting
// kernel32 rewrite both, and byte for byte where the file was in that form
// already.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "shell/ini_file.h"
#include "shell/preferences.h"
#include "win32/test_files.h"
#include "win32/win32_file_port.h"
#include "win32/windows_api.h"

namespace quarnel::win32::testing {
namespace {

constexpr std::array<const char*, 7> kKeys = {"TXT", "HG", "UML", "ART", "MODE", "TRENN", "LEER"};

struct ProfileFile {
  const char* name;
  std::string text;
  std::size_t key;           // one key's index in kKeys
  std::int32_t value;        // and the value kernel32 reads for it
  bool inWinesForm = false;  // kernel32 would write it back unchanged
};

void PrintTo(const ProfileFile& file, std::ostream* os) { *os << file.name; }

std::string Utf16(std::string_view ascii) {
  std::string bytes = "\377\376";
  for (const char c : ascii) bytes.append({c, '\0'});
  return bytes;
}

std::array<std::int32_t, 7> KernelValues(const std::string& path) {
  std::array<std::int32_t, 7> values{};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    values[i] = static_cast<std::int32_t>(::GetPrivateProfileIntA("Prefs", kKeys[i], 0, path.c_str()));
  }
  return values;
}

std::array<std::int32_t, 7> ValuesOf(const Preferences& p) {
  return {p.TextColour,     p.BackgroundColour, static_cast<std::int32_t>(p.Umlauts), p.StartView, p.HexRightColumn,
          p.SeparatorLines, p.BlankAfterKeyword};
}

// True when the section holds the key, with a value or without one.
bool KernelHasKey(const char* key, const std::string& path) {
  char value[64] = {};
  ::GetPrivateProfileStringA("Prefs", key, "\001", value, sizeof value, path.c_str());
  return std::string_view(value) != "\001";
}

// What WritePreferences does, through kernel32: every key that is missing or reads otherwise.
void KernelWrite(const Preferences& prefs, const std::string& path) {
  const std::array<std::int32_t, 7> values = ValuesOf(prefs);
  const std::array<std::int32_t, 7> before = KernelValues(path);
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (before[i] == values[i] && KernelHasKey(kKeys[i], path)) continue;
    ::WritePrivateProfileStringA("Prefs", kKeys[i], std::to_string(values[i]).c_str(), path.c_str());
  }
  ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

// The file as kernel32 writes it: a key set and removed again makes it rewrite the whole file.
std::string InWinesForm(const std::string& path) {
  ::WritePrivateProfileStringA("Prefs", "QuarnelProbe", "1", path.c_str());
  ::WritePrivateProfileStringA("Prefs", "QuarnelProbe", nullptr, path.c_str());
  ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  return ReadFileBytes(path).value_or("(unreadable)");
}

bool HasLineEnd(std::string_view text, std::string_view end) {
  for (std::size_t at = text.find(end); at != std::string_view::npos; at = text.find(end, at + 1)) {
    const bool partOfCrLf =
        (end == "\r" && text.substr(at, 2) == "\r\n") || (end == "\n" && at > 0 && text[at - 1] == '\r');
    if (!partOfCrLf) return true;
  }
  return false;
}

class PrivateProfileTest : public ::testing::TestWithParam<ProfileFile> {
 protected:
  ScratchFolder folder;
  Win32FilePort files;
  int serial = 0;

  // A new name for every file, so that kernel32's cache of profiles never answers for another.
  std::string Fresh(std::string_view bytes) {
    const std::string path = folder.File("p" + std::to_string(serial++) + ".ini");
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }
};

TEST_P(PrivateProfileTest, ReadsAndWritesAsKernel32) {
  const std::string& text = GetParam().text;

  const std::string kernelFile = Fresh(text);
  const std::array<std::int32_t, 7> kernelRead = KernelValues(kernelFile);
  Preferences ours;
  ReadPreferences(ours, files, Fresh(text));
  EXPECT_EQ(kernelRead[GetParam().key], GetParam().value) << kKeys[GetParam().key];
  EXPECT_EQ(ValuesOf(ours), kernelRead) << "the values read";

  // Written back as the viewer does on closing, with one preference changed.
  ours.Umlauts = ours.Umlauts == UmlautMode::OemUmlauts ? UmlautMode::Ac1Umlauts : UmlautMode::OemUmlauts;
  KernelWrite(ours, kernelFile);
  const std::string ourFile = Fresh(text);
  ASSERT_TRUE(WritePreferences(ours, files, ourFile));
  const std::string ourBytes = ReadFileBytes(ourFile).value_or("");
  const std::string kernelBytes = ReadFileBytes(kernelFile).value_or("");

  EXPECT_EQ(KernelValues(ourFile), ValuesOf(ours)) << "kernel32 reads what we wrote";
  if (GetParam().inWinesForm) {
    EXPECT_EQ(ourBytes, kernelBytes) << "byte for byte";
  }
  EXPECT_EQ(ourBytes.substr(0, 2) == "\377\376", text.substr(0, 2) == "\377\376") << "the file's own encoding";
  EXPECT_EQ(ourBytes.substr(0, 3) == "\357\273\277", text.substr(0, 3) == "\357\273\277");
  for (const std::string_view end : {"\r\n", "\r", "\n"}) {
    if (HasLineEnd(ourBytes, end)) {
      EXPECT_TRUE(HasLineEnd(text, end) || text.empty()) << "the file's own line ends";
    }
  }
  EXPECT_EQ(InWinesForm(ourFile), InWinesForm(kernelFile)) << "the same sections, keys and values";
}

const std::string kDefaults = "[Prefs]\r\nTXT=0\r\nHG=16777215\r\nUML=1\r\nART=1\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, PrivateProfileTest,
    ::testing::Values(
        ProfileFile{"AsWritten", kDefaults, 1, 16777215, true}, ProfileFile{"Empty", "", 1, 0, true},
        ProfileFile{"OtherSectionsAround",
                    "[Fenster]\r\nBreite=640\r\n" + kDefaults + "[Zuletzt]\r\nDatei1=C:\\AC1\\SPIEL.BIN\r\n", 1,
                    16777215, true},
        // The edits of the report.
        ProfileFile{"CommentHexAndLetter", "[Prefs]\r\ntxt = 255 ; rot\r\nHG=0xFF00\r\nART=2x\r\n", 0, 255},
        ProfileFile{"HexWithComment", "[Prefs]\r\ntxt = 0x00FF00 ; green\r\nUML=1\r\n", 0, 65280},
        ProfileFile{"Utf16WithMark", Utf16(kDefaults), 1, 16777215},
        ProfileFile{"Utf16EditedColours", Utf16("[Prefs]\r\nTXT=255\r\nHG = 65280\r\n"), 1, 65280},
        ProfileFile{"CarriageReturnsOnly", "[Prefs]\rTXT=3\rHG=4\rUML=2\r", 2, 2},
        // The usual shapes of a hand-edited file.
        ProfileFile{"LineFeedsOnly", "[Prefs]\nTXT=3\nHG=4\n", 1, 4},
        ProfileFile{"MixedLineEnds", "[Prefs]\r\nTXT=1\nHG=2\rUML=3\r\n\n\rART=2", 3, 2},
        ProfileFile{"NoFinalLineEnd", "[Prefs]\r\nTXT=1", 0, 1},
        ProfileFile{"Utf8Mark", "\357\273\277[Prefs]\r\nTXT=3\r\n", 0, 3},
        ProfileFile{"BlanksAndCase", "  [ prefs ]  \r\n  txt  =  12  \r\n\tHg\t=\t7\t\r\n", 1, 7},
        ProfileFile{"CommentsAndBlankLines",
                    "; mine\r\n\r\n[Prefs]\r\n; colours\r\nTXT=9\r\n\r\n\r\n[Other]\r\nX=1\r\n", 0, 9},
        ProfileFile{"DuplicateKeys", "[Prefs]\r\nTXT=1\r\nTXT=2\r\n", 0, 1},
        ProfileFile{"DuplicateSections", "[Prefs]\r\nTXT=1\r\n[prefs]\r\nHG=4\r\n", 1, 0},
        ProfileFile{"KeysBeforeAnySection", "TXT=1\r\n[Prefs]\r\nHG=2\r\n", 0, 0},
        ProfileFile{"NoPrefsSection", "[Other]\r\nTXT=5\r\nX=1", 0, 0},
        ProfileFile{"KeyWithoutEquals", "[Prefs]\r\nTXT\r\njunk line\r\nHG=2\r\n", 1, 2},
        ProfileFile{"HeaderWithoutClosingBracket", "[Prefs\r\nTXT=1\r\n[Prefs]x]\r\nHG=2\r\n", 1, 0},
        ProfileFile{"HeaderWithComment", "[Prefs] ; mine\r\nTXT=1\r\n", 0, 1},
        ProfileFile{"TabsAndCtrlZ", "[Prefs]\r\n\tTXT\t=\t4\t\r\n\032", 0, 4},
        ProfileFile{"QuotesSignsAndPrefixes",
                    "[Prefs]\r\nTXT=\"12\"\r\nHG='3'\r\nUML=\"4'\r\nART=-0x2\r\nMODE=+1\r\nTRENN=0b11\r\nLEER=0o7\r\n",
                    3, -2},
        ProfileFile{"BeyondThirtyTwoBits", "[Prefs]\r\nTXT=99999999999\r\nHG=4294967295\r\nUML=-2147483649\r\n", 0,
                    1215752191},
        ProfileFile{"LongValues",
                    "[Prefs]\r\nTXT=0000000000000000000000000000255\r\nHG=\"00000000000000000000000000009\"\r\n", 0,
                    2}),
    [](const ::testing::TestParamInfo<ProfileFile>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quarnel::win32::testing

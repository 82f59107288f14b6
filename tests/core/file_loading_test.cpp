/*
 * Checks loading a binary into the view state and closing it again, along with the helpers that
 * split paths and read addresses out of file names. The load tests share a fixture that runs
 * LoadFile against an in-memory file port and a recording host, then look at the state, at what
 * the host was told and at which files the port still holds. The path helpers and name parsers are
 * plain functions checked case by case. Both parts meet in the first load test, where the address
 * in the file's name becomes the display address.
 */
#include "core/file_loading.h"

#include <gtest/gtest.h>

#include "support/memory_file_port.h"
#include "support/recording_host.h"

namespace quarnel {
namespace {

using testing::MemoryFilePort;
using testing::RecordingHost;

struct LoadFixture : ::testing::Test {
  // Members are destroyed in reverse order of declaration, so moving this below state would break
  // that.
  MemoryFilePort files;  // outlives the state, whose held file refers to it
  ViewState state;
  RecordingHost host;

  // LoadFile gets no path argument but takes it from the state, so the path must be set before the
  // call.
  bool Load(const std::string& path) {
    state.File.Path = path;
    return LoadFile(state, files, host);
  }
};

TEST_F(LoadFixture, LoadsTheWholeFileAndTakesAddressAndStartView) {
  files.files["C:\\AC1\\PROG_1800_1FFF_1800.BIN"] = std::string("\001\002\003", 3);
  // Setting 2 selects the text view expected below.
  state.Prefs.StartView = 2;
  ASSERT_TRUE(Load("C:\\AC1\\PROG_1800_1FFF_1800.BIN"));
  EXPECT_TRUE(state.File.Loaded);
  EXPECT_EQ(state.File.Size, 3u);
  EXPECT_EQ(state.File.Bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(state.File.DisplayName, "PROG_1800_1FFF_1800.BIN");
  EXPECT_EQ(host.Field(StatusField::FileName), "PROG_1800_1FFF_1800.BIN");
  EXPECT_EQ(state.DisplayAddress, 0x1800u);
  EXPECT_EQ(state.CurrentView, ViewMode::TextView);
  EXPECT_EQ(host.menuUpdates, 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(files.IsHeld("C:\\AC1\\PROG_1800_1FFF_1800.BIN")) << "the file stays held while loaded";
}

TEST_F(LoadFixture, ExactlySixtyFourKilobytesLoad) {
  files.files["BIG"] = std::string(65536, 'x');
  ASSERT_TRUE(Load("BIG"));
  // The limit is inclusive, and 65536 needs 17 bits: a 16-bit size would wrap to 0 here.
  EXPECT_EQ(state.File.Size, 65536u);
}

TEST_F(LoadFixture, OneByteMoreIsRefusedAndReleased) {
  files.files["BIG"] = std::string(65537, 'x');
  // No file was loaded before, so old content is planted by hand. Its absence afterwards shows
  // that a refusal clears the display, unlike a failed open, which keeps the lines.
  state.Lines.AppendLine("old line");
  host.SetStatusText(StatusField::KindLine, "old kind");
  ASSERT_FALSE(Load("BIG"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            (MessageBoxRequest{"Datei zu lang (max. 64KB)!", "Fehler!", MessageButtons::Ok, MessageOwner::None}));
  EXPECT_FALSE(state.File.Loaded);
  EXPECT_FALSE(files.IsHeld("BIG"));
  EXPECT_EQ(state.Lines.LineCount(), 0u) << "the too-long file is closed as CloseFile closes";
  EXPECT_EQ(state.File.DisplayName, "(keine Datei geladen)");
  EXPECT_EQ(host.Field(StatusField::KindLine), " ");
  EXPECT_EQ(state.CurrentView, ViewMode::NoView);
  EXPECT_EQ(host.menuUpdates, 1);
}

TEST_F(LoadFixture, OpenFailuresReportAndKeepWhatWasShown) {
  files.files["LOCKED"] = "x";
  files.held.insert("LOCKED");
  files.files["UNREADABLE"] = "x";
  files.unreadable.insert("UNREADABLE");
  for (const std::string path : {"MISSING", "LOCKED", "UNREADABLE"}) {
    // Host and state carry over between rounds, so each round plants its values anew; otherwise
    // leftovers such as NoView could satisfy the checks.
    host.messages.clear();
    state.Lines.Clear();
    state.Lines.AppendLine("shown before");
    state.CurrentView = ViewMode::HexDump;
    state.File.DisplayName = "bare.bin";
    ASSERT_FALSE(Load(path)) << path;
    ASSERT_EQ(host.messages.size(), 1u);
    // The umlaut is the single byte F6h. An octal escape ends after three digits, while a
    // hexadecimal one would also swallow the two f that follow.
    EXPECT_EQ(host.messages[0].text, "Datei\366ffnen fehlgeschlagen!");
    EXPECT_EQ(host.messages[0].caption, "Fehler!");
    EXPECT_EQ(host.messages[0].owner, MessageOwner::None);
    EXPECT_FALSE(state.File.Loaded);
    EXPECT_FALSE(state.File.Handle);
    EXPECT_EQ(state.CurrentView, ViewMode::NoView);
    EXPECT_EQ(state.Lines.LineCount(), 1u) << "the Listing keeps what it showed";
    EXPECT_EQ(state.File.DisplayName, "bare.bin");
  }
}

TEST_F(LoadFixture, CloseFileReleasesAndClears) {
  files.files["F.BIN"] = "abc";
  ASSERT_TRUE(Load("F.BIN"));
  state.Lines.AppendLine("line");
  // Differs from the 0 that a name like F.BIN yields, so a reset on closing would show.
  state.DisplayAddress = 0x1234;
  // Load has already written status fields; dropping those leaves CloseFile's own writes for the
  // comparison below, which checks their order too.
  host.statusWrites.clear();
  CloseFile(state, host);
  EXPECT_FALSE(state.File.Loaded);
  EXPECT_FALSE(files.IsHeld("F.BIN")) << "another program can open it now";
  EXPECT_EQ(state.Lines.LineCount(), 0u);
  EXPECT_EQ(state.File.DisplayName, "(keine Datei geladen)");
  EXPECT_EQ(state.CurrentView, ViewMode::NoView);
  EXPECT_EQ(state.DisplayAddress, 0x1234u) << "the next load sets it anew";
  const std::vector<std::pair<StatusField, std::string>> expected = {
      {StatusField::LineCount, " "},    {StatusField::FileName, "(keine Datei geladen)"},
      {StatusField::KindLine, " "},     {StatusField::CrcLine, " "},
      {StatusField::ColumnHeader, " "},
  };
  EXPECT_EQ(host.statusWrites, expected);
}

TEST_F(LoadFixture, CloseFileWithoutFileChangesNothing) {
  state.Lines.AppendLine("kept");
  CloseFile(state, host);
  EXPECT_EQ(state.Lines.LineCount(), 1u);
  EXPECT_TRUE(host.statusWrites.empty());
  EXPECT_EQ(host.menuUpdates, 0);
}

TEST_F(LoadFixture, EmptyFileLoads) {
  // An entry without bytes is not a missing one: it opens and counts as loaded with size 0.
  files.files["EMPTY"] = "";
  ASSERT_TRUE(Load("EMPTY"));
  EXPECT_EQ(state.File.Size, 0u);
  EXPECT_TRUE(state.File.Data().Empty());
}

TEST(FileNameFromPath, PartAfterTheLastSeparator) {
  EXPECT_EQ(FileNameFromPath("C:\\AC1\\SPIEL.BIN"), "SPIEL.BIN");
  EXPECT_EQ(FileNameFromPath("SPIEL.BIN"), "SPIEL.BIN");
  EXPECT_EQ(FileNameFromPath("C:\\AC1\\"), "");
  EXPECT_EQ(FileNameFromPath("dir/sub/name.bin"), "dir/sub/name.bin") << "only backslashes on Windows";
  // Each character of the second argument is a separator by itself, and the last one found makes
  // the cut.
  EXPECT_EQ(FileNameFromPath("dir/sub\\x/name.bin", "/\\"), "name.bin");
  EXPECT_EQ(FileNameFromPath("dir\\sub/x\\name.bin", "/\\"), "name.bin");
}

// The separator stays on the folder, so folder plus file name, cut with the same separators, gives
// the path back.
TEST(FolderFromPath, PartUpToAndWithTheLastSeparator) {
  EXPECT_EQ(FolderFromPath("C:\\AC1\\SPIEL.BIN", "\\"), "C:\\AC1\\");
  EXPECT_EQ(FolderFromPath("SPIEL.BIN", "\\"), "");
  EXPECT_EQ(FolderFromPath("/home/ac1/", "/"), "/home/ac1/");
  EXPECT_EQ(FolderFromPath("/SPIEL.BIN", "/"), "/");
  EXPECT_EQ(FolderFromPath("dir/sub\\name.bin", "/\\"), "dir/sub\\");
  EXPECT_EQ(FolderFromPath("dir/sub\\name.bin", "\\"), "dir/sub\\");
  EXPECT_EQ(FolderFromPath("dir/sub\\name.bin", "/"), "dir/");
}

// The folder a preference file is made in and the folder column of a site's catalogue.
TEST(FolderOf, PartBeforeTheLastSeparator) {
  struct Case {
    const char* path;
    const char* separators;
    const char* folder;
  };
  // Unlike FolderFromPath, the cut drops the separator, so "/quarnel.ini" gives an empty folder
  // just as a bare name does.
  const Case cases[] = {
      {"/home/ac1/.config/quarnel/quarnel.ini", "/", "/home/ac1/.config/quarnel"},
      {"C:\\AC1\\QUARNEL.INI", "\\", "C:\\AC1"},
      {"D:\\quarnel.INI", "\\", "D:"},  // a drive's root: no separator left
      {"/quarnel.ini", "/", ""},        // right under the root: nothing to make
      {"quarnel.ini", "/", ""},
      {"", "/", ""},
      {"Sammlung/Unter/HALLO.BIN", "/", "Sammlung/Unter"},
      {"Sammlung/", "/", "Sammlung"},
      {"a\\b/c.txt", "/", "a\\b"},  // only the separators given count
      {"a\\b/c.txt", "\\", "a"},
      {"a/b\\c.txt", "/\\", "a/b"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path, c.separators), c.folder) << c.path;
}

// Exactly three underscores: the four characters after the first, read
// unchecked. Any other name: the first of its last one to three fields of four
// hex digits. A .COM file without an address lies at 0100h.
TEST(AddressFromFileName, TheNameCarriesTheLoadAddress) {
  struct Case {
    const char* name;
    std::uint16_t address;
  };
  // In the unchecked reading an underscore counts as the digit 8: X_12_34_56 takes "12_3" and
  // gives 1283h, while A_1__ has just "1__" left and gives 188h. Otherwise whole fields must end
  // the name before its last extension: of 3333, 4444 and 5555 the first wins, while other text
  // after the field, or three or five digits, leaves 0. A field that is the whole name, as in
  // 1984.TXT, is no address.
  const Case table[] = {
      // Three underscores.
      {"PROG_1800_1FFF_1800.BIN", 0x1800},
      {"prog_e000_e0ff_e000.bin", 0xE000},
      {"X_12_34_56.BIN", 0x1283},
      {"A_1_2_", 0x1828},
      {"A_1__", 0x188},
      {"SPIEL_2000_27FF_2000.BIN", 0x2000},
      {"MY GAME_4000_5FFF_4000.BIN", 0x4000},
      // The last one to three fields, separated by underscores or blanks.
      {"PROG_1800_1FFF.BIN", 0x1800},
      {"FORTH-AC1  4000 5FFF 0000.BIN", 0x4000},
      {"CPM64_FUA_E000_FCBF_F600.bin", 0xE000},
      {"USB-CHECK_E000.BIN", 0xE000},
      {"EDAS_4 Kaltstart_4000_544F_4000.bin", 0x4000},
      {"N_1111_2222_3333_4444_5555.BIN", 0x3333},
      {"4000_5FFF_4000.BIN", 0x4000},
      {"prog c0de", 0xC0DE},
      {"V1.2_4000.BIN", 0x4000},
      {"PROG__4000.BIN", 0x4000},
      {"PROG__4000_.BIN", 0x8400},  // three underscores: "_400"
      // No address.
      {"A_B_C_D_E.BIN", 0},
      {"PROG.BIN", 0},
      {"1984.TXT", 0},
      {"PROG_12345.BIN", 0},
      {"PROG_400.BIN", 0},
      {"PROG_40G0.BIN", 0},
      {"PROG_4000 V2.BIN", 0},
      {"PROG-4000.BIN", 0},
      {"PROG_4000.BIN.BAK", 0},
      {"", 0},
      // CP/M programs.
      {"WORDSTAR.COM", 0x0100},
      {"pip.com", 0x0100},
      {"A.BIN.Com", 0x0100},
      {"PIP_0200.COM", 0x0200},
      {"X_0000_0FFF_0000.COM", 0},
      {"PROG.COMX", 0},
      {"COM", 0},
  };
  for (const Case& c : table) EXPECT_EQ(AddressFromFileName(c.name), c.address) << c.name;
  // The whole path has three underscores, so without cutting off the folder "DIR_" would be read
  // as the address.
  EXPECT_EQ(AddressFromFileName(FileNameFromPath("C:\\MY_DIR_A_B\\PROG.BIN")), 0)
      << "underscores of directories do not count";
  EXPECT_EQ(AddressFromFileName(FileNameFromPath("C:\\AC1_4000\\PROG.COM")), 0x0100);
  // AddressInFileName reports what the name itself holds, without the 0100h default for .COM
  // files; its optional keeps a written 0000h apart from no address.
  EXPECT_EQ(AddressInFileName("X_0000_0FFF_0000.COM"), 0) << "an address 0000h is an address";
  EXPECT_EQ(AddressInFileName("WORDSTAR.COM"), std::nullopt);
}

// The start a name carries is its third address: with exactly three
// underscores the field after the last, which must be four hex digits; else
// the last of exactly three fields of four hex digits at the end.
TEST(EntryInFileName, TheThirdAddressOfTheName) {
  struct Case {
    const char* name;
    std::optional<std::uint16_t> entry;
  };
  // This field is checked, unlike the load address: X_12_34_56.BIN has the address 1283h but no
  // entry. With fewer than three fields, a last one such as E000 is not taken as a start.
  const Case table[] = {
      // Three underscores.
      {"PROG_1800_1FFF_1820.BIN", 0x1820},
      {"prog_e000_e0ff_e012.bin", 0xE012},
      {"MY GAME_4000_5FFF_4003.BIN", 0x4003},
      {"X_0000_0FFF_0000.COM", 0x0000},
      {"X_12_34_56.BIN", std::nullopt},
      {"PROG_1800_1FFF_18G0.BIN", std::nullopt},
      {"PROG_1800_1FFF_18200.BIN", std::nullopt},
      {"PROG__4000_.BIN", std::nullopt},
      {"A_1_2_", std::nullopt},
      // The last three fields, separated by underscores or blanks.
      {"FORTH-AC1  4000 5FFF 0000.BIN", 0x0000},
      {"CPM64_FUA_E000_FCBF_F600.bin", 0xF600},
      {"N_1111_2222_3333_4444_5555.BIN", 0x5555},
      {"EDAS_4 Kaltstart_4000_544F_4010.bin", 0x4010},
      {"4000_5FFF_4000.BIN", 0x4000},
      {"A B 1000 2000 3000", 0x3000},
      // Fewer than three.
      {"PROG_1800_1FFF.BIN", std::nullopt},
      {"USB-CHECK_E000.BIN", std::nullopt},
      {"prog c0de", std::nullopt},
      {"PROG 4000 5FFF 300.BIN", std::nullopt},
      {"PROG.BIN", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : table) EXPECT_EQ(EntryInFileName(c.name), c.entry) << c.name;
}

}  // namespace
}  // namespace quarnel

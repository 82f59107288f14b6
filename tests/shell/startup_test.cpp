/*
 * Checks how a start turns the fetched command-line argument, the platform style and the
 * preference file into a ViewState and a StartupResult. Startup takes the named file or asks
 * through the open dialog, finds the preference file and copies its values into the working
 * fields. The fake window and the in-memory port stand in for the dialogs, the disk, the
 * environment and the program's own path. Later tests call the helpers for the program folder, the
 * preference path and the dialog's filters directly.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/constant_texts.h"
#include "shell/open_file_dialog.h"
#include "support/fake_window.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

using testing::FakeWindow;
using testing::MemoryFilePort;

// Lies in the folder of the program path that the fake port has by default, C:\QUARNEL\.
constexpr char kWindowsIni[] = "C:\\QUARNEL\\quarnel.INI";

struct StartupFixture : ::testing::Test {
  MemoryFilePort files;
  FakeWindow window;
  ViewState state;

  // Uses the fixture's own state, so a test can put values into it beforehand and see whether the
  // start overwrites them.
  StartupResult Run(FetchResult argument, PlatformStyle style = PlatformStyle::Windows) {
    return Startup(state, window, files, argument, style);
  }

  // Both slashes count as separators here, and XDG_CONFIG_HOME stays unset, so the config folder
  // is derived from HOME.
  void UseLinux() {
    files.separators = "/\\";
    files.programPath = "/usr/bin/quarnel";
    files.environment["HOME"] = "/home/ac1";
  }
};

// What the open dialog gets, written out from its rules.
FileDialogRequest ExpectedOpenRequest() {
  // Fields not set here keep their defaults, and the comparison of whole requests covers them too.
  // The umlauts are single Windows-1252 bytes, \344 and \374.
  FileDialogRequest request;
  request.title = "Zu betrachtende Datei ausw\344hlen:";
  request.filters = {
      {"unterst\374tzte Dateien (*.BIN, *.ASM, *.TXT, *.z80)", "*.BIN;*.ASM;*.TXT;*.z80"},
      {"BIN-Dateien (*.BIN)", "*.BIN"},
      {"ASM-Dateien (*.ASM)", "*.ASM"},
      {"TXT-Dateien (*.TXT)", "*.TXT"},
      {"z80-Dateien (*.z80)", "*.z80"},
      {"alle Dateien, (*.*)", "*.*"},
  };
  request.mustExist = true;
  request.owner = MessageOwner::None;
  return request;
}

// The port holds no such file, yet FileGiven is true: it says that a file was named or chosen, not
// that it exists or can be read.
TEST_F(StartupFixture, NamedFileIsTakenWithoutTheDialog) {
  const StartupResult result = Run({FetchCode::Found, "C:\\AC1\\demo.bin"});
  EXPECT_TRUE(result.FileGiven);
  EXPECT_TRUE(window.openRequests.empty());
  EXPECT_EQ(state.File.Path, "C:\\AC1\\demo.bin");
  EXPECT_EQ(result.PreferenceFile, kWindowsIni);
}

TEST_F(StartupFixture, EveryOtherCodeOpensTheDialog) {
  for (const FetchResult& argument :
       {FetchResult{FetchCode::TooFewArguments, ""}, FetchResult{FetchCode::OddQuotes, ""},
        FetchResult{FetchCode::EmptyArgument, ""}}) {
    // A new window and state for each code, so that the request count and the path belong to this
    // round alone.
    FakeWindow dialogWindow;
    ViewState fresh;
    dialogWindow.ChooseNextOpen("D:\\AC1\\SPIEL_2000_27FF_2000.BIN");
    const StartupResult result = Startup(fresh, dialogWindow, files, argument, PlatformStyle::Windows);
    ASSERT_EQ(dialogWindow.openRequests.size(), 1u) << "code " << static_cast<int>(argument.code);
    EXPECT_EQ(dialogWindow.openRequests[0], ExpectedOpenRequest());
    EXPECT_TRUE(result.FileGiven);
    EXPECT_EQ(fresh.File.Path, "D:\\AC1\\SPIEL_2000_27FF_2000.BIN") << "a dialog path is taken unchanged";
    EXPECT_EQ(fresh.File.DisplayName, "");
  }
}

// Nothing is queued, so the dialog counts as cancelled. NoView has to win over the default:
// without a preference file, a start with a file shows the hex dump.
TEST_F(StartupFixture, CancelledDialogLeavesNoFile) {
  const StartupResult result = Run({FetchCode::EmptyArgument, ""});
  EXPECT_EQ(window.openRequests.size(), 1u);
  EXPECT_FALSE(result.FileGiven);
  EXPECT_EQ(state.File.DisplayName, "(keine Datei geladen)");
  EXPECT_EQ(state.CurrentView, ViewMode::NoView);
}

// Where a named file is looked for. A name with a separator is used as it is and shows in
// the name field only once it loads; a bare name is looked for beside the program on Windows, even
// when the current directory has one, and in the current directory on Linux.
TEST_F(StartupFixture, TheNamedFileIsLookedForAsThePlatformDoes) {
  const struct {
    PlatformStyle style;
    const char* argument;
    const char* path;
    const char* displayName;
  } cases[] = {
      {PlatformStyle::Windows, "demo.bin", "C:\\QUARNEL\\demo.bin", "demo.bin"},
      {PlatformStyle::Windows, "C:\\AC1\\demo.bin", "C:\\AC1\\demo.bin", ""},
      {PlatformStyle::Windows, "sub\\demo.bin", "sub\\demo.bin", ""},
      {PlatformStyle::Linux, "demo.bin", "demo.bin", "demo.bin"},
      {PlatformStyle::Linux, "/home/ac1/demo.bin", "/home/ac1/demo.bin", ""},
      {PlatformStyle::Linux, "sub/demo.bin", "sub/demo.bin", ""},
      {PlatformStyle::Linux, "sub\\demo.bin", "sub\\demo.bin", ""},
  };
  for (const auto& c : cases) {
    MemoryFilePort platformFiles;
    // The bait for the bare name: although this file exists, the Windows style has to give
    // C:\QUARNEL\demo.bin, while the Linux style keeps demo.bin as it is.
    platformFiles.files["demo.bin"] = "in the current directory";
    if (c.style == PlatformStyle::Linux) {
      // The backslash is a separator here as well, which is why sub\demo.bin is left as given on
      // Linux and its display name stays empty.
      platformFiles.separators = "/\\";
      platformFiles.programPath = "/usr/bin/quarnel";
      platformFiles.environment["HOME"] = "/home/ac1";
    }
    ViewState fresh;
    Startup(fresh, window, platformFiles, {FetchCode::Found, c.argument}, c.style);
    EXPECT_EQ(fresh.File.Path, c.path) << c.argument;
    EXPECT_EQ(fresh.File.DisplayName, c.displayName) << c.argument;
  }
}

TEST_F(StartupFixture, WithoutPreferenceFileTheDefaultsApplyAndNothingIsWritten) {
  // Each value differs from its default, so a field that the start failed to set would show up.
  state.Prefs = {1, 2, UmlautMode{3}, 4, 5, 6, 7};
  state.HexRightColumn = 5;
  state.SeparatorLines = 0;
  state.BlankAfterKeyword = 0;
  Run({FetchCode::Found, "demo.bin"});
  // The fields stand in the order of the keys TXT, HG, UML, ART, MODE, TRENN, LEER. The last four
  // also go into the working copies: ART = 1 gives the hex dump, MODE the right column, TRENN the
  // separator lines and LEER the blank after the keyword.
  EXPECT_EQ(state.Prefs, (Preferences{0, 16777215, UmlautMode{1}, 1, 0, 1, 1}));
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_EQ(state.HexRightColumn, 0);
  EXPECT_EQ(state.SeparatorLines, 1);
  EXPECT_EQ(state.BlankAfterKeyword, 1);
  // Starting only reads; a missing preference file is not created with the defaults.
  EXPECT_TRUE(files.files.empty());
  EXPECT_EQ(files.writeCalls, 0);
}

// A preference file, whatever it holds, seeds the preferences and the working copies; one that
// cannot be read reads as one without keys, and the start goes on without a word.
TEST_F(StartupFixture, PreferenceFileSeedsTheWorkingCopies) {
  // A key missing from an existing file reads as 0, not as its default. So a bare [Prefs] section
  // gives no view and no separator lines, whereas a missing file gives the hex dump and separator
  // lines.
  const struct {
    const char* name;
    const char* text;
    bool unreadable;
    Preferences prefs;
    ViewMode view;
    std::int32_t hexColumn, separators, blank;
  } cases[] = {
      {"every key", "[Prefs]\r\nTXT=255\r\nHG=0\r\nUML=2\r\nART=2\r\nMODE=1\r\nTRENN=0\r\nLEER=0\r\n", false,
       Preferences{255, 0, UmlautMode{2}, 2, 1, 0, 0}, ViewMode::TextView, 1, 0, 0},
      {"a section without keys", "[Prefs]\r\n", false, Preferences{0, 0, UmlautMode{0}, 0, 0, 0, 0}, ViewMode::NoView,
       0, 0, 0},
      {"an unreadable file", "[Prefs]\r\nUML=2\r\n", true, Preferences{0, 0, UmlautMode{0}, 0, 0, 0, 0},
       ViewMode::NoView, 0, 0, 0},
  };
  for (const auto& c : cases) {
    MemoryFilePort withFile;
    withFile.files[kWindowsIni] = c.text;
    // The text behind it says UML=2, but 0 is expected: nothing of an unreadable file may get
    // through.
    if (c.unreadable) withFile.unreadable.insert(kWindowsIni);
    ViewState fresh;
    FakeWindow quiet;
    const StartupResult result =
        Startup(fresh, quiet, withFile, {FetchCode::Found, "demo.bin"}, PlatformStyle::Windows);
    EXPECT_TRUE(result.FileGiven) << c.name;
    EXPECT_EQ(fresh.Prefs, c.prefs) << c.name;
    EXPECT_EQ(fresh.CurrentView, c.view) << c.name;
    EXPECT_EQ(fresh.HexRightColumn, c.hexColumn) << c.name;
    EXPECT_EQ(fresh.SeparatorLines, c.separators) << c.name;
    EXPECT_EQ(fresh.BlankAfterKeyword, c.blank) << c.name;
    EXPECT_TRUE(quiet.messages.empty()) << c.name;
  }
}

// A file far larger than a preference file: the user is told, and the defaults apply.
TEST_F(StartupFixture, APreferenceFileTooLargeIsToldAndTheDefaultsApply) {
  // Valid keys stand in front of the 2 MB of blanks. If the start read just the beginning, TXT
  // would be 255 and the view the text view, so the defaults below prove that the file is dropped
  // as a whole.
  files.files[kWindowsIni] = "[Prefs]\r\nTXT=255\r\nART=2\r\n" + std::string(2 * 1024 * 1024, ' ');
  Run({FetchCode::Found, "demo.bin"});
  MessageBoxRequest told{"Einstellungsdatei zu lang (max. 1 MB)!", "Fehler!", MessageButtons::Ok, MessageOwner::None};
  told.reason = "Es gelten die Vorgaben; die Datei bleibt, wie sie ist.";
  EXPECT_EQ(window.messages, std::vector<MessageBoxRequest>{told});
  EXPECT_EQ(state.Prefs, (Preferences{0, 16777215, UmlautMode{1}, 1, 0, 1, 1}));
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_EQ(files.writeCalls, 0);
}

TEST_F(StartupFixture, OnLinuxThePreferencesComeFromTheConfigFolder) {
  UseLinux();
  files.files["/home/ac1/.config/quarnel/quarnel.INI"] = "[Prefs]\nUML=2\nART=2\n";
  // A second file beside the program with other values. UML=1 and ART=1 would give different
  // results, so the checks show that it is not consulted on Linux. Both files end their lines with
  // a bare LF, which is read as well.
  files.files["/usr/bin/quarnel.INI"] = "[Prefs]\nUML=1\nART=1\n";
  const StartupResult result = Run({FetchCode::Found, "demo.bin"}, PlatformStyle::Linux);
  EXPECT_EQ(result.PreferenceFile, "/home/ac1/.config/quarnel/quarnel.INI");
  EXPECT_EQ(state.Prefs.Umlauts, UmlautMode::OemUmlauts);
  EXPECT_EQ(state.CurrentView, ViewMode::TextView);
}

TEST_F(StartupFixture, ConstantTextsAreReadyAfterStartup) {
  // The dialog is cancelled in this run, so the texts have to be ready even when no file was
  // given.
  Run({FetchCode::TooFewArguments, ""});
  EXPECT_EQ(SeparatorLine(), ";" + std::string(75, '-'));
  EXPECT_EQ(ContinuationPrefix(), std::string(31, ' ') + "//");
}

// The separator stays at the end, so a file name can be appended directly. Without any separator
// the result is empty, and an appended name would then be a relative path.
TEST(ProgramDirectory, IsTheProgramsPathCutAfterItsLastSeparator) {
  testing::MemoryFilePort files;
  EXPECT_EQ(ProgramDirectory(files), "C:\\QUARNEL\\");
  files.programPath = "C:\\" + std::string(200, 'x') + "\\quarnel.exe";
  EXPECT_EQ(ProgramDirectory(files), "C:\\" + std::string(200, 'x') + "\\") << "a long path is not cut";
  files.programPath = "quarnel.exe";
  EXPECT_EQ(ProgramDirectory(files), "");
  files.programPath = "";
  EXPECT_EQ(ProgramDirectory(files), "");
}

// A file of zero length exists all the same, and an empty path names no file.
TEST(FileExists, AsksTheFileSystem) {
  testing::MemoryFilePort files;
  files.files["C:\\QUARNEL\\quarnel.INI"] = "";
  EXPECT_TRUE(FileExists(files, "C:\\QUARNEL\\quarnel.INI"));
  EXPECT_FALSE(FileExists(files, "C:\\QUARNEL\\other.INI"));
  EXPECT_FALSE(FileExists(files, ""));
}

// A null pointer leaves the variable unset, while an empty text sets it to nothing; the rules have
// to cope with both.
struct PreferencePathCase {
  const char* name;
  const char* xdgConfigHome;  // nullptr: not set
  const char* home;
  const char* expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PreferencePathCase& c, std::ostream* os) { *os << c.name; }

class LinuxPreferencePathTest : public ::testing::TestWithParam<PreferencePathCase> {};

TEST_P(LinuxPreferencePathTest, FollowsTheConfigFolderRules) {
  const PreferencePathCase& c = GetParam();
  testing::MemoryFilePort files;
  files.separators = "/\\";
  files.programPath = "/usr/bin/quarnel";
  if (c.xdgConfigHome) files.environment["XDG_CONFIG_HOME"] = c.xdgConfigHome;
  if (c.home) files.environment["HOME"] = c.home;
  EXPECT_EQ(PreferenceFilePath(files, PlatformStyle::Linux), c.expected);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Environment, LinuxPreferencePathTest,
    ::testing::Values(PreferencePathCase{"ConfigHomeSet", "/cfg", "/home/ac1", "/cfg/quarnel/quarnel.INI"},
                      PreferencePathCase{"ConfigHomeWithSlash", "/cfg/", "/home/ac1", "/cfg/quarnel/quarnel.INI"},
                      PreferencePathCase{"ConfigHomeEmpty", "", "/home/ac1", "/home/ac1/.config/quarnel/quarnel.INI"},
                      PreferencePathCase{"ConfigHomeRelative", "cfg", "/home/ac1/",
                                         "/home/ac1/.config/quarnel/quarnel.INI"},
                      PreferencePathCase{"OnlyHome", nullptr, "/home/ac1", "/home/ac1/.config/quarnel/quarnel.INI"},
                      PreferencePathCase{"Neither", nullptr, nullptr, ""}),
    [](const ::testing::TestParamInfo<PreferencePathCase>& param) { return std::string(param.param.name); });

TEST(PreferenceFilePath, OnWindowsIsBesideTheProgram) {
  testing::MemoryFilePort files;
  // Set on purpose: the Windows style must pay no attention to it.
  files.environment["XDG_CONFIG_HOME"] = "/cfg";
  EXPECT_EQ(PreferenceFilePath(files, PlatformStyle::Windows), "C:\\QUARNEL\\quarnel.INI");
}

TEST(OpenFileDialog, AsksWithTitleFiltersAndFlags) {
  FakeWindow window;
  ViewState state;
  window.ChooseNextOpen("C:\\AC1\\demo.bin");
  EXPECT_EQ(ChooseOpenFile(window, state), "C:\\AC1\\demo.bin");
  // The one queued answer is used up, so the second call is a cancelled dialog. Callers recognise
  // that by the empty path.
  EXPECT_EQ(ChooseOpenFile(window, state), "") << "cancelled";
  ASSERT_EQ(window.openRequests.size(), 2u);
  EXPECT_EQ(window.openRequests[0], ExpectedOpenRequest());
  EXPECT_EQ(window.openRequests[0].proposedName, "") << "the dialog starts without a preset name";
}

TEST(OpenFileDialog, TheDesktopViewersCountRomImagesAmongTheSupportedFiles) {
  FakeWindow window;
  ViewState state;
  state.RomFilesOffered = true;
  ChooseOpenFile(window, state);
  ASSERT_EQ(window.openRequests.size(), 1u);
  FileDialogRequest expected = ExpectedOpenRequest();
  // The ROM pattern is added in two places, in the combined first filter and as an entry of its
  // own before the one for all files, which stays last.
  expected.filters = {
      {"unterst\374tzte Dateien (*.BIN, *.ASM, *.TXT, *.z80, *.ROM)", "*.BIN;*.ASM;*.TXT;*.z80;*.ROM"},
      {"BIN-Dateien (*.BIN)", "*.BIN"},
      {"ASM-Dateien (*.ASM)", "*.ASM"},
      {"TXT-Dateien (*.TXT)", "*.TXT"},
      {"z80-Dateien (*.z80)", "*.z80"},
      {"ROM-Dateien (*.ROM)", "*.ROM"},
      {"alle Dateien, (*.*)", "*.*"},
  };
  EXPECT_EQ(window.openRequests[0], expected);
}

TEST(OpenFileDialog, FilterListInTheWin32Form) {
  const std::string form = FilterListForm({{"BIN-Dateien (*.BIN)", "*.BIN"}, {"alle Dateien, (*.*)", "*.*"}});
  // Win32 wants label and pattern in turn, each closed by a zero, and one more zero after the
  // last. The two written zeros at the end are these two; the compiler adds a third, which sizeof
  // - 1 leaves out. The length has to be given, because a string built from the pointer alone
  // would stop at the first zero.
  constexpr char kExpected[] = "BIN-Dateien (*.BIN)\0*.BIN\0alle Dateien, (*.*)\0*.*\0\0";
  EXPECT_EQ(form, std::string(kExpected, sizeof kExpected - 1));
}

}  // namespace
}  // namespace quarnel

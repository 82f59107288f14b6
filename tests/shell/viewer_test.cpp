#include "shell/viewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/context_menu.h"
#include "shell/info_box.h"
#include "support/fake_window.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

using testing::FakeWindow;
using testing::MemoryFilePort;

// Start-up with the Windows style reads the preferences here and closing writes them back here, so
// a test seeds or inspects the file under exactly this key.
constexpr char kIni[] = "C:\\QUARNEL\\quarnel.INI";
// Three bytes that no kind rule takes: the hex dump shows them.
constexpr char kUnknownName[] = "TEST_1800_1FFF_1800.BIN";
// A bare name given at start-up is found under this full path, which is why tests start with the
// name and check the held file by the path.
constexpr char kUnknownPath[] = "C:\\QUARNEL\\TEST_1800_1FFF_1800.BIN";
constexpr char kTextName[] = "HELLO.TXT";
constexpr char kTextPath[] = "C:\\QUARNEL\\HELLO.TXT";
constexpr char kChosenPath[] = "D:\\AC1\\CHOSEN.TXT";
// Compared byte for byte with the written file, so key order, CRLF line ends and the final line
// end all count. The same seven values, in the same order, make up the Preferences that
// IgnoredCommandTest expects.
constexpr char kDefaultsIni[] = "[Prefs]\r\nTXT=0\r\nHG=16777215\r\nUML=1\r\nART=1\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n";

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// The first dump line of the three bytes 30 00 80 at 1800h: the missing
// thirteen bytes and the group gap pad the right column to column 56.
const std::string kAc1AsciiLine = "18\330\330h: 3\330 \330\330 8\330 " + Spaces(40) + "| \330..";
// The address and three bytes take 16 characters, and thirteen missing bytes at three characters
// each plus one for the group gap make 40, which gives column 56. Without conversion a zero digit
// stays a plain 0, while the AC1 lines carry byte \330 in its place.
const std::string kOemAsciiLine = "1800h: 30 00 80 " + Spaces(40) + "| 0..";
// The right column holds a line checksum instead of the characters: 30h + 00h + 80h = B0h, its
// zero converted like the others.
const std::string kAc1ChecksumLine = "18\330\330h: 3\330 \330\330 8\330 " + Spaces(40) + "       * B\330 *";

// Records whether a file was still held when the preferences were written.
class OrderRecordingFilePort : public MemoryFilePort {
 public:
  // The note is taken before the base class does its work, so it shows the state at the moment the
  // write begins. Each write adds one entry, so an empty vector also proves that nothing was
  // written.
  CreatedFile CreateReplacing(const std::string& path) override {
    heldWhileWriting.push_back(!held.empty());
    return MemoryFilePort::CreateReplacing(path);
  }
  std::vector<bool> heldWhileWriting;
};

// Stands for a user who cancels the print dialog: the null device ends the print command before
// there is anything to print on.
class CancellingPrinter : public PrinterPort {
 public:
  std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest&) override { return nullptr; }
};

// Members are destroyed in reverse order, so their order here is part of the set-up: the viewer
// goes first, then the objects it was built on. The viewer stays null until Start runs, so no
// event helper may be called before that.
struct ViewerFixture : ::testing::Test {
  OrderRecordingFilePort files;  // outlives the state, whose held file refers to it
  FakeWindow window;
  CancellingPrinter printer;
  ViewState state;
  std::unique_ptr<Viewer> viewer;

  ViewerFixture() {
    // The explicit length 3 is needed because the second byte is zero: built from the literal
    // alone, the string would end after the first byte. In octal, 060, 000 and 200 are 30h, 00h
    // and 80h.
    files.files[kUnknownPath] = std::string("\060\000\200", 3);
    files.files[kTextPath] = "HELLO\r\n";
    files.files[kChosenPath] = "CHOSEN\r\n";
  }

  // Start-up with this first argument (code 2 for none), then the window's initialisation.
  void Start(FetchResult argument, PlatformStyle style = PlatformStyle::Windows) {
    // Startup is evaluated as an argument, so it has finished before the Viewer is constructed.
    // Whatever it should find, such as a preference file or environment variables, must be stored
    // beforehand.
    viewer = std::make_unique<Viewer>(state, window, files, printer, Startup(state, window, files, argument, style));
    viewer->OnInitDialog();
  }
  void StartWith(const std::string& name) { Start({FetchCode::Found, name}); }
  void StartWithPrefs(const std::string& prefs, const std::string& name) {
    files.files[kIni] = prefs;
    StartWith(name);
  }

  // Menu and Button differ only in the last argument, which says whether the command came from a
  // control. Both pass notification 0, and IgnoredCommandTest covers the combinations that must
  // have no effect.
  void Menu(int id) { viewer->OnCommand(id, 0, false); }
  void Button(int id) { viewer->OnCommand(id, 0, true); }

  // A line no build makes: it survives exactly when the Listing is not rebuilt.
  void MarkListing() {
    // The line goes straight into the state's list without showing it, and the counters are reset
    // so that later checks count only what the next command causes.
    state.Lines.AppendLine("marker");
    window.listingShows = 0;
    window.menuBarDraws = 0;
  }
  bool MarkerSurvived() const {
    // The marker was appended last, so it is looked for at the end. The count is tested first
    // because an empty list would give index -1.
    return state.Lines.LineCount() > 0 && state.Lines.LineAt(state.Lines.LineCount() - 1) == "marker";
  }

  void ExpectBarCommandsGreyed() const {
    // 1005 and 1006 are umlaut commands, 1011 and 1012 the hex and text views. The third umlaut
    // command, 1013, is left out because only the Linux style offers it.
    for (const int id : {1005, 1006, 1011, 1012}) EXPECT_FALSE(window.Enabled(id)) << id;
  }
};

// --- Initialisation -------------------------------------------------------

TEST_F(ViewerFixture, StartWithoutAFileShowsTheEmptyWindow) {
  Start({FetchCode::TooFewArguments, ""});  // the open dialog is cancelled
  EXPECT_EQ(window.caption, "Quarnel Vers. 1.4c");
  EXPECT_EQ(window.Field(StatusField::FileName), "(keine Datei geladen)");
  EXPECT_EQ(state.CurrentView, ViewMode::NoView);
  ExpectBarCommandsGreyed();
  // No preference file exists here, so the three marks show the defaults: start view hex (998),
  // ASCII column (995) and separator lines (996), matching ART=1, MODE=0 and TRENN=1 in
  // kDefaultsIni.
  EXPECT_TRUE(window.Checked(998));
  EXPECT_TRUE(window.Checked(995));
  EXPECT_TRUE(window.Checked(996));
  // The list is handed to the window once even though it is empty.
  EXPECT_EQ(window.listingShows, 1);
  EXPECT_TRUE(window.shownLines.empty());
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(ViewerFixture, StartWithAFileShowsItsHexDump) {
  StartWith(kUnknownName);
  EXPECT_EQ(window.Field(StatusField::FileName), kUnknownName);
  EXPECT_EQ(window.Field(StatusField::KindLine), "Dateityp  : ???");
  EXPECT_EQ(window.Field(StatusField::LineCount), "3 Zeilen");
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  // The three bytes hold no address, so 1800h can only come from the file's name.
  EXPECT_EQ(state.DisplayAddress, 0x1800u);
  // A command is greyed while its setting is in force: the hex view is showing and AC1 umlauts are
  // on, so 1011 and 1005 are off and their counterparts on.
  EXPECT_FALSE(window.Enabled(1011));
  EXPECT_TRUE(window.Enabled(1012));
  EXPECT_FALSE(window.Enabled(1005));
  EXPECT_TRUE(window.Enabled(1006));
  EXPECT_EQ(window.listingShows, 1);
  ASSERT_EQ(window.shownLines.size(), 3u);
  EXPECT_EQ(window.shownLines[0], kAc1AsciiLine);
  EXPECT_EQ(window.shownLines[1], " ");
  EXPECT_TRUE(files.IsHeld(kUnknownPath));
}

struct StartViewCase {
  const char* name;
  std::int32_t startView;
  const char* file;
  ViewMode expectedView;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StartViewCase& c, std::ostream* os) { *os << c.name; }

class StartViewTest : public ViewerFixture, public ::testing::WithParamInterface<StartViewCase> {};

TEST_P(StartViewTest, FileOpensInTheStartView) {
  const StartViewCase& c = GetParam();
  StartWithPrefs("[Prefs]\r\nHG=16777215\r\nUML=1\r\nART=" + std::to_string(c.startView) + "\r\n", c.file);
  EXPECT_EQ(state.CurrentView, c.expectedView);
  const bool text = c.expectedView == ViewMode::TextView;
  EXPECT_EQ(window.Enabled(1011), text);
  EXPECT_EQ(window.Enabled(1012), !text);
  // Check marks follow the persisted start view, whereas the enabled states above follow the view
  // actually shown. TextForUnknown separates the two: 997 is checked although the hex dump is on
  // screen.
  EXPECT_EQ(window.Checked(998), c.startView == 1);
  EXPECT_EQ(window.Checked(997), c.startView == 2);
  EXPECT_TRUE(window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Views, StartViewTest,
                         ::testing::Values(StartViewCase{"HexForText", 1, kTextName, ViewMode::HexDump},
                                           StartViewCase{"TextForText", 2, kTextName, ViewMode::TextView},
                                           // An unknown file is switched to the hex dump whatever the start view.
                                           StartViewCase{"TextForUnknown", 2, kUnknownName, ViewMode::HexDump}),
                         [](const ::testing::TestParamInfo<StartViewCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ViewerFixture, NamedFileThatCannotBeOpenedLeavesTheEmptyWindow) {
  StartWith("MISSING.BIN");
  ASSERT_EQ(window.messages.size(), 1u);
  // \366 is ö in the Windows single-byte code page, so these texts are not UTF-8. An octal escape
  // ends after three digits. A hexadecimal one would run on into the letters "ff" that follow.
  MessageBoxRequest expected{"Datei\366ffnen fehlgeschlagen!", "Fehler!", MessageButtons::Ok, MessageOwner::None};
  expected.reason = "Die Datei wurde nicht gefunden.";
  EXPECT_EQ(window.messages[0], expected);
  EXPECT_EQ(window.Field(StatusField::FileName), "MISSING.BIN") << "the bare argument stays in the name field";
  EXPECT_EQ(state.CurrentView, ViewMode::NoView);
  EXPECT_FALSE(state.File.Loaded);
  ExpectBarCommandsGreyed();
  EXPECT_EQ(window.listingShows, 1);
}

TEST_F(ViewerFixture, UmlautModeOutsideOneAndTwoKeepsBothUmlautCommandsGreyed) {
  StartWithPrefs("[Prefs]\r\nUML=0\r\nART=1\r\n", kUnknownName);
  EXPECT_FALSE(window.Enabled(1005));
  EXPECT_FALSE(window.Enabled(1006));
  // Going to the text view and back updates the menus twice, and neither update may enable an
  // umlaut command that start-up left greyed.
  Menu(1012);
  Menu(1011);
  EXPECT_FALSE(window.Enabled(1005));
  EXPECT_FALSE(window.Enabled(1006));
}

// The Win32 program has two umlaut commands: UML=3 is like any other value
// there, converts nothing, and is written back as it was read.
TEST_F(ViewerFixture, OnWindowsTheThirdUmlautModeIsAnyOtherValue) {
  StartWithPrefs("[Prefs]\r\nUML=3\r\nART=1\r\n", kUnknownName);
  EXPECT_FALSE(state.Umlauts17hOffered);
  ASSERT_FALSE(window.shownLines.empty());
  EXPECT_EQ(window.shownLines[0], kOemAsciiLine);
  EXPECT_FALSE(window.Enabled(1005));
  EXPECT_FALSE(window.Enabled(1006));
  // Not even a call that greys 1013 is allowed, because the Windows menu has no such command.
  for (const auto& [id, enabled] : window.enableCalls) EXPECT_NE(id, 1013);
  // Quitting writes the preferences, so the value goes through a full read and write: 3 is neither
  // clamped to a known mode nor replaced by the default.
  Menu(1000);
  EXPECT_NE(files.files[kIni].find("UML=3\r\n"), std::string::npos);
}

// The Qt viewer's third umlaut command: greyed while in force, like the other two.
TEST_F(ViewerFixture, OnLinuxTheThirdUmlautModeHasItsOwnCommand) {
  // The Linux set-up has to be complete before Start: both separators, a program path, and the
  // variable that leads to the preference file seeded below.
  files.separators = "/\\";
  files.programPath = "/usr/bin/quarnel";
  files.environment["XDG_CONFIG_HOME"] = "/home/ac1/cfg";
  files.files["/home/ac1/cfg/quarnel/quarnel.INI"] = "[Prefs]\r\nUML=3\r\nART=1\r\n";
  // The middle byte is 17h instead of zero, since that is the byte on which the two AC1 modes
  // differ: it shows as \304 with the third mode and as a dot with the first.
  files.files["/ac1/TEST_1800_1FFF_1800.BIN"] = std::string("\060\027\200", 3);
  Start({FetchCode::Found, "/ac1/TEST_1800_1FFF_1800.BIN"}, PlatformStyle::Linux);
  EXPECT_TRUE(state.Umlauts17hOffered);
  const std::string umlauts17hLine = "18\330\330h: 3\330 17 8\330 " + Spaces(40) + "| \330\304.";
  ASSERT_FALSE(window.shownLines.empty());
  EXPECT_EQ(window.shownLines[0], umlauts17hLine);
  EXPECT_TRUE(window.Enabled(1005));
  EXPECT_TRUE(window.Enabled(1006));
  EXPECT_FALSE(window.Enabled(1013));

  // The round trip through 1005 and 1013 checks both directions: the right column goes from
  // \330\304. to \330.. and back, and at each step only the mode in force is greyed.
  Menu(1005);
  EXPECT_EQ(window.shownLines[0], "18\330\330h: 3\330 17 8\330 " + Spaces(40) + "| \330..");
  EXPECT_FALSE(window.Enabled(1005));
  EXPECT_TRUE(window.Enabled(1013));
  Menu(1013);
  EXPECT_EQ(state.Prefs.Umlauts, UmlautMode::Ac1Umlauts17h);
  EXPECT_EQ(window.shownLines[0], umlauts17hLine);
  EXPECT_FALSE(window.Enabled(1013));
  EXPECT_TRUE(window.Enabled(1005));
  EXPECT_TRUE(window.Enabled(1006));
  Menu(1011);
  Menu(1012);
  EXPECT_FALSE(window.Enabled(1013)) << "a view change keeps the umlaut commands as they were";
  viewer->OnClose();
  EXPECT_NE(files.files["/home/ac1/cfg/quarnel/quarnel.INI"].find("UML=3\r\n"), std::string::npos);
}

// --- The command table ------------------------------------------------------

struct CommandCase {
  const char* name;
  int id;
  // Plain function pointers, so the lambdas in the table cannot capture anything. prepare gets the
  // state after start-up and edits it directly, without a menu update or a rebuild. expect sees
  // state and window once the command is done.
  void (*prepare)(ViewState& state);
  void (*expect)(const ViewState& state, const FakeWindow& window);
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class StateCommandTest : public ViewerFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(StateCommandTest, ChangesStateThenMenusThenRebuilds) {
  const CommandCase& c = GetParam();
  StartWith(kUnknownName);
  c.prepare(state);
  window.AnswerNext(MessageAnswer::Yes);  // reassemble when the unknown file is asked for as text
  MarkListing();
  Menu(c.id);
  c.expect(state, window);
  // At least one redraw is asked for, not an exact number, as a command may update more than one
  // menu entry. The list, in contrast, must be shown exactly once.
  EXPECT_GE(window.menuBarDraws, 1) << "the menus follow the change";
  EXPECT_FALSE(MarkerSurvived()) << "the Listing is rebuilt";
  EXPECT_EQ(window.listingShows, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, StateCommandTest,
    ::testing::Values(CommandCase{"HexWithChecksum994", 994, [](ViewState&) {},
                                  [](const ViewState& s, const FakeWindow& w) {
                                    // A main menu command sets the working copy and the persisted
                                    // value together. Context command 2002, tested further down,
                                    // changes only the working copy.
                                    EXPECT_EQ(s.HexRightColumn, 1);
                                    EXPECT_EQ(s.Prefs.HexRightColumn, 1);
                                    EXPECT_TRUE(w.Checked(994));
                                    EXPECT_FALSE(w.Checked(995));
                                  }},
                      CommandCase{"HexWithAscii995", 995,
                                  [](ViewState& s) {
                                    // Start-up leaves both copies at 0, the value this command
                                    // sets, so both are moved away first to make the change
                                    // visible.
                                    s.HexRightColumn = 1;
                                    s.Prefs.HexRightColumn = 1;
                                  },
                                  [](const ViewState& s, const FakeWindow& w) {
                                    EXPECT_EQ(s.HexRightColumn, 0);
                                    EXPECT_EQ(s.Prefs.HexRightColumn, 0);
                                    EXPECT_TRUE(w.Checked(995));
                                    EXPECT_FALSE(w.Checked(994));
                                  }},
                      CommandCase{"StartViewText997", 997, [](ViewState&) {},
                                  [](const ViewState& s, const FakeWindow& w) {
                                    // The start view commands 997 and 998 also switch the view at
                                    // once, so the current view, the preference, the check marks
                                    // and the greyed entries all change together.
                                    EXPECT_EQ(s.CurrentView, ViewMode::TextView);
                                    EXPECT_EQ(s.Prefs.StartView, 2);
                                    EXPECT_TRUE(w.Checked(997));
                                    EXPECT_FALSE(w.Checked(998));
                                    EXPECT_FALSE(w.Enabled(1012));
                                    EXPECT_TRUE(w.Enabled(1011));
                                  }},
                      CommandCase{"StartViewHex998", 998,
                                  [](ViewState& s) {
                                    s.Prefs.StartView = 2;
                                    s.CurrentView = ViewMode::TextView;
                                  },
                                  [](const ViewState& s, const FakeWindow& w) {
                                    EXPECT_EQ(s.CurrentView, ViewMode::HexDump);
                                    EXPECT_EQ(s.Prefs.StartView, 1);
                                    EXPECT_TRUE(w.Checked(998));
                                    EXPECT_FALSE(w.Checked(997));
                                  }},
                      CommandCase{"Ac1Umlauts1005", 1005, [](ViewState& s) { s.Prefs.Umlauts = UmlautMode{2}; },
                                  [](const ViewState& s, const FakeWindow& w) {
                                    EXPECT_EQ(s.Prefs.Umlauts, UmlautMode::Ac1Umlauts);
                                    EXPECT_FALSE(w.Enabled(1005));
                                    EXPECT_TRUE(w.Enabled(1006));
                                  }},
                      CommandCase{"OemUmlauts1006", 1006, [](ViewState&) {},
                                  [](const ViewState& s, const FakeWindow& w) {
                                    EXPECT_EQ(s.Prefs.Umlauts, UmlautMode::OemUmlauts);
                                    EXPECT_TRUE(w.Enabled(1005));
                                    EXPECT_FALSE(w.Enabled(1006));
                                  }},
                      CommandCase{"HexDump1011", 1011, [](ViewState& s) { s.CurrentView = ViewMode::TextView; },
                                  [](const ViewState& s, const FakeWindow& w) {
                                    EXPECT_EQ(s.CurrentView, ViewMode::HexDump);
                                    EXPECT_EQ(s.Prefs.StartView, 1) << "the view commands leave the start view";
                                    EXPECT_FALSE(w.Enabled(1011));
                                    EXPECT_TRUE(w.Enabled(1012));
                                  }},
                      CommandCase{"TextView1012", 1012, [](ViewState&) {},
                                  [](const ViewState& s, const FakeWindow& w) {
                                    EXPECT_EQ(s.CurrentView, ViewMode::TextView);
                                    EXPECT_EQ(s.Prefs.StartView, 1);
                                    EXPECT_TRUE(w.Enabled(1011));
                                    EXPECT_FALSE(w.Enabled(1012));
                                  }}),
    [](const ::testing::TestParamInfo<CommandCase>& param) { return std::string(param.param.name); });

TEST_F(ViewerFixture, ChecksumColumnShowsAtOnceAndIsRemembered) {
  StartWith(kUnknownName);
  Menu(994);
  ASSERT_FALSE(window.shownLines.empty());
  // The first line is compared whole, so the new column must appear without any further command.
  // The quit that follows proves the choice reached the persisted value as well.
  EXPECT_EQ(window.shownLines[0], kAc1ChecksumLine);
  Menu(1000);
  EXPECT_NE(files.files[kIni].find("MODE=1\r\n"), std::string::npos);
}

TEST_F(ViewerFixture, OemUmlautsRebuildWithoutConversion) {
  StartWith(kUnknownName);
  Menu(1006);
  ASSERT_FALSE(window.shownLines.empty());
  EXPECT_EQ(window.shownLines[0], kOemAsciiLine);
  Menu(1005);
  EXPECT_EQ(window.shownLines[0], kAc1AsciiLine);
}

TEST_F(ViewerFixture, SeparatorsCommandInvertsEachValueByItself) {
  StartWith(kUnknownName);
  // As a context command leaves them: working copies apart from their persisted values.
  state.SeparatorLines = 0;
  state.BlankAfterKeyword = 1;
  state.Prefs.BlankAfterKeyword = 0;
  MarkListing();
  Menu(996);
  EXPECT_EQ(state.Prefs.SeparatorLines, 0);
  EXPECT_EQ(state.SeparatorLines, 1);
  EXPECT_EQ(state.Prefs.BlankAfterKeyword, 1);
  EXPECT_EQ(state.BlankAfterKeyword, 0);
  EXPECT_FALSE(window.Checked(996)) << "the check mark shows the persisted separator lines alone";
  EXPECT_FALSE(MarkerSurvived());
  EXPECT_EQ(window.listingShows, 1);
  // A second press restores all four values, so the command is its own inverse even when the
  // copies disagree.
  Menu(996);
  EXPECT_EQ(state.Prefs.SeparatorLines, 1);
  EXPECT_EQ(state.SeparatorLines, 0);
  EXPECT_EQ(state.Prefs.BlankAfterKeyword, 0);
  EXPECT_EQ(state.BlankAfterKeyword, 1);
  EXPECT_TRUE(window.Checked(996));
}

TEST_F(ViewerFixture, WithoutAFileCommandsChangeOnlyStateAndMenus) {
  Start({FetchCode::TooFewArguments, ""});
  Menu(1012);
  EXPECT_EQ(state.CurrentView, ViewMode::TextView);
  EXPECT_TRUE(window.Enabled(1011));
  EXPECT_FALSE(window.Enabled(1012));
  Menu(994);
  EXPECT_EQ(state.Prefs.HexRightColumn, 1);
  EXPECT_TRUE(window.Checked(994));
  // With no file there is nothing to build from: the view may be set to text, but no lines appear
  // and no question is asked.
  EXPECT_TRUE(state.Lines.LineCount() == 0 && window.shownLines.empty());
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(ViewerFixture, InfoShowsItsBoxAndChangesNothing) {
  StartWith(kUnknownName);
  MarkListing();
  Menu(999);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], InfoBox());
  EXPECT_EQ(window.menuBarDraws, 0);
  EXPECT_TRUE(MarkerSurvived());
  EXPECT_EQ(window.listingShows, 0);
}

TEST_F(ViewerFixture, SaveAndPrintButtonsNeitherUpdateMenusNorRebuild) {
  StartWith(kUnknownName);
  // Neither dialog leads to any output here, so what remains is the effect of the command itself
  // on menus, list and loaded file.
  for (const int id : {1007, 1003}) {
    MarkListing();
    Button(id);
    EXPECT_EQ(window.menuBarDraws, 0) << id;
    EXPECT_TRUE(MarkerSurvived()) << id;
    EXPECT_EQ(window.listingShows, 0) << id;
    EXPECT_TRUE(state.File.Loaded) << id;
    // Leaves the next round with the marker as its only line.
    state.Lines.Clear();
  }
}

struct IgnoredCase {
  const char* name;
  int id;
  // The table's rule: the main commands act only on notification 0, a context command must also
  // not come from a control, and the ids 1 and 2 that a dialog sends for Enter and Esc are ignored
  // even with 0.
  int notification;
  bool fromControl;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class IgnoredCommandTest : public ViewerFixture, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredCommandTest, ChangesNothing) {
  const IgnoredCase& c = GetParam();
  StartWith(kUnknownName);
  // A file is ready to be chosen, so a command that wrongly reached the open dialog would load it
  // and fail several of the checks below.
  window.ChooseNextOpen(kChosenPath);
  // Initialisation has already enabled and checked menu entries, so the counts are compared with
  // these starting values rather than with zero.
  const auto enableCalls = window.enableCalls.size();
  const auto checkCalls = window.checkCalls.size();
  MarkListing();
  viewer->OnCommand(c.id, c.notification, c.fromControl);
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_EQ(state.HexRightColumn, 0);
  EXPECT_EQ(state.Prefs, (Preferences{0, 16777215, UmlautMode{1}, 1, 0, 1, 1}));
  EXPECT_TRUE(state.File.Loaded);
  EXPECT_TRUE(MarkerSurvived());
  EXPECT_EQ(window.listingShows, 0);
  EXPECT_EQ(window.menuBarDraws, 0);
  EXPECT_EQ(window.enableCalls.size(), enableCalls);
  EXPECT_EQ(window.checkCalls.size(), checkCalls);
  EXPECT_TRUE(window.openRequests.empty());
  EXPECT_TRUE(window.messages.empty());
  EXPECT_TRUE(window.shownMenus.empty());
  // Esc in particular must not end the window.
  EXPECT_EQ(window.endDialogs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, IgnoredCommandTest,
    ::testing::Values(
        IgnoredCase{"ListSelectionChange", 1001, 1, true}, IgnoredCase{"ListDoubleClick", 1001, 2, true},
        IgnoredCase{"ViewCommandWithNotification", 1012, 1, false}, IgnoredCase{"OpenButtonNotClicked", 1004, 6, true},
        IgnoredCase{"QuitWithNotification", 1000, 1, true}, IgnoredCase{"ChecksumWithNotification", 994, 1, false},
        IgnoredCase{"DialogOkForEnter", 1, 0, false}, IgnoredCase{"DialogCancelForEsc", 2, 0, false},
        IgnoredCase{"ContextCommandFromAControl", 2002, 0, true},
        IgnoredCase{"ContextCommandWithNotification", 2002, 1, false}, IgnoredCase{"UnknownId", 1234, 0, false}),
    [](const ::testing::TestParamInfo<IgnoredCase>& param) { return std::string(param.param.name); });

// --- The open command -------------------------------------------------------

TEST_F(ViewerFixture, OpenClosesTheShownFileAndLoadsTheChosenOne) {
  StartWith(kUnknownName);
  window.ChooseNextOpen(kChosenPath);
  // Start-up has already shown the list once. Resetting here lets the check below count just the
  // two showings of the open command.
  window.listingShows = 0;
  Button(1004);
  ASSERT_EQ(window.openRequests.size(), 1u);
  EXPECT_EQ(window.openRequests[0].title, "Zu betrachtende Datei ausw\344hlen:");
  EXPECT_EQ(window.openRequests[0].filters.size(), 6u);
  // The old file must be released, not merely replaced in the state: the disk would still report
  // it as held otherwise.
  EXPECT_FALSE(files.IsHeld(kUnknownPath));
  EXPECT_TRUE(files.IsHeld(kChosenPath));
  EXPECT_EQ(state.File.Path, kChosenPath);
  EXPECT_EQ(window.Field(StatusField::FileName), "CHOSEN.TXT");
  // Start-up took 1800h from the first name. CHOSEN.TXT carries no address, so a leftover value
  // would show here.
  EXPECT_EQ(state.DisplayAddress, 0u) << "the address comes from the new name";
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_EQ(window.Field(StatusField::KindLine), "Dateityp  : Textdatei, normal");
  EXPECT_EQ(window.listingShows, 2) << "emptied before the dialog, filled after it";
  EXPECT_TRUE(window.listBehindOpenDialogs[0].empty()) << "no closed file's lines behind the dialog";
  EXPECT_FALSE(window.shownLines.empty());
}

TEST_F(ViewerFixture, OpenTakesTheStartViewForTheChosenFile) {
  StartWithPrefs("[Prefs]\r\nUML=1\r\nART=2\r\n", kTextName);
  window.ChooseNextOpen(kChosenPath);
  Button(1004);
  EXPECT_EQ(state.CurrentView, ViewMode::TextView);
  EXPECT_TRUE(window.Enabled(1011));
  EXPECT_FALSE(window.Enabled(1012));
}

TEST_F(ViewerFixture, OpenCancelledLeavesAnEmptyWindow) {
  StartWith(kUnknownName);
  window.listingShows = 0;
  Button(1004);  // nothing scripted: the dialog is cancelled
  EXPECT_EQ(window.openRequests.size(), 1u);
  EXPECT_FALSE(state.File.Loaded);
  // The close happens before the dialog, so cancelling cannot bring the old file back. The window
  // ends up as after a start without a file.
  EXPECT_FALSE(files.IsHeld(kUnknownPath)) << "the file shown before stays closed";
  EXPECT_EQ(state.CurrentView, ViewMode::NoView);
  EXPECT_EQ(window.Field(StatusField::FileName), "(keine Datei geladen)");
  for (const StatusField field :
       {StatusField::KindLine, StatusField::CrcLine, StatusField::ColumnHeader, StatusField::LineCount}) {
    // The fields are blanked with a single space, not with an empty string.
    EXPECT_EQ(window.Field(field), " ");
  }
  ExpectBarCommandsGreyed();
  EXPECT_TRUE(window.shownLines.empty());
  EXPECT_TRUE(window.listBehindOpenDialogs[0].empty()) << "emptied before the dialog";
  EXPECT_EQ(window.listingShows, 2);
}

TEST_F(ViewerFixture, OpenOfAFileThatCannotBeReadReportsItAndLoadsNothing) {
  StartWith(kUnknownName);
  // The file exists but cannot be read, so this failure comes from opening it and not from a
  // missing name.
  files.unreadable.insert(kChosenPath);
  window.ChooseNextOpen(kChosenPath);
  Button(1004);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "Datei\366ffnen fehlgeschlagen!");
  EXPECT_FALSE(state.File.Loaded);
  EXPECT_EQ(state.CurrentView, ViewMode::NoView);
  ExpectBarCommandsGreyed();
}

TEST_F(ViewerFixture, OpenWithoutAFileShownLoadsTheChosenOne) {
  Start({FetchCode::TooFewArguments, ""});
  window.ChooseNextOpen(kChosenPath);
  Button(1004);
  EXPECT_TRUE(state.File.Loaded);
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_FALSE(window.Enabled(1011));
  EXPECT_TRUE(window.Enabled(1012));
}

TEST_F(ViewerFixture, DroppedFileOpensWithoutTheDialog) {
  StartWith(kUnknownName);
  viewer->OpenDroppedFile(kChosenPath);
  EXPECT_TRUE(window.openRequests.empty());
  EXPECT_FALSE(files.IsHeld(kUnknownPath));
  EXPECT_TRUE(files.IsHeld(kChosenPath));
  EXPECT_EQ(window.Field(StatusField::FileName), "CHOSEN.TXT");
  // The empty path is rejected before the shown file is closed, which is why the file dropped
  // earlier is still held.
  viewer->OpenDroppedFile("");
  EXPECT_TRUE(files.IsHeld(kChosenPath)) << "an empty drop changes nothing";
}

TEST_F(ViewerFixture, ABoxAboutADroppedFileHasNoClosedListingBehindIt) {
  StartWith(kUnknownName);
  ASSERT_FALSE(window.shownLines.empty());
  viewer->OpenDroppedFile("C:\\AC1\\FEHLT.BIN");
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].reason, "Die Datei wurde nicht gefunden.");
  // The fake window keeps a copy of the list for each message box, so this checks the order: the
  // old lines are cleared before the error appears, not afterwards.
  EXPECT_TRUE(window.listBehindMessages[0].empty());
}

TEST_F(ViewerFixture, RecentFileOpensThroughTheFrontEndsReadingOfItsEntry) {
  StartWith(kUnknownName);
  viewer->OpenDroppedFile(kTextPath);
  // The newest file comes first, so after the drop index 0 is the text file and index 1 the file
  // from start-up.
  ASSERT_EQ(viewer->Recent().Paths(), (std::vector<std::string>{kTextPath, kUnknownPath}));
  std::vector<std::string> asked;
  viewer->SetRecentEntryPath([&asked](const std::string& entry) -> std::optional<std::string> {
    asked.push_back(entry);
    // A path different from the entry is returned on purpose: only then does the held file show
    // whether the viewer opened the callback's answer or the entry itself.
    return kChosenPath;
  });
  viewer->OpenRecentFile(1);
  EXPECT_EQ(asked, std::vector<std::string>{kUnknownPath});
  EXPECT_TRUE(files.IsHeld(kChosenPath)) << "the path the front end gives is opened, not the entry";
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(ViewerFixture, RecentFileThatIsGoneLeavesTheListAndTheShownFileStays) {
  StartWith(kUnknownName);
  viewer->OpenDroppedFile(kTextPath);
  // An empty result means that the entry leads to no file. The entry is dropped with a message,
  // and unlike a failed drop this happens without closing the shown file.
  viewer->SetRecentEntryPath([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
  viewer->OpenRecentFile(1);
  EXPECT_EQ(viewer->Recent().Paths(), std::vector<std::string>{kTextPath});
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_TRUE(files.IsHeld(kTextPath));

  viewer->SetRecentEntryPath(nullptr);  // each entry is its path again
  files.files.erase(kTextPath);
  // The drop puts the start-up file in front again, so the list is that file at 0 and the erased
  // text file at 1. Opening index 1 finds nothing on disk and removes it.
  viewer->OpenDroppedFile(kUnknownPath);
  viewer->OpenRecentFile(1);
  EXPECT_EQ(viewer->Recent().Paths(), std::vector<std::string>{kUnknownPath}) << "a file no longer on disk";
  EXPECT_EQ(window.messages.size(), 2u);
  viewer->OpenRecentFile(5);
  EXPECT_EQ(window.messages.size(), 2u) << "an index past the list does nothing";
}

// --- Closing ----------------------------------------------------------------

TEST_F(ViewerFixture, QuitClosesTheFileThenWritesThePreferences) {
  for (const bool fromButton : {false, true}) {
    // Each round has its own disk, so the second also starts without a preference file and has to
    // create it. The disk is declared before the state for the same reason as in the fixture.
    OrderRecordingFilePort ownFiles;
    ownFiles.files[kUnknownPath] = std::string("\060\000\200", 3);
    FakeWindow ownWindow;
    ViewState ownState;
    Viewer ownViewer(ownState, ownWindow, ownFiles, printer,
                     Startup(ownState, ownWindow, ownFiles, {FetchCode::Found, kUnknownName}, PlatformStyle::Windows));
    ownViewer.OnInitDialog();
    ownViewer.OnCommand(1000, 0, fromButton);
    EXPECT_FALSE(ownState.File.Loaded);
    // One entry means exactly one write, and false means that no file was held when it began.
    EXPECT_EQ(ownFiles.heldWhileWriting, std::vector<bool>{false}) << "CloseFile comes first";
    EXPECT_EQ(ownFiles.files[kIni], kDefaultsIni) << "the first close creates the file with the seven keys";
    EXPECT_EQ(ownWindow.endDialogs, 1);
  }
}

TEST_F(ViewerFixture, ColoursEditedIntoTheFileSurviveTheRun) {
  const std::string edited = "[Prefs]\r\nTXT=255\r\nHG=32768\r\nUML=1\r\nART=1\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n";
  StartWithPrefs(edited, kUnknownName);
  // The mode is changed and changed back, so the preferences end with the values they were read
  // with. Any difference in the file would then come from the writing, the two edited colours
  // included.
  Menu(1006);
  Menu(1005);
  viewer->OnClose();
  EXPECT_EQ(files.files[kIni], edited);
}

TEST_F(ViewerFixture, UnwritablePreferenceFileStillLetsTheWindowClose) {
  StartWithPrefs("[Prefs]\r\nUML=1\r\nART=1\r\n; mine\r\n", kUnknownName);
  // The write is made to fail at its last step, when the new content would replace the old.
  files.failingCommit.insert(kIni);
  // Changes the start view, so there is a new value to save when the write fails.
  Menu(997);
  viewer->OnClose();
  EXPECT_EQ(window.endDialogs, 1);
  EXPECT_FALSE(files.IsHeld(kUnknownPath));
  EXPECT_EQ(files.files[kIni], "[Prefs]\r\nUML=1\r\nART=1\r\n; mine\r\n") << "nothing else is lost";
}

TEST_F(ViewerFixture, WithoutAPlaceForPreferencesClosingWritesNothing) {
  files.separators = "/\\";
  files.programPath = "/usr/bin/quarnel";
  Start({FetchCode::TooFewArguments, ""}, PlatformStyle::Linux);  // neither XDG_CONFIG_HOME nor HOME
  viewer->OnClose();
  EXPECT_EQ(window.endDialogs, 1);
  // Without a folder to write to, closing does not even attempt to create a file.
  EXPECT_TRUE(files.heldWhileWriting.empty());
}

TEST_F(ViewerFixture, OnLinuxThePreferencesGoToTheConfigFolder) {
  files.separators = "/\\";
  files.programPath = "/usr/bin/quarnel";
  files.environment["XDG_CONFIG_HOME"] = "/home/ac1/cfg";
  Start({FetchCode::TooFewArguments, ""}, PlatformStyle::Linux);
  viewer->OnClose();
  // The folder did not exist before, so closing has to create it ahead of the file.
  EXPECT_TRUE(files.directories.count("/home/ac1/cfg/quarnel"));
  EXPECT_EQ(files.files["/home/ac1/cfg/quarnel/quarnel.INI"], kDefaultsIni);
}

// --- The list -----------------------------------------------------------------

TEST_F(ViewerFixture, PendingContextMenuIsShownOnceAtTheRequestedPoint) {
  StartWith(kUnknownName);
  viewer->OnContextMenuRequest({5, 5});
  EXPECT_TRUE(window.shownMenus.empty()) << "no right-button press, no menu";
  // The press arms the menu and the following request shows it and disarms it. A request alone
  // does nothing, whether it comes before any press or after the menu has been shown.
  viewer->OnListRightButtonDown();
  viewer->OnContextMenuRequest({120, 80});
  ASSERT_EQ(window.shownMenus.size(), 1u);
  EXPECT_EQ(window.shownMenus[0].first, BuildContextMenu(state));
  EXPECT_FALSE(window.shownMenus[0].first.items.empty());
  EXPECT_EQ(window.shownMenus[0].second, (ScreenPoint{120, 80}));
  viewer->OnContextMenuRequest({120, 80});
  EXPECT_EQ(window.shownMenus.size(), 1u) << "a shown menu is forgotten";
}

TEST_F(ViewerFixture, MenuWithoutItemsIsNotShown) {
  Start({FetchCode::TooFewArguments, ""});
  // The press is made here too, so the missing menu is down to its lack of items and not to a
  // missing press.
  viewer->OnListRightButtonDown();
  viewer->OnContextMenuRequest({120, 80});
  EXPECT_TRUE(window.shownMenus.empty());
}

TEST_F(ViewerFixture, ContextCommandFromTheMenuChangesOnlyTheWorkingCopy) {
  StartWith(kUnknownName);
  window.listingShows = 0;
  Menu(2002);  // "Zeilenpruefsumme" in the hex dump
  // The two copies now disagree on purpose: the list shows the checksum column for this session,
  // while the value to be saved stays at ASCII.
  EXPECT_EQ(state.HexRightColumn, 1);
  EXPECT_EQ(state.Prefs.HexRightColumn, 0);
  EXPECT_TRUE(window.Checked(995)) << "the main menu still shows the persisted ASCII column";
  ASSERT_FALSE(window.shownLines.empty());
  EXPECT_EQ(window.shownLines[0], kAc1ChecksumLine);
  EXPECT_EQ(window.listingShows, 1);
}

TEST_F(ViewerFixture, SelectionFollowsTheList) {
  StartWith(kUnknownName);
  viewer->OnListSelectionChanged(2);
  EXPECT_EQ(state.Lines.SelectedLine(), 2);
  // The dump has three lines, so index 2 is the last valid one. An index beyond the end clears the
  // selection instead of keeping the old one.
  viewer->OnListSelectionChanged(7);
  EXPECT_EQ(state.Lines.SelectedLine(), Listing::kNoSelection);
}

}  // namespace
}  // namespace quarnel

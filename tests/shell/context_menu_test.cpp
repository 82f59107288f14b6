/*
 * Checks the context menu of the listing and the commands behind its items. BuildContextMenu
 * derives the items from a ViewState, ShowPendingContextMenu puts a built menu on the window once,
 * and OnContextCommand carries out an item by its number, changing the state and rebuilding the
 * listing. The tests read the outcome from three places: the state itself, a host that records
 * status writes and the questions a build asks, and a window that records menus, boxes and
 * messages. Answers and typed texts have to be queued before the command that will ask for them.
 */
#include "shell/context_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "loaded_program.h"
#include "shell/commands.h"
#include "shell/steering_file.h"
#include "support/fake_window.h"
#include "support/recording_host.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

using View = ViewMode;
using Kind = FileKind;

// The number 0 belongs to no command, so a separator can share a list with items whose check mark
// is set by number.
const MenuItem kSeparator{0, "", false};
// The pair of choices 2001 and 2002; every other item is an action, 2005 a switch.
constexpr MenuItemKind kChoice = MenuItemKind::Choice;

// The test rows fill this by position: right column of the dump, separator lines, blank after a
// keyword. {0, 1, 0} therefore means ASCII column, separator lines, no blanks. The defaults are
// the values Show uses when a test passes no copies.
struct WorkingCopies {
  std::int32_t hexRightColumn = 0;
  std::int32_t separatorLines = 1;
  std::int32_t blankAfterKeyword = 1;
  bool operator==(const WorkingCopies&) const = default;
};

// GoogleTest makes a new fixture object for each test, so recorded calls and changed options do
// not carry over from one test to the next. Within one test they do pile up.
struct ContextFixture : ::testing::Test {
  ViewState state;
  testing::RecordingHost host;
  testing::FakeWindow window;

  // A loaded file of the bytes "AB" at 1800h, shown in the view, with the working copies.
  void Show(View view, Kind kind, WorkingCopies copies = {}) {
    // Show may run again within a test. It resets the file, the view and the listing, but leaves
    // FlowAnalysisOffered, AnalyseFlow, the steering and whatever host and window have recorded.
    state.File.Bytes = {0x41, 0x42};
    state.File.Size = 2;
    state.File.Loaded = true;
    state.File.DisplayName = "SPIEL.BIN";
    state.Prefs.Umlauts = UmlautMode::OemUmlauts;
    state.CurrentView = view;
    state.CurrentKind = kind;
    state.DisplayAddress = 0x1800;
    state.HexRightColumn = copies.hexRightColumn;
    state.SeparatorLines = copies.separatorLines;
    state.BlankAfterKeyword = copies.blankAfterKeyword;
    // These lines are put in by hand and do not come from the bytes, so a test can tell an
    // untouched listing from a rebuilt one. Filling them writes no status, which is why Rebuilds
    // starts at 0. The blanks around the second line show whether its text is passed on untrimmed.
    state.Lines.Clear();
    state.Lines.AppendLine("erste Zeile");
    state.Lines.AppendLine("  zweite Zeile  ");
    state.Lines.AppendLine("dritte Zeile");
    state.Lines.SelectFirstLine();
  }
  WorkingCopies Copies() const { return {state.HexRightColumn, state.SeparatorLines, state.BlankAfterKeyword}; }
  // Every build ends by showing the line count.
  long Rebuilds() const {
    // Counts the recorded writes to the LineCount field; writes to other status fields do not
    // matter here.
    return std::count_if(host.statusWrites.begin(), host.statusWrites.end(),
                         [](const auto& write) { return write.first == StatusField::LineCount; });
  }
};

// Menus by view and kind, with their check marks.

struct MenuCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  View view;
  Kind kind;
  WorkingCopies copies;
  std::vector<MenuItem> items;
};

// The items of each menu, all unchecked; a case below says which item carries the check mark.
const std::vector<MenuItem> kHexMenu = {
    {2001, "ASCII", false, kChoice},
    kSeparator,
    {2002, "Zeilenpr\374fsumme", false, kChoice},
    kSeparator,
    {2003, "Anfangsadresse der Anzeige setzen", false},
};
// The separator at the end is part of the expectation, as the lists are compared element by
// element.
const std::vector<MenuItem> kBasicMenu = {
    {2001, "Leerzeichen nach Token", false, kChoice},
    {2002, "keine Leerzeichen", false, kChoice},
    kSeparator,
};
// \374 is octal for FCh, the u umlaut in Windows code page 1252; \344 is the a umlaut and \205 the
// ellipsis. An octal escape ends after three digits, whereas a hex escape would also swallow a
// following letter such as the f in the checksum item's text.
const std::vector<MenuItem> kReassemblyMenu = {
    {2001, "Trennlinien nach JMP, RET, ...", false, kChoice},
    {2002, "keine Trennlinien", false, kChoice},
    kSeparator,
    {2003, "Anfangsadresse f\374r Reassemblieren setzen (nicht bei z80)", false},
    kSeparator,
    {2004, "Zeile anzeigen", false},
};

// Works on its own copy, so the shared menu constants stay unchecked. The mark is assigned on each
// item and not just added, so exactly the items with this number end up checked. An id of 0 would
// mark the separators.
std::vector<MenuItem> Checked(std::vector<MenuItem> items, int id) {
  for (MenuItem& item : items) item.checked = item.id == id;
  return items;
}

// A class of its own is needed because GoogleTest does not let TEST_F and TEST_P share one test
// suite, and ContextFixture already serves the TEST_F tests.
class ContextMenuTest : public ContextFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenuTest, ItemsAndCheckMark) {
  const MenuCase& c = GetParam();
  Show(c.view, c.kind, c.copies);
  EXPECT_EQ(BuildContextMenu(state).items, c.items);
}

// The copies are chosen so that reading the wrong one would move the check mark. BasicWithBlanks
// has {0, 0, 1}: the blanks give 2001, while the separator lines would give 2002. In the dump, 0
// checks the ASCII item and both 1 and 5 check the checksum item. The dump's menu is the same for
// plain text as for code, so there the view decides and not the kind. Values outside the enums,
// kind 9 and view 3, give an empty menu.
INSTANTIATE_TEST_SUITE_P(
    ByViewAndKind, ContextMenuTest,
    ::testing::Values(
        MenuCase{"HexDumpAsciiColumn", View::HexDump, Kind::KindCode, {0, 1, 1}, Checked(kHexMenu, 2001)},
        MenuCase{"HexDumpChecksumColumn", View::HexDump, Kind::KindCode, {1, 1, 1}, Checked(kHexMenu, 2002)},
        MenuCase{
            "HexDumpOddColumnValueChecksChecksum", View::HexDump, Kind::KindCode, {5, 1, 1}, Checked(kHexMenu, 2002)},
        MenuCase{"HexDumpOfAnyKind", View::HexDump, Kind::KindPlainText, {0, 0, 0}, Checked(kHexMenu, 2001)},
        MenuCase{"BasicWithBlanks", View::TextView, Kind::KindBasic, {0, 0, 1}, Checked(kBasicMenu, 2001)},
        MenuCase{
            "BasicAsCodeWithoutBlanks", View::TextView, Kind::KindBasicAsCode, {0, 1, 0}, Checked(kBasicMenu, 2002)},
        MenuCase{"ReassemblyOfCodeWithFrame",
                 View::TextView,
                 Kind::KindCodeWithFrame,
                 {1, 1, 0},
                 Checked(kReassemblyMenu, 2001)},
        MenuCase{"ReassemblyOfCodeWithAutostart",
                 View::TextView,
                 Kind::KindCodeWithAutostart,
                 {0, 0, 1},
                 Checked(kReassemblyMenu, 2002)},
        MenuCase{"ReassemblyOfCode", View::TextView, Kind::KindCode, {0, 1, 1}, Checked(kReassemblyMenu, 2001)},
        MenuCase{
            "ReassemblyOfUnknownFile", View::TextView, Kind::KindUnknown, {0, 0, 1}, Checked(kReassemblyMenu, 2002)},
        MenuCase{"PlainTextHasNoItems", View::TextView, Kind::KindPlainText, {}, {}},
        MenuCase{"PackedTextHasNoItems", View::TextView, Kind::KindPackedText, {}, {}},
        MenuCase{"PackedTextFoundHasNoItems", View::TextView, Kind::KindPackedTextFound, {}, {}},
        MenuCase{"EdasSourceHasNoItems", View::TextView, Kind::KindEdasSource, {}, {}},
        MenuCase{"OddKindHasNoItems", View::TextView, static_cast<Kind>(9), {}, {}},
        MenuCase{"NoViewHasNoItems", View::NoView, Kind::KindCode, {}, {}},
        MenuCase{"OddViewHasNoItems", static_cast<View>(3), Kind::KindCode, {}, {}}),
    [](const ::testing::TestParamInfo<MenuCase>& row) { return std::string(row.param.name); });

TEST_F(ContextFixture, NoFileLoadedGivesNoItems) {
  Show(View::HexDump, Kind::KindCode);
  // Has to follow Show, which marks the file as loaded. The view is still the hex dump, so the
  // missing file alone empties the menu.
  state.File.Loaded = false;
  EXPECT_TRUE(BuildContextMenu(state).items.empty());
}

// The pending menu.

TEST_F(ContextFixture, PendingMenuIsShownOnceAtThePoint) {
  Show(View::HexDump, Kind::KindCode);
  std::optional<ContextMenu> pending = BuildContextMenu(state);
  // The optional is passed by reference and emptied by the call, which is what makes the second
  // request below show nothing.
  ShowPendingContextMenu(pending, window, {300, 200});
  ASSERT_EQ(window.shownMenus.size(), 1u);
  EXPECT_EQ(window.shownMenus[0].first.items, Checked(kHexMenu, 2001));
  EXPECT_EQ(window.shownMenus[0].second, (ScreenPoint{300, 200}));
  EXPECT_FALSE(pending.has_value());

  ShowPendingContextMenu(pending, window, {10, 10});
  EXPECT_EQ(window.shownMenus.size(), 1u) << "a second request without a right click shows nothing";
}

TEST_F(ContextFixture, RequestWithoutPendingMenuShowsNothing) {
  std::optional<ContextMenu> pending;
  ShowPendingContextMenu(pending, window, {1, 1});
  EXPECT_TRUE(window.shownMenus.empty());
}

TEST_F(ContextFixture, MenuWithoutItemsIsForgottenUnshown) {
  Show(View::TextView, Kind::KindPlainText);
  // The optional holds a menu here, though one with no items. That differs from the test above,
  // where it holds nothing at all, and it must be emptied all the same.
  std::optional<ContextMenu> pending = BuildContextMenu(state);
  ShowPendingContextMenu(pending, window, {1, 1});
  EXPECT_TRUE(window.shownMenus.empty());
  EXPECT_FALSE(pending.has_value());
}

// The option commands: each changes only its working copy and rebuilds.

struct OptionCase {
  const char* name;
  View view;
  Kind kind;
  int id;
  WorkingCopies before;
  WorkingCopies after;
};

class OptionCommandTest : public ContextFixture, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionCommandTest, ChangesTheWorkingCopyAndRebuilds) {
  const OptionCase& c = GetParam();
  Show(c.view, c.kind, c.before);
  // A copy taken before the command, so that the comparison below covers the preferences as a
  // whole and not only the three that have working copies.
  const Preferences prefs = state.Prefs;
  OnContextCommand(state, host, window, c.id);
  EXPECT_EQ(Copies(), c.after);
  EXPECT_EQ(state.Prefs, prefs) << "context commands never touch the persisted values";
  // Exactly one build is expected, also in the rows whose command has nothing to change.
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_TRUE(window.addressBoxSetups.empty());
}

// The starting values are the opposite of what the command would set, so a change in the wrong
// place shows. PlainTextFirst starts with {1, 0, 0}, because 2001 sets 0, 1 and 1 in the views
// where it counts. In the rows that do nothing but rebuild, before and after are equal, and the
// test body also makes sure that neither a message nor the address box appears.
INSTANTIATE_TEST_SUITE_P(
    ByViewAndKind, OptionCommandTest,
    ::testing::Values(
        OptionCase{"HexAscii", View::HexDump, Kind::KindCode, 2001, {1, 1, 1}, {0, 1, 1}},
        OptionCase{"HexChecksum", View::HexDump, Kind::KindCode, 2002, {0, 1, 1}, {1, 1, 1}},
        OptionCase{"HexLineCommandDoesNothingButRebuild", View::HexDump, Kind::KindCode, 2004, {0, 1, 1}, {0, 1, 1}},
        OptionCase{"BasicBlanks", View::TextView, Kind::KindBasic, 2001, {0, 1, 0}, {0, 1, 1}},
        OptionCase{"BasicNoBlanks", View::TextView, Kind::KindBasicAsCode, 2002, {0, 1, 1}, {0, 1, 0}},
        OptionCase{
            "BasicAddressCommandDoesNothingButRebuild", View::TextView, Kind::KindBasic, 2003, {0, 1, 1}, {0, 1, 1}},
        OptionCase{
            "BasicLineCommandDoesNothingButRebuild", View::TextView, Kind::KindBasic, 2004, {0, 1, 1}, {0, 1, 1}},
        OptionCase{"ReassemblySeparators", View::TextView, Kind::KindCodeWithFrame, 2001, {0, 0, 1}, {0, 1, 1}},
        OptionCase{"ReassemblyNoSeparators", View::TextView, Kind::KindCode, 2002, {0, 1, 1}, {0, 0, 1}},
        OptionCase{
            "PlainTextFirstDoesNothingButRebuild", View::TextView, Kind::KindPlainText, 2001, {1, 0, 0}, {1, 0, 0}},
        OptionCase{"EdasSecondDoesNothingButRebuild", View::TextView, Kind::KindEdasSource, 2002, {0, 1, 1}, {0, 1, 1}},
        OptionCase{"PackedTextAddressDoesNothingButRebuild",
                   View::TextView,
                   Kind::KindPackedText,
                   2003,
                   {0, 1, 1},
                   {0, 1, 1}}),
    [](const ::testing::TestParamInfo<OptionCase>& row) { return std::string(row.param.name); });

TEST_F(ContextFixture, ChecksumCommandSwitchesTheDumpAtOnce) {
  Show(View::HexDump, Kind::KindCode);
  OnContextCommand(state, host, window, 2002);
  ASSERT_EQ(state.Lines.LineCount(), 3u);
  // The checksum is the exclusive or of the row's bytes: 41h xor 42h is 03h, whereas adding them
  // would give 83h.
  EXPECT_EQ(state.Lines.LineAt(0), "1800h: 41 42" + std::string(44, ' ') + "       * 03 *");
  EXPECT_EQ(state.Prefs.HexRightColumn, 0) << "the next run starts with the ASCII column again";
}

TEST_F(ContextFixture, NoBlanksCommandRebuildsTheBasicProgramWithoutThem) {
  Show(View::TextView, Kind::KindBasic, {0, 1, 1});
  // Line 10 at 60F7h: PRINT "HI"; the next record at 6101h ends the program.
  state.File.Bytes = {0x01, 0x61, 0x0A, 0x00, 0x9E, 0x22, 0x48, 0x49, 0x22, 0x00, 0x00, 0x00, 0x00};
  // The size must follow the replaced bytes. The first record is ten bytes long, so the next one
  // starts at 60F7h + 0Ah = 6101h, which is the low-byte-first link 01 61 at its front. The two
  // zero bytes found there are the link that ends the program. The listing still holds the lines
  // from Show until the first command builds it.
  state.File.Size = static_cast<std::uint32_t>(state.File.Bytes.size());
  EXPECT_TRUE(BuildContextMenu(state).items[0].checked) << "Leerzeichen nach Token";
  OnContextCommand(state, host, window, 2002);
  ASSERT_EQ(state.Lines.LineCount(), 1u);
  EXPECT_EQ(state.Lines.LineAt(0), "    10  PRINT\"HI\"");
  // The way back shows that the blank is put in at build time and is not lost with the first
  // command.
  OnContextCommand(state, host, window, 2001);
  EXPECT_EQ(state.Lines.LineAt(0), "    10  PRINT \"HI\"");
  EXPECT_EQ(state.Prefs.BlankAfterKeyword, 1);
}

TEST_F(ContextFixture, NoFileMeansNothingAtAll) {
  Show(View::NoView, Kind::KindCode);
  // Show leaves the file marked as loaded, so it is NoView alone that keeps these four commands
  // from acting. Unlike an unsuitable command in an open view, they do not even rebuild.
  for (int id : {2001, 2002, 2003, 2004}) OnContextCommand(state, host, window, id);
  EXPECT_EQ(Copies(), WorkingCopies{});
  EXPECT_EQ(Rebuilds(), 0);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_TRUE(window.addressBoxSetups.empty());
}

TEST_F(ContextFixture, OtherCommandNumbersAreNotContextCommands) {
  Show(View::HexDump, Kind::KindCode);
  // 2000 lies just below the first item's number, and 2005 counts only in a reassembly with the
  // analysis offered. None of the three may trigger a build.
  for (int id : {2000, 2005, 1007}) OnContextCommand(state, host, window, id);
  EXPECT_EQ(Rebuilds(), 0);
}

TEST_F(ContextFixture, UnknownFileAsksTheReassemblyQuestionAtEveryCommand) {
  Show(View::TextView, Kind::KindUnknown);
  // The question comes from the build and goes through the host, not the window, so the answer is
  // queued there. A yes is not remembered: the second command builds again and asks again, and
  // needs its own answer.
  host.AnswerNext(MessageAnswer::Yes);
  OnContextCommand(state, host, window, 2002);
  host.AnswerNext(MessageAnswer::Yes);
  OnContextCommand(state, host, window, 2001);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Interpretation als Maschinencode und Reassemblierung versuchen?");
  EXPECT_EQ(host.messages[1], host.messages[0]);
  // The first command set this to 0, so the 1 comes from the second one.
  EXPECT_EQ(state.SeparatorLines, 1);
  EXPECT_EQ(state.CurrentView, View::TextView);
}

// The address command.

TEST_F(ContextFixture, ConfirmedAddressStartsTheDumpThere) {
  Show(View::HexDump, Kind::KindCode);
  // The text is read as hexadecimal without a prefix or a trailing h: "1000" gives 1000h, which is
  // 4096.
  window.TypeIntoAddressBox({"1000"});
  OnContextCommand(state, host, window, 2003);
  EXPECT_EQ(state.DisplayAddress, 0x1000u);
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_EQ(state.Lines.LineAt(0).substr(0, 7), "1000h: ");
}

TEST_F(ContextFixture, PresetAddressInTheReassemblyIsTaken) {
  Show(View::TextView, Kind::KindCode);
  window.TypeIntoAddressBox({"E000"});
  OnContextCommand(state, host, window, 2003);
  EXPECT_EQ(state.DisplayAddress, 0xE000u);
  EXPECT_EQ(Rebuilds(), 1);
}

TEST_F(ContextFixture, CancelledAddressChangesNothingAndDoesNotRebuild) {
  Show(View::HexDump, Kind::KindCode);
  // G is no hexadecimal digit, so the box yields no address. It was opened once, but the command
  // ends before it changes the address or builds.
  window.TypeIntoAddressBox({"G000"});
  OnContextCommand(state, host, window, 2003);
  EXPECT_EQ(window.addressBoxSetups.size(), 1u);
  EXPECT_EQ(state.DisplayAddress, 0x1800u);
  EXPECT_EQ(Rebuilds(), 0);
  EXPECT_EQ(state.Lines.LineAt(0), "erste Zeile") << "the Listing stays as it was";
}

// The line command.

TEST_F(ContextFixture, SelectedLineIsShownThenTheFirstLineIsSelectedAgain) {
  Show(View::TextView, Kind::KindCode);
  // Lines count from 0, so this is the second one.
  state.Lines.SelectLine(1);
  OnContextCommand(state, host, window, 2004);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0],
            (MessageBoxRequest{"  zweite Zeile  ", "Test", MessageButtons::Ok, MessageOwner::MainWindow}));
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_EQ(state.Lines.SelectedLine(), 0);
}

TEST_F(ContextFixture, NoSelectedLineIsSaidInTheBox) {
  Show(View::TextView, Kind::KindCodeWithAutostart);
  state.Lines.SelectLine(Listing::kNoSelection);
  OnContextCommand(state, host, window, 2004);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "(keine Zeile ausgew\344hlt)");
  EXPECT_EQ(window.messages[0].caption, "Test");
  EXPECT_EQ(Rebuilds(), 1);
}

// The program-flow analysis, where the desktop viewer offers it.

TEST_F(ContextFixture, AnalysisItemsFollowTheReassemblysItemsInTheDesktopViewer) {
  Show(View::TextView, Kind::KindCode);
  // Off unless a test sets it; the tests of the plain six-item menu rely on that.
  state.FlowAnalysisOffered = true;
  const std::vector<MenuItem> items = BuildContextMenu(state).items;
  const std::vector<MenuItem> analysis = {
      {2004, "Zeile anzeigen", false},
      kSeparator,
      {2005, "Programmfluss analysieren", false, MenuItemKind::Switch},
      kSeparator,
      {2007, "Als Code", false},
      {2008, "Als Daten", false},
      {2009, "Als Text", false},
      {2010, "Als Worttabelle", false},
      {2006, "Einsprung hinzuf\374gen\205", false},
  };
  // The plain reassembly menu has six items. The first five are skipped and the comparison starts
  // with the sixth, "Zeile anzeigen", so 5 + 9 = 14 items are expected.
  ASSERT_EQ(items.size(), 5 + analysis.size());
  EXPECT_EQ(std::vector<MenuItem>(items.begin() + 5, items.end()), analysis);
  state.AnalyseFlow = true;
  // Index 7 is the analysis switch: five skipped items, then the line command at 5 and a separator
  // at 6.
  EXPECT_TRUE(BuildContextMenu(state).items[7].checked);
  // On a line with an address, its name and comment are offered too.
  state.Lines.Clear();
  // The address is taken from the text of the selected line. "erste Zeile" has none, so the menu
  // above lacked the two items for name and comment.
  state.Lines.AppendLine("1800h  41           LD B,C");
  state.Lines.SelectFirstLine();
  const std::vector<MenuItem> onAddress = BuildContextMenu(state).items;
  ASSERT_EQ(onAddress.size(), items.size() + 2);
  // With 16 items, these two stand at indexes 13 and 14, in front of the last one.
  EXPECT_EQ(onAddress[onAddress.size() - 3], (MenuItem{2011, "Marke benennen\205", false}));
  EXPECT_EQ(onAddress[onAddress.size() - 2], (MenuItem{2012, "Kommentar\205", false}));
  // The hex dump's menu has none of them.
  Show(View::HexDump, Kind::KindCode);
  EXPECT_EQ(BuildContextMenu(state).items, Checked(kHexMenu, 2001));
}

TEST_F(ContextFixture, AnalysisCommandsCountOnlyInTheReassembly) {
  // Set once before the loop, since Show does not reset it. The view or the kind is then the only
  // thing that holds the commands back.
  state.FlowAnalysisOffered = true;
  for (const auto& [view, kind] :
       {std::pair{View::HexDump, Kind::KindCode}, std::pair{View::TextView, Kind::KindBasic}}) {
    Show(view, kind);
    OnContextCommand(state, host, window, 2005);
    // In the wrong view these two differ from 2001 to 2004, which rebuild even where they change
    // nothing.
    OnContextCommand(state, host, window, 2006);
  }
  EXPECT_FALSE(state.AnalyseFlow);
  EXPECT_TRUE(window.addressBoxSetups.empty());
  EXPECT_EQ(Rebuilds(), 0);
}

TEST_F(ContextFixture, AnalysisIsSwitchedOnAndOffAndTheListingRebuilt) {
  Show(View::TextView, Kind::KindCode);
  state.FlowAnalysisOffered = true;
  OnContextCommand(state, host, window, 2005);
  EXPECT_TRUE(state.AnalyseFlow);
  EXPECT_EQ(Rebuilds(), 1);
  // With the analysis on, the cross-references close the listing. The two bytes are LD B,C and LD
  // B,D, which refer to no address, so the heading is the last line.
  EXPECT_EQ(state.Lines.LineAt(state.Lines.LineCount() - 1), ";Querverweise:");
  OnContextCommand(state, host, window, 2005);
  EXPECT_FALSE(state.AnalyseFlow);
  EXPECT_EQ(Rebuilds(), 2);
  // Show sets the umlaut mode, so the expected preferences name it as well; the rest must still
  // have their defaults.
  EXPECT_EQ(state.Prefs, Preferences{.Umlauts = UmlautMode::OemUmlauts}) << "never a preference";
}

TEST_F(ContextFixture, AddedEntrySwitchesTheAnalysisOn) {
  Show(View::TextView, Kind::KindCode);
  state.FlowAnalysisOffered = true;
  // The box proposes an address found in the selected line, and the lines from Show carry none.
  state.Lines.Clear();
  state.Lines.AppendLine("1800h  41           LD B,C");
  state.Lines.SelectFirstLine();
  window.TypeIntoAddressBox({"1801"});
  OnContextCommand(state, host, window, 2006);
  EXPECT_EQ(state.Steering.entries, (std::vector<std::uint16_t>{0x1801}));
  EXPECT_TRUE(state.AnalyseFlow);
  // Adding the entry and switching the analysis on share a single build.
  EXPECT_EQ(Rebuilds(), 1);
  // Under its own caption, proposing the selected line's address.
  ASSERT_EQ(window.addressBoxSetups.size(), 1u);
  EXPECT_EQ(window.addressBoxSetups[0].caption, "Einsprung hinzuf\374gen:");
  // The proposal is the line's "1800h" without the h, in the form in which the box takes an
  // address.
  EXPECT_EQ(window.addressBoxSetups[0].preset, "1800") << state.Lines.LineAt(0);
  window.TypeIntoAddressBox({"G000"});
  OnContextCommand(state, host, window, 2006);
  EXPECT_EQ(state.Steering.entries.size(), 1u) << "a cancelled box adds nothing";
  EXPECT_EQ(Rebuilds(), 1);
}

// The Win32 program keeps its menu: no items, and their numbers do nothing.
TEST_F(ContextFixture, WithoutTheAnalysisOfferedItsCommandsDoNothing) {
  Show(View::TextView, Kind::KindCode);
  // Compare the 14 items when the analysis is offered. View and kind are the right ones here, so
  // only the missing offer makes 2005 and 2006 idle.
  EXPECT_EQ(BuildContextMenu(state).items.size(), 6u);
  OnContextCommand(state, host, window, 2005);
  OnContextCommand(state, host, window, 2006);
  EXPECT_FALSE(state.AnalyseFlow);
  EXPECT_TRUE(window.addressBoxSetups.empty());
  EXPECT_EQ(Rebuilds(), 0);
}

// "Marke benennen...": a name is one whatever its case, as the steering file
// reads it back, so that a name given in the window is never refused there.
TEST(NameLabelItem, ANameAnotherAddressHasInAnyCaseIsRefused) {
  // At 2000h: JP 2003h; at 2003h: RET, named ENDE.
  ViewState state = LoadedProgram({0xC3, 0x03, 0x20, 0xC9});
  state.FlowAnalysisOffered = true;
  state.AnalyseFlow = true;
  // Entered directly into the steering, without the command under test, so that 2003h already has
  // its name when the first case runs.
  NameAddress(state.Steering, 0x2003, "ENDE");
  testing::RecordingHost host;
  testing::FakeWindow window;
  // The listing must exist before a line can be looked up in it.
  BuildView(state, host, state.CurrentKind, state.CurrentView);
  // Runs through the whole listing, so the last matching line is the one selected. If none
  // matches, the selection stays where it was.
  const auto selectLineOf = [&state](std::string_view start) {
    for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) {
      if (state.Lines.LineAt(i).starts_with(start)) state.Lines.SelectLine(static_cast<int>(i));
    }
  };
  selectLineOf("2000h");
  // The refusal repeats the name as typed, but gives the address that already holds it. HL is a
  // register pair of the Z80 and cannot be a name. The accepted name must come last, because the
  // refused cases expect ENDE to be the only label.
  const struct {
    const char* typed;
    const char* refusal;  // nothing for a name taken
  } cases[] = {
      {"ende", "Marke ende ist schon an 2003h vergeben"},
      {"Ende", "Marke Ende ist schon an 2003h vergeben"},
      {"ENDE", "Marke ENDE ist schon an 2003h vergeben"},
      {"HL", "Marke HL ist kein g\374ltiger Name"},
      {"ENDE2", nullptr},
  };
  for (const auto& c : cases) {
    // Messages pile up in the window, so each case starts with none and sees only its own.
    window.messages.clear();
    window.TypeNextText(c.typed);
    OnContextCommand(state, host, window, command::NameLabel);
    if (c.refusal != nullptr) {
      EXPECT_EQ(
          window.messages,
          (std::vector<MessageBoxRequest>{{c.refusal, "Marke benennen", MessageButtons::Ok, MessageOwner::MainWindow}}))
          << c.typed;
      EXPECT_EQ(state.Steering.labels, (std::vector<UserLabel>{{0x2003, "ENDE"}})) << c.typed;
    } else {
      EXPECT_TRUE(window.messages.empty()) << c.typed;
      // The labels are in order of address: 2000h comes first although it was named later.
      EXPECT_EQ(state.Steering.labels, (std::vector<UserLabel>{{0x2000, "ENDE2"}, {0x2003, "ENDE"}}));
    }
    // A build moves the selection to the first line, so the line is picked again for the next
    // case.
    selectLineOf("2000h");
  }
  // One question per case: a refused name is reported, but the box does not come back by itself.
  // The first one proposes an empty text, as 2000h has no name yet.
  ASSERT_EQ(window.textQuestions.size(), 5u);
  EXPECT_EQ(window.textQuestions[0], (TextQuestion{"Marke benennen", "Name f\374r 2000h:", ""}));
  // What the window named, the steering file reads back whole.
  const SteeringReading reading = ParseSteering(SteeringText(state.Steering));
  EXPECT_TRUE(reading.problems.empty());
  // Both labels must survive being written out and parsed, ENDE and ENDE2 included, and nothing
  // may be added on the way.
  EXPECT_EQ(reading.steering, state.Steering);
}

}  // namespace
}  // namespace quarnel

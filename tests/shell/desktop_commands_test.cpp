// The desktop viewers' commands as the shell carries them out: the find bar's
// searches, copying, select all, the address box by key, the zoom, and the
// list that keeps its place when only the characters change.
#include "shell/desktop_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/commands.h"
#include "shell/copy_lines.h"
#include "shell/viewer.h"
#include "support/fake_window.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

using testing::FakeWindow;
using testing::MemoryFilePort;

// Records what the shell tells the window's desktop parts, and answers with what a test set.
class FakeDesktop final : public DesktopWindowPort {
 public:
  void OpenFindBar() override {
    ++barOpenings;
    bar.shown = true;
  }
  FindBarEntry ReadFindBar() override { return bar; }
  void SetFindNote(std::string_view text) override { note = text; }
  std::vector<int> SelectedRows() override { return rows; }
  void SelectAllRows() override { ++selectAlls; }
  void PutOnClipboard(const std::string& text) override { clipboard.push_back(text); }
  int Zoom() const override { return zoom; }
  void SetZoom(int pointSize) override { zoom = pointSize; }
  void RedrawListing(const Listing& listing) override {
    ++redraws;
    redrawnSelection = listing.SelectedLine();
    redrawnFirst = listing.LineCount() > 0 ? std::string(listing.LineAt(0)) : std::string();
  }

  FindBarEntry bar;
  int barOpenings = 0;
  std::string note = "(none)";
  std::vector<int> rows;
  int selectAlls = 0;
  std::vector<std::string> clipboard;
  int zoom = 10;
  int redraws = 0;
  int redrawnSelection = -2;
  std::string redrawnFirst;
};

class CancellingPrinter : public PrinterPort {
 public:
  std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest&) override { return nullptr; }
};

constexpr char kTextPath[] = "C:\\QUARNEL\\ZEILEN.TXT";
constexpr char kBinaryPath[] = "C:\\QUARNEL\\TEST_1800_1FFF_1800.BIN";

struct DesktopCommands : ::testing::Test {
  MemoryFilePort files;
  FakeWindow window;
  FakeDesktop desktop;
  CancellingPrinter printer;
  ViewState state;
  std::unique_ptr<Viewer> viewer;

  DesktopCommands() {
    // Shown in the AC1 umlaut mode, the start-up default: every 0 as Ø, "{" as ä.
    files.files[kTextPath] = "CALL 1900h\r\nNOP\r\ncall 2000h\r\nRET {1900}\r\nCALL 1900h\r\n";
    files.files[kBinaryPath] = std::string("\060\000\200", 3);
  }
  void StartWith(const std::string& path, bool attach = true) {
    viewer = std::make_unique<Viewer>(state, window, files, printer,
                                      Startup(state, window, files, {FetchCode::Found, path}, PlatformStyle::Windows));
    viewer->OfferCopyInContextMenu(true);
    if (attach) viewer->AttachDesktop(desktop);
    viewer->OnInitDialog();
  }
  void StartOnText() {
    StartWith(kTextPath);
    Menu(command::TextView);
  }
  void Menu(int id) { viewer->OnCommand(id, 0, false); }
  void Type(const std::string& text, bool matchCase = false) {
    desktop.bar.text = text;
    desktop.bar.matchCase = matchCase;
  }
  int Selected() const { return state.Lines.SelectedLine(); }
  // The lines a search went to, as the window was told to show them.
  const std::vector<int>& Hits() const { return window.selectedListingLines; }
};

TEST_F(DesktopCommands, FindOpensTheBarAndAClosedOrEmptyBarIsOpenedBeforeAnySearch) {
  StartOnText();
  Menu(command::Find);
  EXPECT_EQ(desktop.barOpenings, 1);
  EXPECT_TRUE(Hits().empty());
  Menu(command::FindNext);  // nothing typed: the bar opens again and nothing is searched
  EXPECT_EQ(desktop.barOpenings, 2);
  EXPECT_EQ(desktop.note, "");
  EXPECT_TRUE(Hits().empty());
  desktop.bar.shown = false;
  Type("RET");
  Menu(command::FindNext);  // F3 with the bar closed: it opens and the search runs
  EXPECT_EQ(desktop.barOpenings, 3);
  EXPECT_EQ(Hits(), std::vector<int>{3});
}

TEST_F(DesktopCommands, FindStepsFromHitToHitWrapsAndSelectsTheHit) {
  StartOnText();
  ASSERT_EQ(Selected(), 0);
  Type("call");
  desktop.bar.shown = true;
  // Each step: the command, the line it reaches and the bar's note.
  const struct {
    int id;
    int line;
    const char* note;
  } steps[] = {
      {command::FindNext, 0, ""},  // a new text may hit the current line itself
      {command::FindNext, 2, ""},
      {command::FindNext, 4, ""},
      {command::FindNext, 0, "Suche am Anfang fortgesetzt"},
      {command::FindPrevious, 4, "Suche am Ende fortgesetzt"},
      {command::FindPrevious, 2, ""},
  };
  for (const auto& step : steps) {
    Menu(step.id);
    ASSERT_FALSE(Hits().empty());
    EXPECT_EQ(Hits().back(), step.line);
    EXPECT_EQ(Selected(), static_cast<int>(step.line)) << "the hit is the shell's selected line";
    EXPECT_EQ(desktop.note, step.note);
  }
  Type("call", true);  // the other case rule is a new search: only line 2 holds the small "call"
  Menu(command::FindNext);
  EXPECT_EQ(Hits().back(), 2);
  const std::size_t hitsBefore = Hits().size();
  Type("JP");
  Menu(command::FindNext);
  EXPECT_EQ(desktop.note, "nicht gefunden");
  EXPECT_EQ(Hits().size(), hitsBefore);
  EXPECT_EQ(Selected(), 2) << "no hit leaves the line where it was";
  desktop.bar.textFits = false;  // a character without a byte: no line can hold it
  Type("CALL");
  Menu(command::FindNext);
  EXPECT_EQ(desktop.note, "nicht gefunden");
}

TEST_F(DesktopCommands, ATypedZeroFindsTheZeroTheCharacterModeShowsSlashed) {
  StartOnText();
  desktop.bar.shown = true;
  Type("1900h");
  Menu(command::FindNext);
  ASSERT_EQ(Hits(), std::vector<int>{0});
  Type("\344190");  // "ä190": the "{" of line 3 as the mode shows it, then the digits
  Menu(command::FindNext);
  EXPECT_EQ(Hits().back(), 3);
  Menu(command::OemUmlauts);  // zeros as they are: the Ø no longer stands for them
  Type("19\330\330h");
  Menu(command::FindNext);
  EXPECT_EQ(desktop.note, "nicht gefunden");
  Type("1900h");
  Menu(command::FindNext);
  EXPECT_EQ(desktop.note, "");
}

TEST_F(DesktopCommands, ANewListingIsSearchedAfreshFromItsFirstLine) {
  StartOnText();
  desktop.bar.shown = true;
  Type("CALL");
  Menu(command::FindNext);
  Menu(command::FindNext);
  ASSERT_EQ(Hits().back(), 2u);
  Menu(command::HexDump);
  Menu(command::TextView);  // rebuilt with the first line selected
  Menu(command::FindNext);
  EXPECT_EQ(Hits().back(), 0) << "the first line itself counts again";
}

TEST_F(DesktopCommands, CopyTakesTheSelectedRowsInListingOrderOrElseTheSelectedLine) {
  StartOnText();
  desktop.rows = {4, 1, 4};
  Menu(command::Copy);
  ASSERT_EQ(desktop.clipboard.size(), 1u);
  EXPECT_EQ(desktop.clipboard[0], "NOP\nCALL 19\303\230\303\230h\n");  // UTF-8, each line ended by LF
  desktop.rows.clear();
  viewer->OnListSelectionChanged(3);
  Menu(command::Copy);
  EXPECT_EQ(desktop.clipboard.back(), "RET \303\24419\303\230\303\230\303\274\n");
  viewer->OnListSelectionChanged(-1);
  Menu(command::Copy);
  EXPECT_EQ(desktop.clipboard.size(), 2u) << "nothing selected: the clipboard stays as it was";
  Menu(command::SelectAll);
  EXPECT_EQ(desktop.selectAlls, 1);
}

TEST_F(DesktopCommands, TheAddressKeysOpenTheirBoxesWhereTheViewHasAddresses) {
  StartWith(kBinaryPath);  // the hex dump: its start address, and lines to go to
  Menu(command::StartAddress);
  ASSERT_EQ(window.addressBoxSetups.size(), 1u);
  EXPECT_EQ(window.addressBoxSetups[0].caption, "HEX-Anfangsadresse setzen:");
  window.TypeIntoAddressBox({"1800"});
  Menu(command::GoToAddress);
  ASSERT_EQ(window.addressBoxSetups.size(), 2u);
  EXPECT_NE(window.addressBoxSetups[1].caption, window.addressBoxSetups[0].caption) << "the box of its own";
  EXPECT_EQ(Hits(), std::vector<int>{0}) << "the line of 1800h";
  StartOnText();
  Menu(command::StartAddress);  // a text has no address
  Menu(command::GoToAddress);
  EXPECT_EQ(window.addressBoxSetups.size(), 2u);
}

TEST_F(DesktopCommands, ZoomStepsThroughThePointSizesAndStopsAtTheEnds) {
  StartOnText();
  const struct {
    int id;
    int from;
    int to;
  } steps[] =
      {
          {command::ZoomIn, 10, 11},  {command::ZoomIn, 12, 14}, {command::ZoomIn, 32, 32},
          {command::ZoomOut, 14, 12}, {command::ZoomOut, 6, 6},  {command::ZoomReset, 24, 10},
          {command::ZoomIn, 13, 14},  // a size between the steps goes to the next one
      };
  for (const auto& step : steps) {
    desktop.zoom = step.from;
    Menu(step.id);
    EXPECT_EQ(desktop.zoom, step.to) << step.id << " from " << step.from;
  }
}

TEST_F(DesktopCommands, SwitchingTheCharacterModeKeepsTheListsPlaceAndOtherRebuildsDoNot) {
  StartOnText();
  viewer->OnListSelectionChanged(3);
  const int shows = window.listingShows;
  Menu(command::OemUmlauts);
  EXPECT_EQ(desktop.redraws, 1);
  EXPECT_EQ(window.listingShows, shows) << "the list is redrawn in place, not shown afresh";
  EXPECT_EQ(desktop.redrawnSelection, 3);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(desktop.redrawnFirst, "CALL 1900h");
  Menu(command::Ac1Umlauts);
  EXPECT_EQ(desktop.redrawnFirst, "CALL 19\330\330h");
  EXPECT_EQ(Selected(), 3);
  Menu(command::SeparatorsAndBlanks);  // other lines: shown afresh from the first
  EXPECT_EQ(desktop.redraws, 2);
  EXPECT_EQ(window.listingShows, shows + 1);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(DesktopCommands, WithoutTheDesktopPartsTheCommandsDoNothingAndTheModeShowsAfresh) {
  StartWith(kTextPath, false);  // the Win32 program's Viewer
  Menu(command::TextView);
  viewer->OnListSelectionChanged(2);
  for (const int id : {command::Find, command::FindNext, command::Copy, command::SelectAll, command::ZoomIn,
                       command::GoToAddress, command::StartAddress}) {
    Menu(id);
  }
  EXPECT_TRUE(window.addressBoxSetups.empty());
  EXPECT_EQ(desktop.barOpenings + desktop.selectAlls + desktop.redraws, 0);
  EXPECT_TRUE(desktop.clipboard.empty());
  const int shows = window.listingShows;
  Menu(command::OemUmlauts);
  EXPECT_EQ(window.listingShows, shows + 1);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(DesktopCommands, KopierenIsOfferedWhereverLinesAreShown) {
  const MenuItem copy{command::Copy, kCopyMenuText, false};
  StartOnText();  // a text: no items of its own, "Kopieren" alone
  viewer->OnListRightButtonDown();
  viewer->OnContextMenuRequest({10, 10});
  ASSERT_EQ(window.shownMenus.size(), 1u);
  EXPECT_EQ(window.shownMenus[0].first.items, std::vector<MenuItem>{copy});
  StartWith(kBinaryPath);  // the hex dump: its items, a separator, then "Kopieren"
  viewer->OnListRightButtonDown();
  viewer->OnContextMenuRequest({10, 10});
  ASSERT_EQ(window.shownMenus.size(), 2u);
  const std::vector<MenuItem>& items = window.shownMenus[1].first.items;
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[items.size() - 2].id, 0);
  EXPECT_EQ(items.back(), copy);
  Menu(command::Open);  // cancelled: no file, no menu
  viewer->OnListRightButtonDown();
  viewer->OnContextMenuRequest({10, 10});
  EXPECT_EQ(window.shownMenus.size(), 2u);
}

// The context items on blocks take the lines the list has marked, first to
// last, as the window says at the right button; the selected line alone where
// it marks none, however many it marked at an earlier right button.
TEST_F(DesktopCommands, ABlockItemTakesTheMarkedLinesFirstToLast) {
  // A z80 file for 2000h to 2004h: LD A,01h; JP 2000h.
  files.files["C:\\QUARNEL\\PROG.Z80"] = std::string("\000\040\004\040\000\040QUARNLM\323\323\323PROG", 20) +
                                         std::string(12, '\0') + std::string("\076\001\303\000\040", 5);
  StartWith("C:\\QUARNEL\\PROG.Z80");
  state.FlowAnalysisOffered = true;  // as the desktop viewers offer it
  Menu(command::TextView);
  Menu(command::OemUmlauts);  // zeros as they are
  const auto lineOf = [this](std::string_view start) {
    for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) {
      if (state.Lines.LineAt(i).starts_with(start)) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no line begins with " << start;
    return 0;
  };
  desktop.rows = {lineOf("2000h"), lineOf("2002h")};
  viewer->OnListRightButtonDown();  // a menu that goes unanswered
  desktop.rows.clear();
  viewer->OnListSelectionChanged(lineOf("2002h"));
  viewer->OnListRightButtonDown();
  Menu(command::MarkAsCode);
  EXPECT_EQ(state.Steering.blocks, (std::vector<UserBlock>{{BlockKind::Code, 0x2002, 0x2004}}))
      << "the selected line's bytes alone";

  desktop.rows = {lineOf("2002h"), lineOf("2000h")};
  viewer->OnListRightButtonDown();
  Menu(command::MarkAsData);
  EXPECT_EQ(state.Steering.blocks, (std::vector<UserBlock>{{BlockKind::Data, 0x2000, 0x2004}}));
}

}  // namespace
}  // namespace quarnel

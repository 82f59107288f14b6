// The whole program in the test's own thread: start-up from a command line,
// the real "VIEWER" dialog with its menu, list, fields, buttons and context
// menu, the address box and the message boxes, ending with command 1000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/commands.h"
#include "win32/dialog_script.h"
#include "win32/listing_list.h"
#include "win32/program.h"
#include "win32/test_files.h"

namespace quarnel::win32::testing {
namespace {

// AtStart finds the main window by this caption, so a changed version text would leave the first
// step waiting until its time limit.
constexpr char kCaption[] = "Quarnel Vers. 1.4c";
constexpr char kNoFileLoaded[] = "(keine Datei geladen)";

// Nineteen bytes 30h to 3Fh, 41h, 42h, 0Ah; the name gives the start address 1800h.
constexpr char kDumpName[] = "DATA_1800_1812_1800.BIN";
// Sixteen bytes fill row 1800h and three begin row 1810h. The last one lies at 1800h + 13h - 1 =
// 1812h.
const std::string kDumpBytes = "0123456789:;<=>?AB\n";

// Each digit stands above the second digit of its column: the address part "1800h: " takes seven
// characters, so the first byte's second digit is at offset 8. The wider gap after 7 matches the
// one in the rows.
const std::string kHexHeader = "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F";
// The zero in 057B stays plain in the AC1 lists too; the slashed zero is expected in the rows
// only.
const std::string kCrcLine = "Pr\374fsumme : CRC (SDLC) = 057B";
// The gap replaces the thirteen bytes missing from the second row: 13 * 3 characters plus the
// extra blank between the two groups of eight make 40.
const std::string kGap40(40, ' ');
// AC1 umlauts, ASCII column: every 0 among the digits and the characters is a slashed zero.
const std::vector<std::string> kAc1Ascii = {
    "18\330\330h: 3\330 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | \330123456789:;<=>?",
    "181\330h: 41 42 \330A " + kGap40 + "| AB.", " ", kCrcLine};
// AC1 umlauts, line checksums.
const std::vector<std::string> kAc1Checksum = {
    "18\330\330h: 3\330 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F        * \330\330 *",
    "181\330h: 41 42 \330A " + kGap40 + "       * \3309 *", " ", kCrcLine};
// OEM umlauts, ASCII column.
const std::vector<std::string> kOemAscii = {
    "1800h: 30 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | 0123456789:;<=>?", "1810h: 41 42 0A " + kGap40 + "| AB.",
    " ", kCrcLine};

// Reads the lines back from the real list box, so a comparison covers what the user sees. The
// messages are sent within the same thread and answered at once; the effect of a posted command,
// however, shows only in a later step. A negative count, the list box's error answer, gives an
// empty vector.
std::vector<std::string> ListLines(HWND dialog) {
  HWND list = ::GetDlgItem(dialog, command::ListingList);
  std::vector<std::string> lines;
  const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) lines.push_back(ListBoxLine(list, i));
  return lines;
}

// The id has to exist in the menu: GetMenuState answers -1 for an unknown one, in which both this
// flag and the check mark's would read as set.
bool Greyed(HWND dialog, int id) { return (::GetMenuState(::GetMenu(dialog), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
bool Checked(HWND dialog, int id) { return (::GetMenuState(::GetMenu(dialog), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

struct PopupItem {
  std::string text;  // empty for a separator
  int id;
  bool checked;
  bool operator==(const PopupItem&) const = default;
};
// GoogleTest prints the items through this operator when two menus differ.
std::ostream& operator<<(std::ostream& out, const PopupItem& item) {
  return out << item.id << " \"" << item.text << "\"" << (item.checked ? " checked" : "");
}

// Walks the menu by position, because separators have no id of their own to ask for. A separator
// is reduced to an empty text and id 0, so the expected lists can be written down without knowing
// what Windows stores for it.
std::vector<PopupItem> PopupItems(HMENU menu) {
  std::vector<PopupItem> items;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    // The call replaces cch with the length of the text, so the structure is set up anew for each
    // item.
    info.cch = sizeof text;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      items.push_back({"", 0, false});
    } else {
      items.push_back({text, static_cast<int>(info.wID), (info.fState & MFS_CHECKED) != 0});
    }
  }
  return items;
}

// Runs the program in this thread with its file beside it in a scratch folder.
class MainWindowTest : public ::testing::Test {
 protected:
  // Comes after the steps have been queued, because they run inside this call. It returns once the
  // main window has closed, so the lines after it in a test see what the program leaves on disk.
  // Locals that steps capture by reference stay alive for the whole run.
  void RunWith(const std::string& commandLine) {
    ProgramInFolder files(folder.File("quarnel.exe"));
    script.Run([&] { RunProgram(::GetModuleHandleA(nullptr), commandLine, files); });
  }

  // Waits for the main window, remembers it, and checks it.
  void AtStart(std::function<void(HWND)> check) {
    // The check is captured by value, since the step runs long after AtStart has returned. Until
    // this step has run, main is null, so steps that use it have to be queued later.
    script.OnWindow("the main window opens", kCaption, [this, check](HWND window) {
      main = window;
      check(window);
    });
  }
  // Posts a menu command; the next step sees its effect.
  void Choose(int id) {
    script.Then("command " + std::to_string(id), [this, id] {
      // The timer's message is retrieved only when no posted message is waiting, so the command is
      // taken from the queue before the next step runs.
      PostMenuCommand(main, id);
      return true;
    });
  }
  // Runs once and counts as done even if an expectation fails, so the script still reaches Quit.
  // An ASSERT inside leaves only that function, which must return void for it to compile.
  void Check(std::string name, std::function<void()> check) {
    script.Then(std::move(name), [check] {
      check();
      return true;
    });
  }
  // Belongs at the end of a script: without it the program's loop would not end by itself and Run
  // would not return.
  void Quit() { Choose(command::Quit); }

  ScratchFolder folder;
  DialogScript script;
  HWND main = nullptr;
};

TEST_F(MainWindowTest, OpensANamedFileBesideTheProgramAsHexDumpAndSwitchesItsColumnAndUmlauts) {
  ASSERT_TRUE(WriteFileBytes(folder.File(kDumpName), kDumpBytes));
  AtStart([](HWND window) {
    EXPECT_EQ(WindowText(window), kCaption);
    EXPECT_EQ(DialogItemText(window, 1002), kDumpName);
    EXPECT_EQ(DialogItemText(window, 1025), kHexHeader);
    EXPECT_EQ(DialogItemText(window, 1020), kCrcLine);
    // The count includes the blank line and the checksum line: two rows + 1 + 1 = 4.
    EXPECT_EQ(DialogItemText(window, 1031), "4 Zeilen");
    EXPECT_EQ(ListLines(window), kAc1Ascii);
    EXPECT_EQ(SelectedListLine(::GetDlgItem(window, command::ListingList)), 0);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, command::Open));
    // Without a preference file: hex dump, AC1 umlauts, ASCII column, start view HEX, separators on.
    EXPECT_TRUE(Greyed(window, command::HexDump));
    // The view and umlaut pairs mark the current choice by greying it, whereas the start view and
    // the hex column use check marks.
    EXPECT_FALSE(Greyed(window, command::TextView));
    EXPECT_TRUE(Greyed(window, command::Ac1Umlauts));
    EXPECT_FALSE(Greyed(window, command::OemUmlauts));
    EXPECT_TRUE(Checked(window, command::StartViewHex));
    EXPECT_FALSE(Checked(window, command::StartViewText));
    EXPECT_TRUE(Checked(window, command::HexWithAscii));
    EXPECT_FALSE(Checked(window, command::HexWithChecksum));
    EXPECT_TRUE(Checked(window, command::SeparatorsAndBlanks));
  });
  Check("the buttons' pictures and balloon tooltips", [this] {
    for (int id : {command::Quit, command::Print, command::Open, command::Save}) {
      EXPECT_NE(::SendDlgItemMessageA(main, id, BM_GETIMAGE, IMAGE_BITMAP, 0), 0) << id;
    }
    // The tooltip is a top-level window owned by the dialog, not a child of it, so it is looked up
    // among the thread's windows.
    HWND tooltip = FindThreadWindowOfClass(TOOLTIPS_CLASSA);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(::GetWindow(tooltip, GW_OWNER), main);
    EXPECT_EQ(::GetWindowLongA(tooltip, GWL_STYLE) & (TTS_BALLOON | TTS_NOPREFIX), TTS_BALLOON | TTS_NOPREFIX);
    EXPECT_NE(::GetWindowLongA(tooltip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(::SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 4);
    const std::pair<int, std::string> tips[] = {{command::Open, "Datei \366ffnen"},
                                                {command::Save, "Ansicht Speichern als ASCII-Text"},
                                                {command::Print, "Drucken"},
                                                {command::Quit, "Programm beenden"}};
    for (const auto& [id, tip] : tips) {
      char text[80] = {};
      TOOLINFOA tool{};
      // This is the structure's size without the members added later. Version 5 of the common
      // controls rejects the full size and would leave the text empty.
      tool.cbSize = TTTOOLINFOA_V2_SIZE;
      tool.hwnd = main;
      // A tool is identified by the dialog and this id together; here the id is the button's
      // window handle, not its command number.
      tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(main, id));
      tool.lpszText = text;
      ::SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
      EXPECT_EQ(std::string(text), tip) << id;
    }
  });
  Choose(command::HexWithChecksum);
  Check("line checksums", [this] {
    // The checksums fit an exclusive or of the row's bytes: 30h to 3Fh cancel out to 00, and 41h ^
    // 42h ^ 0Ah = 09h. The address takes no part in it.
    EXPECT_EQ(ListLines(main), kAc1Checksum);
    EXPECT_TRUE(Checked(main, command::HexWithChecksum));
    EXPECT_FALSE(Checked(main, command::HexWithAscii));
  });
  Choose(command::HexWithAscii);
  Choose(command::OemUmlauts);
  Check("OEM umlauts", [this] {
    // With OEM umlauts the same rows show ordinary zeros; nothing else in the list changes.
    EXPECT_EQ(ListLines(main), kOemAscii);
    EXPECT_FALSE(Greyed(main, command::Ac1Umlauts));
    EXPECT_TRUE(Greyed(main, command::OemUmlauts));
  });
  // Enter and Esc reach the dialog as IDOK and IDCANCEL and change nothing.
  Choose(command::DialogCancel);
  Choose(command::DialogOk);
  Check("Enter and Esc ignored", [this] {
    EXPECT_TRUE(::IsWindowVisible(main));
    EXPECT_EQ(ListLines(main), kOemAscii);
  });
  Choose(command::Ac1Umlauts);
  Check("AC1 umlauts again", [this] { EXPECT_EQ(ListLines(main), kAc1Ascii); });
  Quit();
  RunWith("quarnel.exe " + std::string(kDumpName));

  const auto ini = ReadFileBytes(folder.File("quarnel.INI"));
  ASSERT_TRUE(ini.has_value()) << "closing writes the preference file beside the program";
  // The default of -1 tells a missing key from a stored 0. UML is 1 because the script switched
  // back to the AC1 umlauts before quitting.
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "MODE", -1, folder.File("quarnel.INI").c_str()), 0);
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "UML", -1, folder.File("quarnel.INI").c_str()), 1);
}

// The popup that TrackPopupMenu shows; the menu loop dispatches the script's ticks.
HMENU ShownPopup() {
  // "#32768" is the system's window class for menus. Null means that the menu is not up yet, and
  // the calling step then returns false to be tried again.
  HWND popup = FindThreadWindowOfClass("#32768");
  if (popup == nullptr || !::IsWindowVisible(popup)) return nullptr;
  return reinterpret_cast<HMENU>(::SendMessageA(popup, MN_GETHMENU, 0, 0));
}

// A right click into the list, as the mouse sends it.
void RightClickList(HWND dialog) {
  // The clicks are posted because the context menu runs its own loop: a sent click would keep the
  // step from returning, and no later step could look at the menu.
  HWND list = ::GetDlgItem(dialog, command::ListingList);
  ::PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
  ::PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
}

// The text of a message box.
std::string MessageText(HWND box) { return DialogItemText(box, 0xFFFF); }

TEST_F(MainWindowTest, ContextMenuOfTheHexDumpSwitchesTheColumnAndSetsTheAddressThroughTheAddressBox) {
  ASSERT_TRUE(WriteFileBytes(folder.File(kDumpName), kDumpBytes));
  AtStart([](HWND) {});
  Check("right click", [this] { RightClickList(main); });
  script.Then("the hex dump's context menu", [] {
    HMENU popup = ShownPopup();
    if (popup == nullptr) return false;
    const std::vector<PopupItem> expected = {{"ASCII", 2001, true},
                                             {"", 0, false},
                                             {"Zeilenpr\374fsumme", 2002, false},
                                             {"", 0, false},
                                             {"Anfangsadresse der Anzeige setzen", 2003, false}};
    // The items are read while the menu is still up. EndMenu then closes it without a choice, and
    // the commands are posted separately afterwards.
    EXPECT_EQ(PopupItems(popup), expected);
    ::EndMenu();
    return true;
  });
  Choose(command::Context2);
  Check("checksums for this run only", [this] {
    EXPECT_EQ(ListLines(main), kAc1Checksum);
    // The context menu changes the list alone; the menu bar keeps its mark on the ASCII column,
    // which is the stored preference.
    EXPECT_TRUE(Checked(main, command::HexWithAscii));
  });
  Choose(command::Context1);
  Choose(command::Context3);
  // One step stores the address box here and later ones use it, also to notice that the box has
  // been destroyed. It is set again for each new box.
  HWND box = nullptr;
  script.OnWindow("the address box opens", "HEX-Anfangsadresse setzen:", [&box](HWND window) {
    box = window;
    HWND field = ::GetDlgItem(window, command::AddressField);
    EXPECT_EQ(WindowText(field), "E000");
    EXPECT_NE(::GetWindowLongA(field, GWL_STYLE) & ES_UPPERCASE, 0);
    EXPECT_EQ(::SendMessageA(field, EM_GETLIMITTEXT, 0, 0), 4);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(::SendMessageA(field, WM_GETFONT, 0, 0)), ::GetStockObject(ANSI_FIXED_FONT));
    EXPECT_EQ(::GetFocus(), field);
    ::SetWindowTextA(field, "G000");
    // "G000" has the right length, so it is the letter G that makes it invalid. The click is
    // posted because the error message opens a loop of its own.
    PostClick(window, command::AddressOk);
  });
  script.OnWindow("an invalid entry is refused", "Fehler", [&box](HWND message) {
    EXPECT_EQ(MessageText(message), "Korrekten HEX-Wert 4-stellig eintragen.");
    // The message belongs to the address box and not to the main window, so the box is blocked
    // until it is answered.
    EXPECT_EQ(::GetWindow(message, GW_OWNER), box);
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
  });
  script.Then("the entry is selected again", [&box] {
    // The answer was only posted, so the message may still be open at this tick.
    if (FindThreadWindow("Fehler") != nullptr) return false;
    HWND field = ::GetDlgItem(box, command::AddressField);
    // The start values are an impossible selection, so a field that leaves them untouched cannot
    // pass. A selection from 0 to 4 covers the whole of "G000".
    DWORD from = 1, to = 0;
    ::SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 4u);
    EXPECT_EQ(::GetFocus(), field);
    ::SetWindowTextA(field, "");
    PostClick(box, command::AddressOk);
    return true;
  });
  Check("an empty entry keeps the box open, typed letters become capitals", [&box] {
    EXPECT_TRUE(::IsWindow(box));
    HWND field = ::GetDlgItem(box, command::AddressField);
    // The letters go in as typed characters, which the edit control turns into capitals itself.
    // The field was emptied before, so the result is "FF" and not an addition to older text.
    for (const char c : std::string("ff")) ::SendMessageA(field, WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_EQ(WindowText(field), "FF");
    PostClick(box, command::AddressOk);
  });
  script.Then("the address 00FFh is taken", [this, &box] {
    if (::IsWindow(box)) return false;
    // Two digits are enough: FF is taken as 00FFh, and the two leading zeros appear slashed.
    EXPECT_EQ(ListLines(main).at(0).substr(0, 6), "\330\330FFh:");
    return true;
  });
  Choose(command::Context3);
  script.OnWindow("the address box for 1000h", "HEX-Anfangsadresse setzen:", [&box](HWND window) {
    box = window;
    ::SetDlgItemTextA(window, command::AddressField, "1000");
    PostClick(window, command::AddressOk);
  });
  script.Then("the address is taken", [this, &box] {
    if (::IsWindow(box)) return false;
    const std::vector<std::string> lines = ListLines(main);
    EXPECT_EQ(lines.at(0).substr(0, 12), "1\330\330\330h: 3\330 31");
    // The \061 is the digit 1, so this row starts at 1010h, sixteen bytes after 1000h.
    EXPECT_EQ(lines.at(1).substr(0, 6), "1\330\061\330h:");
    return true;
  });
  Choose(command::Context3);
  script.OnWindow("the address box again", "HEX-Anfangsadresse setzen:", [&box](HWND window) {
    box = window;
    ::SetDlgItemTextA(window, command::AddressField, "2000");
    PostClick(window, command::AddressCancel);
  });
  script.Then("cancelling changes nothing", [this, &box] {
    if (::IsWindow(box)) return false;
    // The refused 2000h must not show; the first row still has the address set before.
    EXPECT_EQ(ListLines(main).at(0).substr(0, 6), "1\330\330\330h:");
    return true;
  });
  Quit();
  RunWith("quarnel.exe " + std::string(kDumpName));
}

TEST_F(MainWindowTest, TextViewOfTheSampleWithItsColoursContextMenuLineBoxAndInfoBox) {
  ASSERT_TRUE(::CopyFileA(SamplePath("SPIEL_2000_27FF_2000.BIN").c_str(),
                          folder.File("SPIEL_2000_27FF_2000.BIN").c_str(), FALSE));
  // Blue text on a light yellow ground, starting in the text view.
  ASSERT_TRUE(
      WriteFileBytes(folder.File("quarnel.INI"),
                     "[Prefs]\r\nTXT=16711680\r\nHG=12648447\r\nUML=1\r\nART=2\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n"));
  // The line is 76 characters long: the semicolon and 75 dashes.
  const std::string separator = ";" + std::string(75, '-');
  AtStart([&separator](HWND window) {
    EXPECT_EQ(DialogItemText(window, 1008), "Dateityp  : MC-Programm mit Startrahmen");
    EXPECT_EQ(DialogItemText(window, 1025), "Adr.   Code         Mnemo                Kommentar");
    const std::vector<std::string> lines = ListLines(window);
    // Stops this check before the two lines are indexed; an expectation alone would go on into a
    // missing element.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], ";ORG 2\330\330\330h");
    EXPECT_EQ(lines[1], separator);
    // The view at start follows ART=2 in the preference file, which is also the value behind the
    // check mark on the text start view.
    EXPECT_TRUE(Greyed(window, command::TextView));
    EXPECT_FALSE(Greyed(window, command::HexDump));
    EXPECT_TRUE(Checked(window, command::StartViewText));
    EXPECT_FALSE(Checked(window, command::StartViewHex));

    // The test asks for the colours as the list does before it paints. The dialog sets text and
    // background colour in the given device context and returns the brush for the rest, and a
    // memory context lets both be read without drawing.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HWND list = ::GetDlgItem(window, command::ListingList);
    const LRESULT brush =
        ::SendMessageA(window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list));
    EXPECT_NE(brush, 0);
    LOGBRUSH fill{};
    ::GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof fill, &fill);
    // A COLORREF holds blue, green and red from the high byte down: 12648447 is C0FFFFh, full red
    // and green with less blue, a light yellow. 16711680 is FF0000h, pure blue.
    EXPECT_EQ(fill.lbColor, 12648447u);
    EXPECT_EQ(::GetTextColor(dc), 16711680u);
    EXPECT_EQ(::GetBkColor(dc), 12648447u);
    ::DeleteDC(dc);
  });
  Check("right click", [this] { RightClickList(main); });
  script.Then("the reassembly's context menu", [] {
    HMENU popup = ShownPopup();
    if (popup == nullptr) return false;
    // The ids are those of the hex dump's menu with other texts, so what Context1 to Context3 do
    // depends on the view shown.
    const std::vector<PopupItem> expected = {
        {"Trennlinien nach JMP, RET, ...", 2001, true},
        {"keine Trennlinien", 2002, false},
        {"", 0, false},
        {"Anfangsadresse f\374r Reassemblieren setzen (nicht bei z80)", 2003, false},
        {"", 0, false},
        {"Zeile anzeigen", 2004, false}};
    EXPECT_EQ(PopupItems(popup), expected);
    ::EndMenu();
    return true;
  });
  Choose(command::Context4);
  script.OnWindow("the selected line in a box", "Test", [this](HWND message) {
    // The first line is still the selected one after the right click and the closed menu.
    EXPECT_EQ(MessageText(message), ";ORG 2\330\330\330h");
    EXPECT_EQ(::GetWindow(message, GW_OWNER), main);
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
  });
  Choose(command::Info);
  script.OnWindow("the info box", "Info & Kurzhilfe", [this](HWND message) {
    const std::string text = MessageText(message);
    // rfind with position 0 looks at the start alone, so this demands that the text begins with
    // the sentence.
    EXPECT_EQ(text.rfind("Folgende Dateitypen werden momentan erkannt:", 0), 0u) << text;
    EXPECT_NE(text.find(kCaption), std::string::npos);
    EXPECT_EQ(::GetWindow(message, GW_OWNER), main);
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
  });
  script.Then("the first line selected after the boxes", [this] {
    if (FindThreadWindow("Info & Kurzhilfe") != nullptr) return false;
    EXPECT_EQ(SelectedListLine(::GetDlgItem(main, command::ListingList)), 0);
    return true;
  });
  Choose(command::SeparatorsAndBlanks);
  Check("separators off", [this] { EXPECT_FALSE(Checked(main, command::SeparatorsAndBlanks)); });
  Choose(command::HexDump);
  Check("the hex dump", [this] {
    EXPECT_TRUE(Greyed(main, command::HexDump));
    EXPECT_EQ(DialogItemText(main, 1025), kHexHeader);
    EXPECT_EQ(ListLines(main).at(0).substr(0, 6), "2\330\330\330h:");
  });
  Quit();
  RunWith("quarnel.exe SPIEL_2000_27FF_2000.BIN");

  const std::string ini = folder.File("quarnel.INI");
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "TXT", -1, ini.c_str()), 16711680);
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "HG", -1, ini.c_str()), 12648447);
  // Switching to the hex dump during the run does not change the stored start view.
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "ART", -1, ini.c_str()), 2);
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "TRENN", -1, ini.c_str()), 0);
  // The single menu command has cleared both TRENN and LEER, which were 1 in the file written
  // above.
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "LEER", -1, ini.c_str()), 0);
}

TEST_F(MainWindowTest, FillsTheListWithEveryLineOfAFullSizeFile) {
  std::string bytes(65536, '\0');
  // The cast keeps the low byte. As 7 is odd, each stretch of 256 bytes contains all 256 values.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(WriteFileBytes(folder.File("BIG.BIN"), bytes));
  AtStart([](HWND window) {
    HWND list = ::GetDlgItem(window, command::ListingList);
    // 65536 / 16 = 4096 rows, plus the blank line and the checksum line. The last row has index
    // 4095 and starts at 4095 * 16 = FFF0h, as the name gives no other start address.
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 4098);
    EXPECT_EQ(DialogItemText(window, 1031), "4098 Zeilen");
    EXPECT_EQ(ListBoxLine(list, 4095).substr(0, 6), "FFF\330h:");
  });
  Quit();
  RunWith("quarnel.exe BIG.BIN");
}

// The name field of the explorer-style file dialogs (a combo box, cmb13).
constexpr int kFileNameField = 0x47C;

// Enters the path and presses the default button. A full path makes the outcome independent of the
// folder the dialog shows. The click is posted, so the step returns before the program goes on to
// its next box.
void ChooseInFileDialog(HWND dialog, const std::string& path) {
  ::SetDlgItemTextA(dialog, kFileNameField, path.c_str());
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

constexpr char kOpenTitle[] = "Zu betrachtende Datei ausw\344hlen:";

TEST_F(MainWindowTest, SavesTheListingThroughTheSaveDialogTrimmedWithCrLf) {
  ASSERT_TRUE(WriteFileBytes(folder.File(kDumpName), kDumpBytes));
  const std::string target = folder.File("saved dump.txt");
  AtStart([](HWND) {});
  Choose(command::Save);
  script.OnWindow("the save dialog", "Speichern als ASCII-Text", [&target](HWND dialog) {
    // The suggestion is the shown file's name with its extension replaced.
    EXPECT_EQ(DialogItemText(dialog, kFileNameField), "DATA_1800_1812_1800.TXT");
    ChooseInFileDialog(dialog, target);
  });
  script.OnWindow("the saved path is confirmed", "Listing wurde als ASCII-Text gespeichert",
                  [this, &target](HWND message) {
                    EXPECT_EQ(MessageText(message), target);
                    EXPECT_EQ(::GetWindow(message, GW_OWNER), main);
                    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
                  });
  Choose(command::Save);
  script.OnWindow("the save dialog again", "Speichern als ASCII-Text",
                  [&target](HWND dialog) { ChooseInFileDialog(dialog, target); });
  script.OnWindow("the overwrite question", "Fehler!", [this](HWND message) {
    // The target exists from the first save, so the question has to come before anything is
    // written.
    EXPECT_EQ(MessageText(message), "Datei schon vorhanden, \374berschreiben?");
    EXPECT_EQ(::GetWindow(message, GW_OWNER), main);
    ::PostMessageA(message, WM_COMMAND, IDNO, 0);
  });
  // Waiting here keeps the quit command from being posted while the question is still open.
  script.Then("answering No writes nothing", [] { return FindThreadWindow("Fehler!") == nullptr; });
  Quit();
  RunWith("quarnel.exe " + std::string(kDumpName));

  // The blank line is a single space in the list and is trimmed to nothing, hence two line ends in
  // a row. The last line is ended as well, and the slashed zeros are saved as shown.
  EXPECT_EQ(ReadFileBytes(target), kAc1Ascii[0] + "\r\n" + kAc1Ascii[1] + "\r\n\r\n" + kCrcLine + "\r\n");
}

// Answered Yes at the overwrite question, the shown file would be replaced by its own listing.
TEST_F(MainWindowTest, SavingOverTheShownFileIsRefusedWithTheBoxAsItIs) {
  const std::string shown = folder.File(kDumpName);
  ASSERT_TRUE(WriteFileBytes(shown, kDumpBytes));
  AtStart([](HWND) {});
  Choose(command::Save);
  script.OnWindow("the save dialog", "Speichern als ASCII-Text",
                  [&shown](HWND dialog) { ChooseInFileDialog(dialog, shown); });
  script.OnWindow("the overwrite question", "Fehler!",
                  [](HWND message) { ::PostMessageA(message, WM_COMMAND, IDYES, 0); });
  script.Then("the refusal, without a second line", [] {
    const HWND message = FindThreadWindow("Fehler!");
    // The question and the refusal have the same caption, so only the text tells them apart. While
    // the question is still closing, the step returns false and tries again.
    if (message == nullptr || MessageText(message) != "Dateierzeugung schlug fehl") return false;
    EXPECT_EQ(::GetWindow(message, GW_OWNER), nullptr);
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
    return true;
  });
  script.Then("the box has closed", [] { return FindThreadWindow("Fehler!") == nullptr; });
  Quit();
  RunWith("quarnel.exe " + std::string(kDumpName));
  // Read after the program has ended, when the file is no longer held.
  EXPECT_EQ(ReadFileBytes(shown), kDumpBytes);
}

TEST_F(MainWindowTest, OpensAnotherFileAndACancelledOpenLeavesAnEmptyWindow) {
  ASSERT_TRUE(WriteFileBytes(folder.File(kDumpName), kDumpBytes));
  const std::string sample = SamplePath("SPIEL_2000_27FF_2000.BIN");
  AtStart([](HWND) {});
  Choose(command::Open);
  script.OnWindow("the open dialog", kOpenTitle, [this, &sample](HWND dialog) {
    EXPECT_EQ(DialogItemText(main, 1002), kNoFileLoaded) << "the shown file is closed before the dialog opens";
    EXPECT_EQ(::SendDlgItemMessageA(main, command::ListingList, LB_GETCOUNT, 0, 0), 0) << "and its listing gone";
    EXPECT_EQ(DialogItemText(dialog, kFileNameField), "");
    ChooseInFileDialog(dialog, sample);
  });
  script.Then("the chosen file is shown", [this] {
    if (FindThreadWindow(kOpenTitle) != nullptr) return false;
    EXPECT_EQ(DialogItemText(main, 1002), "SPIEL_2000_27FF_2000.BIN");
    EXPECT_EQ(DialogItemText(main, 1008), "Dateityp  : MC-Programm mit Startrahmen");
    // The new file starts at 2000h, taken from its name; the address of the file shown before does
    // not carry over.
    EXPECT_EQ(ListLines(main).at(0).substr(0, 6), "2\330\330\330h:");
    return true;
  });
  Choose(command::Open);
  script.OnWindow("the open dialog again", kOpenTitle,
                  [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
  script.Then("no file", [this] {
    if (FindThreadWindow(kOpenTitle) != nullptr) return false;
    EXPECT_EQ(DialogItemText(main, 1002), kNoFileLoaded);
    EXPECT_EQ(::SendDlgItemMessageA(main, command::ListingList, LB_GETCOUNT, 0, 0), 0);
    // With no file there is no current choice to mark, so both halves of each pair are greyed.
    for (int id : {command::HexDump, command::TextView, command::Ac1Umlauts, command::OemUmlauts}) {
      EXPECT_TRUE(Greyed(main, id)) << id;
    }
    return true;
  });
  Quit();
  RunWith("quarnel.exe " + std::string(kDumpName));
}

TEST_F(MainWindowTest, WithoutAnArgumentAsksForAFileAndOpensEmptyWhenCancelled) {
  // Queued before AtStart because steps run strictly in order and this dialog comes first.
  script.OnWindow("the open dialog at start-up", kOpenTitle, [](HWND dialog) {
    EXPECT_EQ(FindThreadWindow(kCaption), nullptr) << "start-up asks before the main window opens";
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  AtStart([](HWND window) {
    EXPECT_EQ(DialogItemText(window, 1002), kNoFileLoaded);
    for (int id : {command::HexDump, command::TextView, command::Ac1Umlauts, command::OemUmlauts}) {
      EXPECT_TRUE(Greyed(window, id)) << id;
    }
    EXPECT_FALSE(Greyed(window, command::Info));
  });
  Choose(command::Print);
  script.OnWindow("nothing to print", "Fehler!", [this](HWND message) {
    EXPECT_EQ(MessageText(message), "Nichts da zum Drucken :-)");
    EXPECT_EQ(::GetWindow(message, GW_OWNER), main);
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
  });
  // The next message has the same caption. Without this wait its step could find the first box
  // again and compare the wrong text.
  script.Then("the box has closed", [] { return FindThreadWindow("Fehler!") == nullptr; });
  Choose(command::Save);
  script.OnWindow("nothing to save", "Fehler!", [](HWND message) {
    EXPECT_EQ(MessageText(message), "Nichts da zum Sichern :-)");
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
  });
  script.Then("the second box has closed", [] { return FindThreadWindow("Fehler!") == nullptr; });
  Quit();
  // Blanks after the program's name do not count as an argument.
  RunWith("quarnel.exe   ");
}

TEST_F(MainWindowTest, AFileThatCannotBeOpenedIsReportedWithoutOwner) {
  script.OnWindow("the load failure", "Fehler!", [](HWND message) {
    EXPECT_EQ(MessageText(message), "Datei\366ffnen fehlgeschlagen!");
    // The failure is reported before the main window exists, so there is no window to own the box;
    // that is also why this step precedes AtStart.
    EXPECT_EQ(::GetWindow(message, GW_OWNER), nullptr);
    ::PostMessageA(message, WM_COMMAND, IDOK, 0);
  });
  AtStart([](HWND window) {
    EXPECT_EQ(DialogItemText(window, 1002), "MISSING.BIN") << "the field keeps the bare name";
    // The name stays although nothing was loaded, unlike after a cancelled open dialog, which
    // shows the text for no file.
    EXPECT_EQ(::SendDlgItemMessageA(window, command::ListingList, LB_GETCOUNT, 0, 0), 0);
  });
  Quit();
  RunWith("quarnel.exe MISSING.BIN");
}

// A dialog of this thread that is not the main window: the system's printer
// dialog, or on a system without printers the notice that there are none.
struct OtherDialog {
  HWND main;
  HWND found = nullptr;
};
// Returning FALSE ends the enumeration at the first match, and TRUE goes on. "#32770" is the
// system's dialog class, which message boxes use too, so an error or question box is found as well
// as the printer dialog.
BOOL CALLBACK FindOtherDialog(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<OtherDialog*>(lParam);
  char name[16] = {};
  ::GetClassNameA(window, name, sizeof name);
  if (window == search->main || !::IsWindowVisible(window) || std::string(name) != "#32770") return TRUE;
  search->found = window;
  return FALSE;
}

TEST_F(MainWindowTest, PrintOpensThePrinterDialogAndCancellingItPrintsNothing) {
  ASSERT_TRUE(WriteFileBytes(folder.File(kDumpName), kDumpBytes));
  AtStart([](HWND) {});
  Choose(command::Print);
  script.Then("the printer dialog", [this] {
    // Searching by class avoids relying on a caption, which differs between the printer dialog and
    // the notice about missing printers.
    OtherDialog search{main};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindOtherDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return false;
    EXPECT_NE(WindowText(search.found), "Drucken?") << "the page question comes only after a printer is chosen";
    ::PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  });
  // That nothing appears cannot be waited for, so the step keeps looking: it returns false for ten
  // ticks and is done at the eleventh. The counter lives outside because the step is called anew
  // at each tick.
  int ticks = 0;
  script.Then("no question and no error after cancelling", [this, &ticks] {
    OtherDialog search{main};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindOtherDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      // An unexpected box is recorded as a failure and then cancelled, so the script can still go
      // on to Quit.
      ADD_FAILURE() << "a box \"" << WindowText(search.found) << "\" after the cancelled printer dialog";
      ::PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return ++ticks > 10;
  });
  Quit();
  RunWith("quarnel.exe " + std::string(kDumpName));
}

}  // namespace
}  // namespace quarnel::win32::testing

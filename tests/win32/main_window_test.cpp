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

constexpr char kCaption[] = "Quarnel Vers. 1.4c";

// Nineteen bytes 30h to 3Fh, 41h, 42h, 0Ah; the name gives the start address 1800h.
constexpr char kDumpName[] = "DATA_1800_1812_1800.BIN";
const std::string kDumpBytes = "0123456789:;<=>?AB\n";

const std::string kHexHeader = "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F";
const std::string kCrcLine =
    "Pr\xFC"
    "fsumme : CRC (SDLC) = 057B";
const std::string kGap40(40, ' ');
// AC1 umlauts, ASCII column: every 0 among the digits and the characters is a slashed zero.
const std::vector<std::string> kAc1Ascii = {
    "18\xD8\xD8h: 3\xD8 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | \xD8"
    "123456789:;<=>?",
    "181\xD8h: 41 42 \xD8"
    "A " +
        kGap40 + "| AB.",
    " ", kCrcLine};
// AC1 umlauts, line checksums.
const std::vector<std::string> kAc1Checksum = {
    "18\xD8\xD8h: 3\xD8 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F        * \xD8\xD8 *",
    "181\xD8h: 41 42 \xD8"
    "A " +
        kGap40 +
        "       * \xD8"
        "9 *",
    " ", kCrcLine};
// OEM umlauts, ASCII column.
const std::vector<std::string> kOemAscii = {
    "1800h: 30 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | 0123456789:;<=>?", "1810h: 41 42 0A " + kGap40 + "| AB.",
    " ", kCrcLine};

std::vector<std::string> ListLines(HWND dialog) {
  HWND list = ::GetDlgItem(dialog, command::ListingList);
  std::vector<std::string> lines;
  const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) lines.push_back(ListBoxLine(list, i));
  return lines;
}

bool Greyed(HWND dialog, int id) { return (::GetMenuState(::GetMenu(dialog), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
bool Checked(HWND dialog, int id) { return (::GetMenuState(::GetMenu(dialog), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

struct PopupItem {
  std::string text;  // empty for a separator
  int id;
  bool checked;
  bool operator==(const PopupItem&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PopupItem& item) {
  return out << item.id << " \"" << item.text << "\"" << (item.checked ? " checked" : "");
}

std::vector<PopupItem> PopupItems(HMENU menu) {
  std::vector<PopupItem> items;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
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
  void RunWith(const std::string& commandLine) {
    ProgramInFolder files(folder.File("quarnel.exe"));
    script.Run([&] { RunProgram(::GetModuleHandleA(nullptr), commandLine, files); });
  }

  // Waits for the main window, remembers it, and checks it.
  void AtStart(std::function<void(HWND)> check) {
    script.OnWindow("the main window opens", kCaption, [this, check](HWND window) {
      main = window;
      check(window);
    });
  }
  // Posts a menu command; the next step sees its effect.
  void Choose(int id) {
    script.Then("command " + std::to_string(id), [this, id] {
      PostMenuCommand(main, id);
      return true;
    });
  }
  void Check(std::string name, std::function<void()> check) {
    script.Then(std::move(name), [check] {
      check();
      return true;
    });
  }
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
    EXPECT_EQ(DialogItemText(window, 1031), "4 Zeilen");
    EXPECT_EQ(ListLines(window), kAc1Ascii);
    EXPECT_EQ(SelectedListLine(::GetDlgItem(window, command::ListingList)), 0);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, command::Open));
    // Without a preference file: hex dump, AC1 umlauts, ASCII column, start view HEX, separators on.
    EXPECT_TRUE(Greyed(window, command::HexDump));
    EXPECT_FALSE(Greyed(window, command::TextView));
    EXPECT_TRUE(Greyed(window, command::Ac1Umlauts));
    EXPECT_FALSE(Greyed(window, command::OemUmlauts));
    EXPECT_TRUE(Checked(window, command::StartViewHex));
    EXPECT_FALSE(Checked(window, command::StartViewText));
    EXPECT_TRUE(Checked(window, command::HexWithAscii));
    EXPECT_FALSE(Checked(window, command::HexWithChecksum));
    EXPECT_TRUE(Checked(window, command::SeparatorsAndBlanks));
  });
  Choose(command::HexWithChecksum);
  Check("line checksums", [this] {
    EXPECT_EQ(ListLines(main), kAc1Checksum);
    EXPECT_TRUE(Checked(main, command::HexWithChecksum));
    EXPECT_FALSE(Checked(main, command::HexWithAscii));
  });
  Choose(command::HexWithAscii);
  Choose(command::OemUmlauts);
  Check("OEM umlauts", [this] {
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
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "MODE", -1, folder.File("quarnel.INI").c_str()), 0);
  EXPECT_EQ(::GetPrivateProfileIntA("Prefs", "UML", -1, folder.File("quarnel.INI").c_str()), 1);
}

}  // namespace
}  // namespace quarnel::win32::testing

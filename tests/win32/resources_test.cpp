// The resources as the program's module holds them: the two dialog
// templates control by control, menu 200 item by item, the four pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32/windows_api.h"

namespace quarnel::win32 {
namespace {

// Reads a dialog template (the DIALOG form) from the module's resources.
class TemplateReader {
 public:
  // A null module means the running executable, so the resources have to be linked into the test
  // program itself. If the template is missing, the position stays null, and callers must ask
  // Found before reading anything.
  explicit TemplateReader(const char* name) {
    HRSRC found = ::FindResourceA(nullptr, name, MAKEINTRESOURCEA(5));  // RT_DIALOG
    if (found == nullptr) return;
    // Resource data stays mapped as long as the module is loaded, so nothing is freed here.
    at_ = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(nullptr, found)));
    start_ = at_;
  }
  bool Found() const { return at_ != nullptr; }
  // Copies the bytes because a field after a text of odd length may not lie on a four-byte
  // boundary. There is no check for the end of the resource, so the reads must follow the
  // template's layout exactly.
  std::uint32_t Dword() {
    std::uint32_t value;
    std::memcpy(&value, at_, 4);
    at_ += 4;
    return value;
  }
  std::uint16_t Word() {
    std::uint16_t value;
    std::memcpy(&value, at_, 2);
    at_ += 2;
    return value;
  }
  // A text, or "#n" for an ordinal.
  std::string TextOrOrdinal() {
    // The word 0xFFFF announces an ordinal in the next word. Anything else is a zero-terminated
    // text of 16-bit units, so a lone zero word, as for a dialog without a menu, reads as empty.
    if (std::memcmp(at_, "\377\377", 2) == 0) {
      at_ += 2;
      return "#" + std::to_string(Word());
    }
    std::string text;
    // Keeps the low byte of each unit, which is enough for characters up to 255.
    for (std::uint16_t c = Word(); c != 0; c = Word()) text.push_back(static_cast<char>(c));
    return text;
  }
  // Rounds the offset from the template's start up to a multiple of four: 30 becomes 32, and 32
  // stays 32.
  void AlignToDword() { at_ = start_ + ((at_ - start_ + 3) & ~3); }

 private:
  const std::uint8_t* at_ = nullptr;
  const std::uint8_t* start_ = nullptr;
};

struct Control {
  int id;
  std::string windowClass;  // "BUTTON" button, "EDIT" edit, "STATIC" static, "LISTBOX" list box
  std::string text;         // "#n": the picture n
  int x, y, w, h;
  DWORD style;  // without WS_CHILD | WS_VISIBLE
  // Compares every field, so two lists of controls are equal only with the same controls in the
  // same order.
  bool operator==(const Control&) const = default;
};
// Lets a failed comparison print readable controls. The stream is set back to decimal so that the
// numbers of the next control are not printed in hex.
std::ostream& operator<<(std::ostream& out, const Control& c) {
  return out << c.id << " " << c.windowClass << " \"" << c.text << "\" " << c.x << "," << c.y << " " << c.w << "x"
             << c.h << " style " << std::hex << c.style << std::dec;
}

struct Dialog {
  DWORD style = 0;
  int w = 0, h = 0;
  std::string caption, font;
  int points = 0;
  std::vector<Control> controls;
};

// Walks the template strictly in its stored order, reading even the fields it drops, because each
// read moves the position for the next. A missing template gives an empty Dialog, whose zero size
// then fails the tests.
Dialog ReadDialog(const char* name) {
  Dialog dialog;
  TemplateReader in(name);
  if (!in.Found()) return dialog;
  dialog.style = in.Dword();
  in.Dword();  // extended style
  const int count = in.Word();
  // The dialog's x and y, which are not kept.
  in.Word();
  in.Word();
  dialog.w = static_cast<std::int16_t>(in.Word());
  dialog.h = static_cast<std::int16_t>(in.Word());
  in.TextOrOrdinal();  // menu
  in.TextOrOrdinal();  // class
  dialog.caption = in.TextOrOrdinal();
  // The point size and font name are stored only when this style is set; reading them without it
  // would shift everything that follows.
  if (dialog.style & DS_SETFONT) {
    dialog.points = in.Word();
    dialog.font = in.TextOrOrdinal();
  }
  for (int i = 0; i < count; ++i) {
    // Each control's record starts on a four-byte boundary, while the texts before it can end on
    // any two-byte one.
    in.AlignToDword();
    Control c{};
    // Drops the two styles that controls commonly share, so the expected lists name only what
    // distinguishes each one.
    c.style = in.Dword() & ~(WS_CHILD | WS_VISIBLE);
    in.Dword();
    c.x = static_cast<std::int16_t>(in.Word());
    c.y = static_cast<std::int16_t>(in.Word());
    c.w = static_cast<std::int16_t>(in.Word());
    c.h = static_cast<std::int16_t>(in.Word());
    c.id = in.Word();
    c.windowClass = in.TextOrOrdinal();
    c.text = in.TextOrOrdinal();
    // Only the length word is read, so the loop relies on controls that carry no creation data.
    in.Word();  // creation data
    dialog.controls.push_back(c);
  }
  return dialog;
}

constexpr DWORD kNoFrameButtons = WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

TEST(Resources, ViewerTemplateIsAFixedCentredDialogInCourierWithItsTenControls) {
  const Dialog viewer = ReadDialog("VIEWER");
  EXPECT_EQ(viewer.w, 340);
  EXPECT_EQ(viewer.h, 300);
  EXPECT_EQ(viewer.caption, "Quarnel");
  EXPECT_EQ(viewer.font, "COURIER");
  EXPECT_EQ(viewer.points, 10);
  // WS_CAPTION consists of two bits, so the masked style is compared with the whole mask; a test
  // for non-zero would accept just one of them.
  EXPECT_EQ(viewer.style & (DS_CENTER | WS_CAPTION | WS_POPUP), static_cast<DWORD>(DS_CENTER | WS_CAPTION | WS_POPUP));
  EXPECT_EQ(viewer.style & kNoFrameButtons, 0u);

  constexpr DWORD kBitmapButton = BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP;
  constexpr DWORD kList = LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS | LBS_DISABLENOSCROLL | WS_VSCROLL | WS_BORDER;
  // The order counts as well, since Windows takes the tab order from the order of the controls in
  // the template. The "#665" to "#668" texts are the bitmap IDs that the picture test below loads.
  const std::vector<Control> expected = {
      {1025, "STATIC", " ", 6, 20, 320, 10, SS_LEFT},          //
      {1004, "BUTTON", "#667", 5, 2, 15, 18, kBitmapButton},   //
      {1007, "BUTTON", "#668", 20, 2, 15, 18, kBitmapButton},  //
      {1003, "BUTTON", "#666", 35, 2, 15, 18, kBitmapButton},  //
      {1000, "BUTTON", "#665", 50, 2, 15, 18, kBitmapButton},  //
      {1001, "LISTBOX", "", 4, 30, 330, 220, kList},           //
      {1008, "STATIC", " ", 5, 250, 330, 12, SS_LEFT},         //
      {1020, "STATIC", " ", 5, 260, 330, 12, SS_LEFT},         //
      {1002, "STATIC", " ", 5, 272, 280, 12, SS_LEFT | WS_BORDER},
      {1031, "STATIC", " ", 285, 272, 50, 12, SS_LEFT | WS_BORDER},
  };
  EXPECT_EQ(viewer.controls, expected);
}

TEST(Resources, InputBoxTemplateHoldsTheFieldAndItsTwoButtons) {
  const Dialog box = ReadDialog("INPUTBOX");
  EXPECT_EQ(box.w, 110);
  EXPECT_EQ(box.h, 40);
  EXPECT_EQ(box.caption, "Eingabe:");
  EXPECT_EQ(box.font, "MS Sans Serif");
  EXPECT_EQ(box.points, 10);
  EXPECT_EQ(box.style & (DS_CENTER | WS_CAPTION), static_cast<DWORD>(DS_CENTER | WS_CAPTION));
  EXPECT_EQ(box.style & (WS_SYSMENU | WS_THICKFRAME), 0u);
  // BS_DEFPUSHBUTTON makes 1030 the button that Enter presses while the edit field has the focus.
  const std::vector<Control> expected = {
      {1040, "EDIT", "", 5, 5, 100, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
      {1030, "BUTTON", "&OK", 5, 25, 50, 13, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {1000, "BUTTON", "&abbrechen", 55, 25, 50, 13, BS_PUSHBUTTON | WS_TABSTOP},
  };
  EXPECT_EQ(box.controls, expected);
}

// One row per menu item, depth first: its level, its ID (0 for separators and
// drop-downs) and its text ("|" for a separator, "> " before a drop-down).
void ListMenu(HMENU menu, int level, std::vector<std::string>& rows) {
  // GetMenuItemCount gives -1 on failure, and the loop then adds no rows.
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    // Built anew for each item, because GetMenuItemInfo replaces cch, the buffer size going in,
    // with the length of the text it found.
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    // Two blanks per level, so an item two drop-downs deep starts with four, as in "    998
    // Startansicht HEX".
    const std::string indent(static_cast<std::size_t>(2 * level), ' ');
    if (info.fType & MFT_SEPARATOR) {
      rows.push_back(indent + "|");
    } else if (info.hSubMenu != nullptr) {
      rows.push_back(indent + "> " + text);
      // The drop-down's own row is added before its items, which gives the depth-first order.
      ListMenu(info.hSubMenu, level + 1, rows);
    } else {
      rows.push_back(indent + std::to_string(info.wID) + " " + text);
    }
  }
}

TEST(Resources, Menu200HoldsEveryItemIdAndSeparatorInOrder) {
  // The menu belongs to no window, so the test destroys it itself; the rows are copies and remain
  // usable afterwards.
  HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(200));
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> rows;
  ListMenu(menu, 0, rows);
  ::DestroyMenu(menu);
  const std::vector<std::string> expected = {
      "> &Datei",
      "  999 &Info",
      "  |",
      "  > &Voreinstellungen",
      "    998 Startansicht HEX",
      "    997 Startansicht Text",
      "    |",
      "    995 HEX-Ansicht mit ASCII",
      "    994 HEX-Ansicht mit Zeilenpr\374fsumme",
      "    |",
      "    996 Trennlinien+Leerzeichen",
      "  |",
      "  1000 B&eenden",
      "|",
      "1011 HEX-Dump",
      "1012 Textansicht",
      "|",
      "1005 AC1-Umlaute",
      "1006 OEM-Umlaute",
      "|",
  };
  EXPECT_EQ(rows, expected);
}

// How many pixels of the picture have the colour.
int CountColour(HBITMAP picture, COLORREF colour) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  // The old bitmap is kept to be selected back before the context goes, since the caller cannot
  // delete a picture that is still selected.
  HGDIOBJ before = ::SelectObject(dc, picture);
  int count = 0;
  for (int y = 0; y < 25; ++y) {
    // GetPixel gives CLR_INVALID outside the bitmap, which matches none of the colours asked for,
    // so a smaller picture only lowers the count.
    for (int x = 0; x < 25; ++x) count += ::GetPixel(dc, x, y) == colour ? 1 : 0;
  }
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  return count;
}

TEST(Resources, PicturesAre25PixelsSquareOnLightGreyWithTheirColours) {
  struct Picture {
    int id;
    COLORREF mainColour;  // the colour that makes it what it is
  };
  // The printer's grey, 0xA0, differs from the ground's 0xC0, so the two counts below never share
  // a pixel.
  const Picture pictures[] = {
      {665, RGB(0xD0, 0x00, 0x00)},  // the red door
      {666, RGB(0xA0, 0xA0, 0xA0)},  // the grey printer
      {667, RGB(0xFF, 0xFF, 0x00)},  // the yellow folder
      {668, RGB(0x00, 0x00, 0xC0)},  // the blue diskette
  };
  for (const Picture& p : pictures) {
    HBITMAP picture = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(p.id));
    ASSERT_NE(picture, nullptr) << p.id;
    BITMAP info{};
    ::GetObjectA(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 25) << p.id;
    EXPECT_EQ(info.bmHeight, 25) << p.id;
    // Of the 625 pixels, more than 100 must be ground and more than 40 the main colour; these
    // minimums leave room for outlines and small changes to the drawing.
    EXPECT_GT(CountColour(picture, RGB(0xC0, 0xC0, 0xC0)), 100) << p.id << ": the light grey ground";
    EXPECT_GT(CountColour(picture, p.mainColour), 40) << p.id;
    ::DeleteObject(picture);
  }
}

}  // namespace
}  // namespace quarnel::win32

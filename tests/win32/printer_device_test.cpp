// The GDI side of printing, drawn on a memory bitmap in the place of a
// printer's page: the page set-up, text by its bottom edge, the rule, the font.
#include <gtest/gtest.h>

#include "win32/win32_printer.h"

namespace quarnel::win32 {
namespace {

// Draws through a Win32PrinterDevice on a white 200 by 200 memory bitmap and then reads the result
// back from the device context. The fixture prepares the surface for each test. One test looks for
// ink with GetPixel and asks the context for its alignment, mapping mode and font, while the other
// only releases the device. Release comes last in the drawing test because all the other checks
// still need the context.
constexpr int kSide = 200;
constexpr COLORREF kWhite = RGB(255, 255, 255);

class PrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    // Made from the screen's context, since a new memory context holds a one-pixel monochrome
    // bitmap and would yield a monochrome surface.
    bitmap = ::CreateCompatibleBitmap(screen, kSide, kSide);
    ::ReleaseDC(nullptr, screen);
    before = ::SelectObject(dc, bitmap);
    // A new bitmap's contents are undefined, and InkRows takes every pixel that is not white for
    // ink.
    RECT all{0, 0, kSide, kSide};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  }
  void TearDown() override { ::DeleteObject(bitmap); }

  // The rows that hold ink between the columns.
  std::pair<int, int> InkRows(int left, int right) {
    // Stays -1 when no row holds ink, so the caller's lower limits fail on a blank page.
    int top = -1, bottom = -1;
    for (int y = 0; y < kSide; ++y) {
      for (int x = left; x < right; ++x) {
        if (::GetPixel(dc, x, y) != kWhite) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
      }
    }
    return {top, bottom};
  }

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ before = nullptr;
};

TEST_F(PrinterDeviceTest, TextStandsOnItsPositionAndTheRuleRunsAlongIt) {
  Win32PrinterDevice device(dc);
  FontRequest font;
  font.face = "Courier New";
  // A negative height asks for the character height without the internal leading; a positive one
  // would mean the whole cell.
  font.height = -20;
  font.weight = 700;
  device.CreateFont(font);
  device.SetUpPage();
  device.TextOut(10, 100, "XXXX");
  device.MoveTo(100, 150);
  device.LineTo(190, 150);

  // Four letters of about 12 units each end near 58, and the rule starts at 100, so these columns
  // hold text only.
  const auto [top, bottom] = InkRows(10, 60);
  EXPECT_GE(top, 70) << "the text's bottom edge is at the position, so the text is above it";
  EXPECT_LE(bottom, 100);
  // An X has no descender, so its ink stops a few rows above the cell's bottom edge at 100.
  EXPECT_GE(bottom, 90);
  EXPECT_NE(::GetPixel(dc, 150, 150), kWhite) << "the rule";
  EXPECT_EQ(::GetPixel(dc, 150, 151), kWhite);
  EXPECT_EQ(::GetPixel(dc, 150, 149), kWhite);
  EXPECT_EQ(::GetTextAlign(dc) & TA_BOTTOM, static_cast<UINT>(TA_BOTTOM));
  EXPECT_EQ(::GetMapMode(dc), MM_ISOTROPIC);

  LOGFONTA selected{};
  ::GetObjectA(::GetCurrentObject(dc, OBJ_FONT), sizeof selected, &selected);
  EXPECT_STREQ(selected.lfFaceName, "Courier New");
  EXPECT_EQ(selected.lfHeight, -20);
  EXPECT_EQ(selected.lfWeight, 700);
  EXPECT_EQ(selected.lfCharSet, 0);

  EXPECT_TRUE(device.Release());
}

TEST_F(PrinterDeviceTest, ReleasingTwiceReleasesOnce) {
  Win32PrinterDevice device(dc);
  EXPECT_TRUE(device.Release());
  // A repeated release must report success too, so a caller who releases again sees no error.
  EXPECT_TRUE(device.Release());
}

}  // namespace
}  // namespace quarnel::win32

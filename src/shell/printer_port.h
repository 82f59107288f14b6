// What printing needs from the platform: the printer dialog and a device to
// draw on. The page layout is shell code; the front ends only draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quarnel {

// What the printer dialog is asked for. It always hands back the chosen
// printer's device.
struct PrintDialogRequest {
  bool setupForm = false;         // the printer setup form of the dialog
  bool pageRangeAllowed = false;  // the user may print a range of pages
  bool selectionAllowed = false;  // the user may print only the selected lines
  bool pageRangeChosen = false;   // the page-range choice starts chosen, as fromPage to toPage
  std::uint16_t fromPage = 1;
  std::uint16_t toPage = 1;
  std::uint16_t minPage = 0;
  std::uint16_t maxPage = 0xFFFF;
  std::uint16_t copies = 1;
  bool operator==(const PrintDialogRequest&) const = default;
};

// A LOGFONT request; everything not named is 0.
struct FontRequest {
  std::string face;
  std::int32_t height = 0;  // negative: character height in pixels
  std::int32_t width = 0;
  std::int32_t weight = 0;  // 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = 0;
  bool operator==(const FontRequest&) const = default;
};

// A printer's device context for one print command. Positions are device
// pixels of the printable area, origin at its top left; a text position is the
// bottom edge of the text.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual int Width() = 0;           // HORZRES
  virtual int Height() = 0;          // VERTRES
  virtual int PixelsPerInchY() = 0;  // LOGPIXELSY
  virtual void CreateFont(const FontRequest& font) = 0;
  virtual void SelectFont() = 0;
  virtual int StartDocument(std::string_view name) = 0;  // > 0 on success
  virtual int StartPage() = 0;
  // Font selected, one logical unit per device pixel, origin at the top left,
  // text placed by its bottom edge.
  virtual void SetUpPage() = 0;
  virtual void TextOut(int x, int y, std::string_view text) = 0;  // Windows-1252
  // A file's name as the platform spells it (UTF-8 on Linux); as any text where that is Windows-1252 too.
  virtual void TextOutName(int x, int y, std::string_view name) { TextOut(x, y, name); }
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual int EndPage() = 0;  // > 0 on success
  virtual int EndDocument() = 0;
  virtual bool Release() = 0;  // the device context's release; false when it fails
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Shows the printer dialog; nothing when it was cancelled or gave no device.
  virtual std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest& request) = 0;
};

}  // namespace quarnel

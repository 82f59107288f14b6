// Printing through the system's printer dialog and GDI.
#pragma once

#include <memory>

#include "shell/printer_port.h"
#include "win32/win32_window.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

// PD_RETURNDC, and the flags that say what the request allows.
DWORD PrintDialogFlags(const PrintDialogRequest& request);

// The PRINTDLG record as the shell asks for it: the 66-byte form, the
// request's flags and pages, everything else 0.
PRINTDLGA PrintDialogRecord(const PrintDialogRequest& request, HWND owner);

// A device context to draw a printout on. It owns the context and the font
// made for it, and releases both at the latest when it is destroyed.
class Win32PrinterDevice final : public PrinterDevice {
 public:
  explicit Win32PrinterDevice(HDC dc) : dc_(dc) {}
  ~Win32PrinterDevice() override;
  Win32PrinterDevice(const Win32PrinterDevice&) = delete;
  Win32PrinterDevice& operator=(const Win32PrinterDevice&) = delete;

  int Width() override;
  int Height() override;
  int PixelsPerInchY() override;
  void CreateFont(const FontRequest& font) override;
  void SelectFont() override;
  int StartDocument(std::string_view name) override;
  int StartPage() override;
  void SetUpPage() override;
  void TextOut(int x, int y, std::string_view text) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  int EndPage() override;
  int EndDocument() override;
  bool Release() override;

 private:
  void DeleteFont();

  HDC dc_;
  HFONT font_ = nullptr;
  HGDIOBJ fontBefore_ = nullptr;  // what the context held before our font was selected
  int savedState_ = 0;            // SaveDC's mark for the page being drawn
};

class Win32PrinterPort final : public PrinterPort {
 public:
  explicit Win32PrinterPort(const Win32Window& window) : window_(window) {}
  std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest& request) override;

 private:
  const Win32Window& window_;
};

}  // namespace quarnel::win32

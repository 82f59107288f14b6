/*
 * Prints through GDI: ChoosePrinter shows the system's print dialog and hands the device context
 * it returns to a Win32PrinterDevice, which owns it. A document runs from StartDocument over
 * StartPage, SetUpPage, drawing and EndPage for each page to EndDocument. The font made by
 * CreateFont is kept across pages, and SetUpPage selects it again for each one.
 */
#include "win32/win32_printer.h"

#include <algorithm>
#include <string>

namespace quarnel::win32 {

// The size holds only for 32-bit pointers and byte packing; a build with another layout stops
// here.
static_assert(sizeof(PRINTDLGA) == 66, "PRINTDLGA is the packed 32-bit record");

DWORD PrintDialogFlags(const PrintDialogRequest& request) {
  DWORD flags = PD_RETURNDC;
  if (request.setupForm) flags |= PD_PRINTSETUP;
  // The dialog offers pages and selection by default, so the flags switch off what the request
  // does not allow.
  if (!request.pageRangeAllowed) flags |= PD_NOPAGENUMS;
  if (!request.selectionAllowed) flags |= PD_NOSELECTION;
  if (request.pageRangeChosen) flags |= PD_PAGENUMS;
  return flags;
}

PRINTDLGA PrintDialogRecord(const PrintDialogRequest& request, HWND owner) {
  // The zeroed handles matter: ChoosePrinter tests them for null to see what the dialog left
  // behind.
  PRINTDLGA record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = owner;
  record.Flags = PrintDialogFlags(request);
  record.nFromPage = request.fromPage;
  record.nToPage = request.toPage;
  record.nMinPage = request.minPage;
  record.nMaxPage = request.maxPage;
  record.nCopies = request.copies;
  return record;
}

std::unique_ptr<PrinterDevice> Win32PrinterPort::ChoosePrinter(const PrintDialogRequest& request) {
  PRINTDLGA record = PrintDialogRecord(request, window_.MainWindow());
  // The blocks below are freed before the answer is looked at, so a cancelled dialog frees them
  // too.
  const BOOL confirmed = ::PrintDlgA(&record);
  // The dialog's setting blocks are not needed once the device context exists.
  if (record.hDevMode != nullptr) ::GlobalFree(record.hDevMode);
  if (record.hDevNames != nullptr) ::GlobalFree(record.hDevNames);
  if (!confirmed) {
    if (record.hDC != nullptr) ::DeleteDC(record.hDC);
    return nullptr;
  }
  if (record.hDC == nullptr) return nullptr;
  return std::make_unique<Win32PrinterDevice>(record.hDC);
}

Win32PrinterDevice::~Win32PrinterDevice() {
  if (dc_ != nullptr) Release();
}

int Win32PrinterDevice::Width() { return ::GetDeviceCaps(dc_, HORZRES); }
int Win32PrinterDevice::Height() { return ::GetDeviceCaps(dc_, VERTRES); }
int Win32PrinterDevice::PixelsPerInchY() { return ::GetDeviceCaps(dc_, LOGPIXELSY); }

void Win32PrinterDevice::CreateFont(const FontRequest& font) {
  // The old font goes first, since only one is kept. The new one takes effect with SelectFont.
  DeleteFont();
  LOGFONTA record{};
  record.lfHeight = font.height;
  record.lfWidth = font.width;
  record.lfWeight = font.weight;
  record.lfItalic = font.italic ? TRUE : FALSE;
  record.lfUnderline = font.underline ? TRUE : FALSE;
  record.lfStrikeOut = font.strikeOut ? TRUE : FALSE;
  record.lfCharSet = font.charSet;
  // A face name keeps at most 31 bytes, so the zeroed record still ends it with a NUL.
  const std::size_t length = std::min(font.face.size(), std::size_t{LF_FACESIZE - 1});
  std::copy_n(font.face.begin(), length, record.lfFaceName);
  font_ = ::CreateFontIndirectA(&record);
}

void Win32PrinterDevice::SelectFont() {
  if (font_ == nullptr) return;
  HGDIOBJ before = ::SelectObject(dc_, font_);
  // Only the first selection gives the context's original font; a repeated one would return font_
  // itself.
  if (fontBefore_ == nullptr) fontBefore_ = before;
}

int Win32PrinterDevice::StartDocument(std::string_view name) {
  // A string_view need not end in a NUL, so the name is copied for the call.
  const std::string documentName(name);
  DOCINFOA document{};
  document.cbSize = sizeof document;
  document.lpszDocName = documentName.c_str();
  document.lpszOutput = nullptr;  // to the printer, not to a file
  return ::StartDocA(dc_, &document);
}

int Win32PrinterDevice::StartPage() { return ::StartPage(dc_); }

void Win32PrinterDevice::SetUpPage() {
  // Starting a page may reset the context's settings, so each page gets them anew.
  if (savedState_ == 0) savedState_ = ::SaveDC(dc_);
  // Selected after SaveDC, so that the RestoreDC in EndPage brings back the earlier font as well.
  SelectFont();
  // Equal window and viewport extents make one logical unit one device pixel: for 4800 by 6600 the
  // scale is 4800/4800 = 1. The map mode must come first, because the fixed modes ignore extents.
  // TA_BOTTOM makes the y of TextOut the bottom edge of the text.
  const int width = Width();
  const int height = Height();
  ::SetMapMode(dc_, MM_ISOTROPIC);
  ::SetWindowExtEx(dc_, width, height, nullptr);
  ::SetViewportExtEx(dc_, width, height, nullptr);
  ::SetViewportOrgEx(dc_, 0, 0, nullptr);
  ::SetTextAlign(dc_, TA_BOTTOM);
}

void Win32PrinterDevice::TextOut(int x, int y, std::string_view text) {
  ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

void Win32PrinterDevice::MoveTo(int x, int y) { ::MoveToEx(dc_, x, y, nullptr); }
void Win32PrinterDevice::LineTo(int x, int y) { ::LineTo(dc_, x, y); }

int Win32PrinterDevice::EndPage() {
  if (savedState_ != 0) {
    ::RestoreDC(dc_, savedState_);
    // Zero means that nothing is saved, so the next SetUpPage saves the state again.
    savedState_ = 0;
  }
  return ::EndPage(dc_);
}

int Win32PrinterDevice::EndDocument() { return ::EndDoc(dc_); }

void Win32PrinterDevice::DeleteFont() {
  if (font_ == nullptr) return;
  // A font should not be deleted while a context has it selected, so the original one goes back
  // first.
  if (fontBefore_ != nullptr && dc_ != nullptr) ::SelectObject(dc_, fontBefore_);
  ::DeleteObject(font_);
  font_ = nullptr;
  fontBefore_ = nullptr;
}

bool Win32PrinterDevice::Release() {
  if (dc_ == nullptr) return true;
  // The font goes while the context still exists, since DeleteFont selects the former font into
  // it.
  DeleteFont();
  const bool released = ::DeleteDC(dc_) != 0;
  // Cleared even when DeleteDC failed, so the destructor does not repeat the call and a further
  // Release returns true.
  dc_ = nullptr;
  return released;
}

}  // namespace quarnel::win32

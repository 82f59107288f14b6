/*
 * Passes the shell's drawing calls on to the page's script one by one, with texts converted to
 * UTF-8. A PageDevice holds only what the script needs later: the font from CreateFont until
 * StartDocument sends it, and the pen position from MoveTo until LineTo.
 */
#include "web/web_printer.h"

#include <emscripten.h>

#include <string>

#include "shell/cp1252.h"

// clang-format off
EM_JS(void, js_print_start, (const char* font, int height, int weight), {
  Module.page.printStart(UTF8ToString(font), height, weight);
});
EM_JS(void, js_print_page, (int width, int height), { Module.page.printPage(width, height); });
EM_JS(void, js_print_text, (int x, int y, const char* text), { Module.page.printText(x, y, UTF8ToString(text)); });
EM_JS(void, js_print_line, (int x1, int y1, int x2, int y2), { Module.page.printLine(x1, y1, x2, y2); });
EM_JS(void, js_print_end, (), { Module.page.printEnd(); });
// clang-format on

namespace quarnel::web {
namespace {

class PageDevice final : public PrinterDevice {
 public:
  int Width() override { return kPageWidth; }
  int Height() override { return kPageHeight; }
  int PixelsPerInchY() override { return kPixelsPerInch; }
  void CreateFont(const FontRequest& font) override { font_ = font; }
  void SelectFont() override {}
  int StartDocument(std::string_view) override {
    // The font goes to the page only here, so CreateFont must come first. The page gets the height
    // without its sign: -13 and 13 both arrive as 13.
    js_print_start(Cp1252ToUtf8(font_.face).c_str(), font_.height < 0 ? -font_.height : font_.height, font_.weight);
    return 1;
  }
  int StartPage() override {
    js_print_page(kPageWidth, kPageHeight);
    return 1;
  }
  void SetUpPage() override {}
  void TextOut(int x, int y, std::string_view text) override { js_print_text(x, y, Cp1252ToUtf8(text).c_str()); }
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  // The end point becomes the next start: MoveTo(10, 20), LineTo(50, 20), LineTo(50, 80) draws two
  // joined segments.
  void LineTo(int x, int y) override {
    js_print_line(x_, y_, x, y);
    x_ = x;
    y_ = y;
  }
  int EndPage() override { return 1; }
  int EndDocument() override {
    js_print_end();
    return 1;
  }
  bool Release() override { return true; }

 private:
  FontRequest font_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace

std::unique_ptr<PrinterDevice> WebPrinterPort::ChoosePrinter(const PrintDialogRequest&) {
  return std::make_unique<PageDevice>();
}

}  // namespace quarnel::web

// The printer port over QPrinter: the printer dialog, and a device that draws
// the shell's page layout on a printer or into a PDF file.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <functional>
#include <memory>

#include "shell/printer_port.h"

namespace quarnel::qt {

// The printer dialog's options for what the request allows.
// Where a printout into a PDF file is proposed for the shown file's path.
QString ProposedPdfPath(const QString& shownFile);

QAbstractPrintDialog::PrintDialogOptions PrintDialogOptionsFor(const PrintDialogRequest& request);

class QtPrinterDevice final : public PrinterDevice {
 public:
  explicit QtPrinterDevice(std::unique_ptr<QPrinter> printer);
  ~QtPrinterDevice() override;

  QPrinter& Printer() { return *printer_; }

  // PrinterDevice API
  int Width() override;
  int Height() override;
  int PixelsPerInchY() override;
  void CreateFont(const FontRequest& font) override;
  void SelectFont() override;
  int StartDocument(std::string_view name) override;
  int StartPage() override;
  void SetUpPage() override;
  void TextOut(int x, int y, std::string_view text) override;
  void TextOutName(int x, int y, std::string_view name) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  int EndPage() override;
  int EndDocument() override;
  bool Release() override;

 private:
  void Draw(int x, int y, const QString& text);

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  QFont font_;
  QPoint current_;
  bool firstPageOpen_ = false;  // beginning the document opens its first page
};

class QtPrinterPort final : public PrinterPort {
 public:
  // Lets the user set up the printer; true when confirmed. The default shows
  // the printer dialog, where a PDF file is one of the printers.
  using Chooser = std::function<bool(QPrinter&, const PrintDialogRequest&)>;

  explicit QtPrinterPort(QWidget* owner);
  explicit QtPrinterPort(Chooser chooser) : chooser_(std::move(chooser)) {}

  // The shown file's path, asked for each time the dialog opens: "Print to
  // File (PDF)" proposes its name ("SPIEL.BIN" -> "SPIEL.pdf") in its folder,
  // or in the home folder when that folder cannot be written, instead of
  // "print.pdf".
  void NameDocumentsAfter(std::function<QString()> shownFile) { shownFile_ = std::move(shownFile); }

  // PrinterPort API
  std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest& request) override;

 private:
  Chooser chooser_;
  std::function<QString()> shownFile_;
};

}  // namespace quarnel::qt

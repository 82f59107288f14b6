#include "qt/qt_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

#include "qt/text_edge.h"
#include "shell/pdf_name.h"

namespace quarnel::qt {
namespace {

bool ShowPrintDialog(QWidget* owner, QPrinter& printer, const PrintDialogRequest& request) {
  QPrintDialog dialog(&printer, owner);
  // Pages 1 to 1 of 0 to FFFFh are the request's defaults; a page range would
  // only reach the dialog when one is allowed, and setting one switches it on.
  printer.setCopyCount(request.copies);
  dialog.setOptions(PrintDialogOptionsFor(request));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

QString ProposedPdfPath(const QString& shownFile) {
  const QFileInfo file(shownFile);
  const QFileInfo folder(file.absolutePath());
  const QString where =
      !shownFile.isEmpty() && folder.isDir() && folder.isWritable() ? folder.absoluteFilePath() : QDir::homePath();
  return where + u'/' + FromFileSystemText(PdfNameFor(ToFileSystemPath(file.fileName())));
}

QAbstractPrintDialog::PrintDialogOptions PrintDialogOptionsFor(const PrintDialogRequest& request) {
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                     QAbstractPrintDialog::PrintShowPageSize |
                                                     QAbstractPrintDialog::PrintCollateCopies;
  if (request.pageRangeAllowed) options |= QAbstractPrintDialog::PrintPageRange;
  if (request.selectionAllowed) options |= QAbstractPrintDialog::PrintSelection;
  return options;
}

QtPrinterDevice::QtPrinterDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrinterDevice::~QtPrinterDevice() {
  if (painter_.isActive()) painter_.end();
}

// The painter's area on a printer is the printable area, in device pixels.
int QtPrinterDevice::Width() { return printer_->width(); }
int QtPrinterDevice::Height() { return printer_->height(); }
int QtPrinterDevice::PixelsPerInchY() { return printer_->logicalDpiY(); }

void QtPrinterDevice::CreateFont(const FontRequest& request) {
  font_ = QFont(FromCp1252(request.face));
  font_.setStyleHint(QFont::TypeWriter);
  // A negative height is the character height without internal leading: the em size.
  if (request.height != 0) font_.setPixelSize(std::abs(request.height));
  if (request.weight > 0) font_.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight, 1, 1000)));
  font_.setItalic(request.italic);
  font_.setUnderline(request.underline);
  font_.setStrikeOut(request.strikeOut);
}

void QtPrinterDevice::SelectFont() {
  if (painter_.isActive()) painter_.setFont(font_);
}

int QtPrinterDevice::StartDocument(std::string_view name) {
  printer_->setDocName(FromCp1252(name));
  if (!painter_.begin(printer_.get())) return 0;
  firstPageOpen_ = true;
  return 1;
}

int QtPrinterDevice::StartPage() {
  if (!painter_.isActive()) return 0;
  if (firstPageOpen_) {
    firstPageOpen_ = false;
    return 1;
  }
  return printer_->newPage() ? 1 : 0;
}

void QtPrinterDevice::SetUpPage() {
  if (!painter_.isActive()) return;
  painter_.resetTransform();
  painter_.setFont(font_);
  // The default pen: one device pixel, black.
  painter_.setPen(QPen(Qt::black, 0));
}

void QtPrinterDevice::TextOut(int x, int y, std::string_view text) { Draw(x, y, FromCp1252(text)); }

void QtPrinterDevice::TextOutName(int x, int y, std::string_view name) { Draw(x, y, FromFileSystemText(name)); }

void QtPrinterDevice::Draw(int x, int y, const QString& text) {
  if (!painter_.isActive()) return;
  // y is the text's bottom edge; the painter places text by its baseline.
  const QFontMetrics metrics(painter_.font(), printer_.get());
  painter_.drawText(QPoint(x, y - metrics.descent()), text);
}

void QtPrinterDevice::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void QtPrinterDevice::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (painter_.isActive()) painter_.drawLine(current_, to);
  current_ = to;
}

int QtPrinterDevice::EndPage() { return painter_.isActive() ? 1 : 0; }

int QtPrinterDevice::EndDocument() {
  if (!painter_.isActive()) return 0;
  return painter_.end() ? 1 : 0;
}

bool QtPrinterDevice::Release() {
  if (painter_.isActive()) painter_.end();
  return true;
}

QtPrinterPort::QtPrinterPort(QWidget* owner)
    : chooser_([owner](QPrinter& printer, const PrintDialogRequest& request) {
        return ShowPrintDialog(owner, printer, request);
      }) {}

std::unique_ptr<PrinterDevice> QtPrinterPort::ChoosePrinter(const PrintDialogRequest& request) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (shownFile_) {
    const QString shown = shownFile_();
    printer->setDocName(QFileInfo(shown).fileName());
    // The dialog shows this name for the PDF printer; the printer in force stays the system's own where it has one.
    printer->setOutputFileName(ProposedPdfPath(shown));
    printer->setOutputFormat(QPrinter::NativeFormat);
  }
  if (!chooser_ || !chooser_(*printer, request)) return nullptr;
  if (!printer->isValid()) return nullptr;
  return std::make_unique<QtPrinterDevice>(std::move(printer));
}

}  // namespace quarnel::qt

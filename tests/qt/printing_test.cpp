// Printing through QPrinter into a PDF file: the estimate question, then the
// file name, the lines and the page numbers where the page layout puts them.
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include "pdf_text.h"
#include "qt/qt_printer.h"
#include "shell/commands.h"
#include "shell/print_listing.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

// 130 lines: "Zeile 001" to "Zeile 130", the second replaced by 100 letters.
std::string LongText() {
  std::string text;
  for (int i = 1; i <= 130; ++i) {
    if (i == 2) {
      for (int k = 0; k < 10; ++k) text += "ABCDEFGHIJ";
    } else {
      char line[16];
      std::snprintf(line, sizeof line, "Zeile %03d", i);
      text += line;
    }
    if (i < 130) text += "\r\n";
  }
  return text;
}

const PdfWord* FindWord(const PdfPage& page, const QString& text) {
  for (const PdfWord& word : page.words) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

class QtPrinting : public ViewerFixture {
 protected:
  // Presses the print button and answers the page-count question.
  void Print(QMessageBox::StandardButton answer) {
    ModalDriver driver;
    driver.Then<QMessageBox>(
        [this, answer](QMessageBox& box) {
          question_ = box.windowTitle() + QStringLiteral(": ") + box.text();
          topmost_ = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
          ownerless_ = box.parentWidget() == nullptr;
          box.button(answer)->click();
        },
        "page-count question");
    Click(cmd::Print);
  }

  QString question_;
  bool topmost_ = false;
  bool ownerless_ = false;
};

TEST_F(QtPrinting, PrintsTheFileNameTheLinesAndThePageNumbersWhereTheLayoutPutsThem) {
  Start(WriteFile("druck.txt", LongText()));
  Trigger(cmd::TextView);
  ASSERT_EQ(Rows().size(), 130);
  Print(QMessageBox::Yes);
  // 130 lines, portrait: 60 on the first page, 63 on the next, 7 on a third.
  EXPECT_EQ(question_, QStringLiteral("Drucken?: Voraussichtliche Seitenanzahl: 3"));
  EXPECT_TRUE(topmost_);
  EXPECT_TRUE(ownerless_);

  const std::vector<PdfPage> pages = ReadPdf(pdfPath_);
  ASSERT_GE(pages.size(), 2u);
  const PdfPage& first = pages.front();
  const double width = first.width;
  const double height = first.height;
  const double lineStep = 0.02 * width;
  const double tolerance = 0.01 * height;

  // Page 1: the file name at the top, at the left edge; the lines three steps below it.
  const PdfWord* name = FindWord(first, QStringLiteral("druck.txt"));
  ASSERT_NE(name, nullptr);
  EXPECT_NEAR(name->xMin, 0.12 * width, tolerance);
  EXPECT_NEAR(name->yMax, 0.05 * height, tolerance);
  const PdfWord* line1 = FindWord(first, QStringLiteral(u"\u00D8\u00D81"));
  ASSERT_NE(line1, nullptr);
  EXPECT_NEAR(line1->yMax, 0.05 * height + 3 * lineStep, tolerance);
  // Characters converted in AC1 umlaut mode print as shown; the long line wraps once after 78.
  const QString text = first.FoldedText();
  EXPECT_TRUE(text.startsWith(QStringLiteral(u"druck.txt Zeile \u00D8\u00D81 ") + QString("ABCDEFGHIJ").repeated(7) +
                              QStringLiteral("ABCDEFGH //IJABCDEFGHIJABCDEFGHIJ Zeile ")))
      << text.left(200).toStdString();

  // Every page of a printout of several pages carries its number, at half the width and 98 % down.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const QString number = QStringLiteral("-%1-").arg(i + 1);
    const PdfWord* footer = FindWord(pages[i], number);
    ASSERT_NE(footer, nullptr) << "page " << i + 1;
    EXPECT_TRUE(pages[i].FoldedText().endsWith(QStringLiteral("Seite ") + number));
    const PdfWord* seite = FindWord(pages[i], QStringLiteral("Seite"));
    ASSERT_NE(seite, nullptr);
    EXPECT_NEAR(seite->xMin, 0.50 * width, tolerance);
    EXPECT_NEAR(footer->yMax, 0.98 * height, tolerance);
  }
  // Later pages start at the top, without the file name.
  EXPECT_EQ(FindWord(pages[1], QStringLiteral("druck.txt")), nullptr);
  EXPECT_NEAR(pages[1].words.front().yMax, 0.05 * height, tolerance);
  // No line is lost between the pages, and the last comes last.
  QString all;
  for (const PdfPage& page : pages) all += page.FoldedText() + u' ';
  for (int i = 3; i <= 130; ++i) {
    const QString shown = QStringLiteral("Zeile %1").arg(i, 3, 10, QChar(u'0')).replace(u'0', QChar(0xD8));
    EXPECT_TRUE(all.contains(shown + u' ')) << i;
  }
  EXPECT_TRUE(pages.back().FoldedText().startsWith(QStringLiteral("Zeile")));
}

TEST_F(QtPrinting, AFileNamedInUtf8IsPrintedAsSpelt) {
  Start(WriteFile("Gr\303\266\303\237e.txt", "eins\r\n"));
  Print(QMessageBox::Yes);
  const std::vector<PdfPage> pages = ReadPdf(pdfPath_);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(FindWord(pages.front(), QStringLiteral(u"Gr\u00F6\u00DFe.txt")), nullptr)
      << pages.front().FoldedText().toStdString();
}

TEST_F(QtPrinting, APrintoutOfOnePageHasNoPageNumber) {
  Start(WriteFile("kurz.txt", "eins\r\nzwei"));
  Trigger(cmd::TextView);
  Print(QMessageBox::Yes);
  EXPECT_EQ(question_, QStringLiteral("Drucken?: Voraussichtliche Seitenanzahl: 1"));
  const std::vector<PdfPage> pages = ReadPdf(pdfPath_);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages.front().FoldedText(), QStringLiteral("kurz.txt eins zwei"));
}

TEST_F(QtPrinting, AnsweringNoPrintsNothing) {
  Start(WriteFile("kurz.txt", "eins\r\nzwei"));
  Print(QMessageBox::No);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdfPath_)));
}

TEST_F(QtPrinting, ACancelledPrinterDialogPrintsNothingAndAsksNothing) {
  printerChosen_ = false;
  Start(WriteFile("kurz.txt", "eins\r\nzwei"));
  Click(cmd::Print);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdfPath_)));
}

TEST_F(QtPrinting, WithoutAFileThereIsNothingToPrint) {
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); }, "open dialog at start-up");
    Start("");
  }
  ModalDriver driver;
  QString box;
  driver.Then<QMessageBox>(
      [&box](QMessageBox& shown) {
        box = shown.windowTitle() + QStringLiteral(": ") + shown.text();
        shown.button(QMessageBox::Ok)->click();
      },
      "nothing to print");
  Click(cmd::Print);
  EXPECT_EQ(box, QStringLiteral("Fehler!: Nichts da zum Drucken :-)"));
}

TEST(QtPrinterDialog, OffersPrinterAndPaperButNoPageRangeAndCancelGivesNoDevice) {
  QtPrinterPort port(static_cast<QWidget*>(nullptr));
  ModalDriver driver;
  QAbstractPrintDialog::PrintDialogOptions options;
  driver.Then<QPrintDialog>(
      [&options](QPrintDialog& dialog) {
        options = dialog.options();
        dialog.reject();
      },
      "printer dialog");
  EXPECT_EQ(port.ChoosePrinter(PrintCommandRequest()), nullptr);
  EXPECT_TRUE(driver.AllRan());
  EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintPageRange));
  EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintSelection));
  EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintToFile));
}

}  // namespace
}  // namespace quarnel::qt::testing

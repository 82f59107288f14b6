/*
 * Runs the whole viewer inside a test and drives it with synthetic input. SetUp points the
 * configuration folder into the test's temporary folder, so a preference file has to be written
 * between SetUp and Start to count at start-up. Start builds the app around a printer port whose
 * callback stands in for the print dialog and sends the output to a PDF file. The clicking,
 * dragging and reading helpers go through app_ and so need a Start first. Stop closes the window,
 * drains the queued events and only then destroys the app.
 */
#include "viewer_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "qt/qt_printer.h"
#include "support/whole_file.h"

namespace quarnel::qt::testing {

// The whole text has to match, and the first match wins. The choice goes through the menu's own
// key handling instead of triggering the action directly, so the menu closes itself as it does for
// a user.
void ChooseMenuItem(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() != text) continue;
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
    return;
  }
  // A popup left open would go on taking the input, so a miss also closes the menu.
  ADD_FAILURE() << "no menu item " << text.toStdString();
  menu.close();
}

void ViewerFixture::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  // Set before Start, because the app looks for its preferences when it starts. PreferenceFile
  // names the path below this same folder.
  qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
  pdfPath_ = PathOf("listing.pdf");
  watchdog_ = std::make_unique<ModalDriver>();
}

void ViewerFixture::TearDown() {
  // A test may have called Stop itself, which leaves app_ empty. The watchdog goes last, so it
  // still catches a box that comes up while the window closes.
  if (app_) Stop();
  watchdog_.reset();
}

std::string ViewerFixture::PathOf(const std::string& name) const {
  return (dir_.path() + u'/' + QString::fromStdString(name)).toStdString();
}

std::string ViewerFixture::CopySample() {
  const std::string name = "SPIEL_2000_27FF_2000.BIN";
  const std::string path = PathOf(name);
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning a
  // string does not allow.
  EXPECT_TRUE(
      QFile::copy(QStringLiteral(QUARNEL_SAMPLES_DIR "/SPIEL_2000_27FF_2000.BIN"), QString::fromStdString(path)));
  return path;
}

std::string ViewerFixture::WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = PathOf(name);
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  // The temporary stream is destroyed at the end of this statement, so the file is closed before
  // the path is returned. Binary mode keeps line ends as the test gave them.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ViewerFixture::ReadFile(const std::string& path) const { return quarnel::testing::WholeFile(path); }

std::string ViewerFixture::PreferenceFile() const { return PathOf("config/quarnel/quarnel.INI"); }

void ViewerFixture::Start(const std::string& path) {
  auto printer = std::make_unique<QtPrinterPort>([this](QPrinter& pdf, const PrintDialogRequest&) {
    // What the app proposed has to be recorded before the lines below overwrite the output file
    // name. The callback uses the fixture's members when printing happens, not when Start runs, so
    // a test can still change printerChosen_ after Start.
    proposedDocName_ = pdf.docName();
    proposedPdf_ = pdf.outputFileName();
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QString::fromStdString(pdfPath_));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    pdf.setFullPage(true);  // the printable area is the whole sheet: positions read straight off the PDF
    return printerChosen_;
  });
  const FetchResult argument =
      path.empty() ? FetchResult{FetchCode::TooFewArguments, {}} : FetchResult{FetchCode::Found, path};
  app_ = std::make_unique<ViewerApp>(files_, argument, std::move(printer));
  app_->Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
}

void ViewerFixture::Stop() {
  Window().close();
  // Events queued by the close are delivered while the window still exists.
  Settle();
  app_.reset();
}

QStringList ViewerFixture::Rows() {
  QStringList rows;
  const ListingModel& model = Window().Model();
  for (int row = 0; row < model.rowCount(); ++row) rows << model.data(model.index(row), Qt::DisplayRole).toString();
  return rows;
}

void ViewerFixture::Trigger(int menuCommand) { Window().MenuAction(menuCommand).trigger(); }

void ViewerFixture::Click(int button) { QTest::mouseClick(&Window().Button(button), Qt::LeftButton); }

QPoint ViewerFixture::RightClickInList() {
  QWidget* viewport = Window().List().viewport();
  const QPoint local(viewport->width() / 2, 5);
  QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, local);
  // The platform follows a right press with the context-menu request.
  QContextMenuEvent request(QContextMenuEvent::Mouse, local, viewport->mapToGlobal(local));
  QApplication::sendEvent(viewport, &request);
  QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, local);
  return viewport->mapToGlobal(local);
}

void ViewerFixture::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
  QListView& list = Window().List();
  // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list.
  // The row has to be scrolled into view, or its centre lies outside.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualRect(Window().Model().index(row)).center());
}

bool ViewerFixture::DragEnters(const QMimeData& data) {
  QDragEnterEvent enter(Window().List().geometry().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Cleared first, so that true can only come from a handler that accepted the event.
  enter.setAccepted(false);
  QApplication::sendEvent(&Window(), &enter);
  return enter.isAccepted();
}

bool ViewerFixture::DropFile(const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // A refused enter ends the drag, so no drop event follows.
  if (!DragEnters(data)) return false;
  QDropEvent drop(QPointF(Window().List().geometry().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  QApplication::sendEvent(&Window(), &drop);
  return drop.isAccepted();
}

void ViewerFixture::ChooseFile(QFileDialog& dialog, const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  dialog.setDirectory(file.absolutePath());
  // Qt's own dialog names its name field "fileNameEdit"; selectFile leaves a focused field alone.
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(field, nullptr);
  field->setText(file.fileName());
  static_cast<QDialog&>(dialog).accept();  // public in QDialog, protected in QFileDialog
}

void ViewerFixture::Settle() {
  // More than one pass, because a handler that runs in one pass may post further events.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace quarnel::qt::testing

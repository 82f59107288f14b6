// A viewer run against real files in a folder of its own: the Qt window with
// the shell behind it, the POSIX file port, and printing into a PDF file.
#pragma once

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>

#include "modal_driver.h"
#include "platform/posix/posix_file_port.h"
#include "qt/viewer_app.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace quarnel::qt::testing {

// Chooses the menu's item with this text, by keyboard, as a user would; fails and
// closes the menu where it has no such item.
void ChooseMenuItem(QMenu& menu, const QString& text);

class ViewerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The bundled sample, copied into the test's folder: the viewer holds the
  // file it shows exclusively, and tests run side by side.
  std::string CopySample();
  // Writes a file into the test's folder and returns its full path.
  std::string WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& path) const;
  std::string PathOf(const std::string& name) const;
  // The preference file as start-up finds it for this test.
  std::string PreferenceFile() const;

  // Starts the viewer as `quarnel PATH` would; an empty path starts it without
  // an argument, so the open dialog comes first (script it before).
  void Start(const std::string& path);
  // Closes the window as the window manager would, then forgets the run.
  void Stop();

  QtWindow& Window() { return app_->Window(); }
  ViewState& State() { return app_->State(); }
  // What the list shows, row by row.
  QStringList Rows();
  QString FieldText(StatusField field) { return Window().Field(field).text(); }
  void Trigger(int menuCommand);
  void Click(int button);
  // A right click into the list, at a row near its top; returns the screen point.
  QPoint RightClickInList();
  // A left click on the list's row: Shift extends the selection to it, Control adds it.
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Drags the data over the list; true when the window takes the drag.
  bool DragEnters(const QMimeData& data);
  // Drags one file over the list and drops it there, as a file manager does;
  // true when the window took both. Settle() lets the file open.
  bool DropFile(const std::string& path);
  // Answers a file dialog with the path, as typed into its name field.
  static void ChooseFile(QFileDialog& dialog, const std::string& path);
  // Lets queued commands (the context menu's choice, a drop) arrive.
  static void Settle();

  QTemporaryDir dir_;
  PosixFilePort files_;
  std::unique_ptr<ViewerApp> app_;
  // Fails and closes any message box or dialog that no step of a test takes,
  // so that an unexpected one fails the test instead of hanging it.
  std::unique_ptr<ModalDriver> watchdog_;
  std::string pdfPath_;
  bool printerChosen_ = true;  // the printer dialog's answer
  QString proposedDocName_;    // the document name the printer dialog was opened with
  QString proposedPdf_;        // and the PDF file it proposed
};

}  // namespace quarnel::qt::testing

// The rough edges a new user meets in the window, each worked with real key
// and mouse events: the character mode switched without losing the place, the
// column header and Ctrl+wheel zooming with the list, dialogs whose captions
// show whole and that Esc cancels, German file dialogs that start where the
// file is, and byte 7Fh shown as a sign one can see.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "qt/address_dialog.h"
#include "qt/dialog_frame.h"
#include "qt/german_qt_texts.h"
#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

// 300 lines with zeros and braces, which the AC1 umlaut mode shows as Ø and ä.
std::string ManyLines() {
  std::string text;
  // Line n lies in row n - 1, and the number stands before a blank. "Zeile 25" is found in row 24
  // and then, as the front of "Zeile 250", in row 249; the search tests count on both.
  for (int i = 1; i <= 300; ++i) text += "Zeile " + std::to_string(i) + " {x}\r\n";
  return text;
}

// Sends the tests' input through Qt's event handling instead of calling the window's commands, so
// focus, shortcuts and the menu bar take part. The selection, current row and header font are read
// from the widgets on each call, never kept, so a test can compare them before and after a step.
class QtWindowItems : public ViewerFixture {
 protected:
  // A key as the user types it into the active window.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Shortcuts and focusWidget() need an active window. A failed ASSERT_TRUE leaves only this
    // helper: the test runs on, without the key having been sent.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // The key goes where the focus is, the find field or the list for example, and to the window
    // itself when no widget has it.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &Window();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  // A mouse click on an item of the menu bar itself.
  void ClickBarItem(int id) {
    // The place is computed from the bar's own geometry, so this works only for commands that lie
    // directly on the bar, not inside a drop-down menu.
    QMenuBar* bar = Window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(&Window().MenuAction(id)).center());
    Settle();
  }
  // The mouse wheel turned over the list, one notch up (positive) or down.
  void Wheel(int notches, Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = Window().List().viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // Qt counts a wheel's turn in eighths of a degree, and the usual notch of 15 degrees is 120.
    // The pixel delta stays empty, as with a plain mouse, so the window has to go by the angle.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
  }
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (const QModelIndex& index : Window().List().selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model promises no order of rows, so they are sorted before a test compares
    // them with a fixed list.
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  int CurrentRow() { return Window().List().currentIndex().row(); }
  QFont HeaderFont() { return Window().Field(StatusField::ColumnHeader).font(); }
};

TEST_F(QtWindowItems, SwitchingTheCharacterModeKeepsTheScrollPositionTheSelectionAndTheFindBar) {
  Start(WriteFile("LANG.TXT", ManyLines()));
  ClickBarItem(cmd::TextView);
  Key(Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(&Window().Finder().Field(), QStringLiteral("Zeile 25"));  // no zero: shown as typed
  QTest::keyClick(&Window().Finder().Field(), Qt::Key_Return);
  ASSERT_EQ(CurrentRow(), 24);
  QListView& list = Window().List();
  // The find field still has the focus after Return, and Shift+Down must reach the list. Two
  // presses extend the selection from row 24 to row 26 and take the current row along.
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  // Seven steps past where the keys left the view: scrolling the current line back into sight
  // would not be enough to restore this position.
  list.verticalScrollBar()->setValue(list.verticalScrollBar()->value() + 7);
  const int scrolled = list.verticalScrollBar()->value();
  // With a scroll position of 0 the comparisons below would also pass for a list that had jumped
  // back to its top.
  ASSERT_GT(scrolled, 0);
  ASSERT_EQ(SelectedRows(), (std::vector<int>{24, 25, 26}));
  ASSERT_EQ(Rows().at(24), QStringLiteral(u"Zeile 25 \u00E4x\u00FC"));

  ClickBarItem(cmd::OemUmlauts);
  EXPECT_EQ(Rows().at(24), QStringLiteral("Zeile 25 {x}")) << "the new characters";
  EXPECT_EQ(list.verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{24, 25, 26}));
  EXPECT_EQ(CurrentRow(), 26);
  // The shell keeps a selected line of its own, which must agree with the list's current row after
  // the rows were replaced.
  EXPECT_EQ(State().Lines.SelectedLine(), 26);
  EXPECT_TRUE(Window().Finder().isVisible());
  EXPECT_EQ(Window().Finder().Field().text(), QStringLiteral("Zeile 25"));
  // Back to the first mode: the place has to survive the switch in both directions.
  ClickBarItem(cmd::Ac1Umlauts);
  EXPECT_EQ(list.verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{24, 25, 26}));
  // The same search goes on behind the current line.
  Key(Qt::Key_F3);
  EXPECT_EQ(Rows().value(CurrentRow()), QStringLiteral(u"Zeile 25\u00D8 \u00E4x\u00FC"));

  ClickBarItem(cmd::HexDump);  // other lines altogether: shown from the top
  EXPECT_EQ(list.verticalScrollBar()->value(), 0);
  EXPECT_EQ(CurrentRow(), 0);
}

TEST_F(QtWindowItems, ATypedZeroFindsTheSlashedZeroOfTheCharacterMode) {
  Start(WriteFile("LANG.TXT", ManyLines()));
  ClickBarItem(cmd::TextView);
  Key(Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(&Window().Finder().Field(), QStringLiteral("Zeile 100 "));
  QTest::keyClick(&Window().Finder().Field(), Qt::Key_Return);
  EXPECT_EQ(Rows().value(CurrentRow()), QStringLiteral(u"Zeile 1\u00D8\u00D8 \u00E4x\u00FC"));
  EXPECT_EQ(Window().Finder().Note().text(), QString());
}

TEST_F(QtWindowItems, TheColumnHeaderZoomsWithTheListAndCtrlWheelZooms) {
  Start(CopySample());  // the hex dump, whose header names its columns
  // QFontInfo tells the size of the font really used, where QFont would only repeat the size asked
  // for.
  EXPECT_EQ(QFontInfo(HeaderFont()).pointSize(), QFontInfo(Window().List().font()).pointSize());
  const QLabel& header = Window().Field(StatusField::ColumnHeader);
  // Taken before any zooming and compared with the same difference afterwards. QRect::bottom() is
  // top + height - 1, so the value is one more than the blank pixels between the two, which does
  // not matter for the comparison.
  const int gap = Window().List().geometry().top() - header.geometry().bottom();
  Wheel(1, Qt::ControlModifier);
  // The zoom starts at 10: one notch up gives 11, two down give 9, and Ctrl+0 at the end returns
  // to 10.
  EXPECT_EQ(Window().Zoom(), 11);
  EXPECT_EQ(QFontInfo(HeaderFont()).pointSize(), 11);
  Wheel(-1, Qt::ControlModifier);
  Wheel(-1, Qt::ControlModifier);
  EXPECT_EQ(Window().Zoom(), 9);
  EXPECT_EQ(QFontInfo(HeaderFont()).pointSize(), 9);
  Wheel(-1, Qt::NoModifier);  // the plain wheel scrolls
  EXPECT_EQ(Window().Zoom(), 9);
  // Twelve presses lead from 9 to 32. Single points would end at 21, so the keys do not step by
  // one point throughout.
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_EQ(Window().Zoom(), 32);
  // The header is as high as its font, and the list begins as far below it as before.
  EXPECT_GE(header.height(), header.fontMetrics().height());
  EXPECT_EQ(Window().List().geometry().top() - header.geometry().bottom(), gap);
  // Its columns stand over the list's: a hex digit of the header as wide as one of a row.
  EXPECT_EQ(header.fontMetrics().horizontalAdvance(QStringLiteral("0")),
            Window().List().fontMetrics().horizontalAdvance(QStringLiteral("0")));
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(QFontInfo(HeaderFont()).pointSize(), 10);
}

TEST_F(QtWindowItems, SmallDialogsShowTheirWholeCaptionHaveNoMinimiseOrMaximiseAndEscCancelsThem) {
  Start(CopySample());
  const QStringList before = Rows();
  // Called from inside a driver's step, while the dialog is on the screen and has its real flags
  // and width. The caption goes into each message because several dialogs share these checks.
  const auto frame = [](QWidget& dialog) {
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << dialog.windowTitle().toStdString();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << dialog.windowTitle().toStdString();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << dialog.windowTitle().toStdString();
    EXPECT_GE(dialog.width(), CaptionWidth(dialog.windowTitle())) << dialog.windowTitle().toStdString();
  };
  bool addressClosed = false;
  bool infoClosed = false;
  {
    // The answer is scripted before the key is sent: a modal dialog can run its own event loop
    // inside the key press, and then nothing after Key() runs until it is closed.
    ModalDriver driver;
    driver.Then<AddressDialog>(
        [&](AddressDialog& box) {
          EXPECT_EQ(box.windowTitle(), QStringLiteral("HEX-Anfangsadresse setzen:"));
          frame(box);
          // The dump begins at 2000h, so taking 1000 by mistake would change the rows compared
          // below.
          box.Field().setText(QStringLiteral("1000"));
          QTest::keyClick(&box.Field(), Qt::Key_Escape);
          // Read here because the box need not outlive its step. The flag starts as false, so the
          // check below also fails when the dialog never came up.
          addressClosed = !box.isVisible();
        },
        "address box by Ctrl+Shift+G");
    Key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
  }
  EXPECT_TRUE(addressClosed);
  EXPECT_EQ(Rows(), before) << "Esc cancels: the typed address is not taken";
  bool goToClosed = false;
  {
    ModalDriver driver;
    driver.Then<AddressDialog>(
        [&](AddressDialog& box) {
          frame(box);
          QTest::keyClick(&box.Field(), Qt::Key_Escape);
          goToClosed = !box.isVisible();
        },
        "\"Gehe zu Adresse\" by Ctrl+G");
    Key(Qt::Key_G, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(driver.AllRan());
  }
  EXPECT_TRUE(goToClosed);
  // The line of text the steering asks for ("Marke benennen\u2026").
  std::optional<std::string> named = std::string("nicht gefragt");
  {
    ModalDriver driver;
    driver.Then<QInputDialog>(
        [&](QInputDialog& box) {
          frame(box);
          QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
        },
        "text box");
    named = Window().AskText({"Marke benennen", "Name f\374r 2000h:", "START"});
    EXPECT_TRUE(driver.AllRan());
  }
  EXPECT_EQ(named, std::nullopt) << "Esc cancels";
  {
    ModalDriver driver;
    driver.Then<QMessageBox>(
        [&](QMessageBox& box) {
          frame(box);
          QTest::keyClick(&box, Qt::Key_Escape);
          infoClosed = !box.isVisible();
        },
        "info box by F1");
    Key(Qt::Key_F1);
    Settle();
  }
  EXPECT_TRUE(infoClosed);
  // The page-count question: Esc answers No, and nothing is printed.
  {
    ModalDriver driver;
    driver.Then<QMessageBox>(
        [&](QMessageBox& box) {
          frame(box);
          QTest::keyClick(&box, Qt::Key_Escape);
        },
        "page-count question by Ctrl+P");
    Key(Qt::Key_P, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(driver.AllRan());
  }
  // Printing would have written this PDF file.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdfPath_)));
  // The save and open dialogs end on Esc as well.
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); },
                             "save dialog by Ctrl+S");
    Key(Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(driver.AllRan());
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("SPIEL_2000_27FF_2000.BIN")});
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); },
                             "open dialog by Ctrl+O");
    Key(Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(driver.AllRan());
  }
  // Cancelling the open dialog leaves the window without a file; the sample shown before does not
  // come back.
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("(keine Datei geladen)"));
}

// The names the file dialog's list shows, once its model has read the folder.
QStringList ShownNames(QFileDialog& dialog, int expectedAtLeast) {
  // "treeView" is the object name inside Qt's own file dialog; a dialog of the platform has no
  // such child, and the result is then an empty list.
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (tree == nullptr) return {};
  QStringList names;
  // The model reads the folder in the background, so the rows are counted afresh every 10 ms, for
  // about two seconds at most. When time runs out the names found so far are returned, and the
  // caller's comparison fails instead of the test hanging.
  for (int wait = 0; wait < 200; ++wait) {
    names.clear();
    const QModelIndex root = tree->rootIndex();
    for (int row = 0; row < tree->model()->rowCount(root); ++row)
      names << tree->model()->index(row, 0, root).data().toString();
    if (names.size() >= expectedAtLeast) break;
    QTest::qWait(10);
  }
  // Sorted by character code, capitals before small letters: "SYSTEM.ROM" comes before "text.txt"
  // whatever order the dialog uses.
  names.sort();
  return names;
}

// Reads the type from column 2, after name and size. It does not wait for the model, so it is
// called once ShownNames has seen the files; a name not listed gives an empty string.
QString TypeOf(QFileDialog& dialog, const QString& name) {
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  const QModelIndex root = tree->rootIndex();
  for (int row = 0; row < tree->model()->rowCount(root); ++row) {
    if (tree->model()->index(row, 0, root).data().toString() == name)
      return tree->model()->index(row, 2, root).data().toString();
  }
  return {};
}

TEST_F(QtWindowItems, TheOpenDialogSpeaksGermanOffersRomImagesAndAllFilesIncludeThoseWithoutAnExtension) {
  // Must come before the dialog is made, as its buttons and labels take their texts while it is
  // being built.
  ASSERT_TRUE(InstallGermanQtTexts());
  const std::string folder = "sammlung/";
  WriteFile(folder + "LIESMICH", "ohne Endung\r\n");
  // The length is given because a string made from the bare literal would end at the first zero
  // byte.
  WriteFile(folder + "SYSTEM.ROM", std::string("\303\000\000", 3));
  WriteFile(folder + "text.txt", "eine Zeile\r\n");
  WriteFile(folder + "SPIEL.BIN", std::string("\001\002\003\377\376\375\000\000", 8));
  Start(WriteFile("ZEILEN.TXT", "Zeile\r\n"));
  QStringList supported;
  QStringList all;
  QStringList headers;
  QString textType;
  QString binaryType;
  QString cancel;
  {
    ModalDriver driver;
    driver.Then<QFileDialog>(
        [&](QFileDialog& dialog) {
          // The shown file lies one folder higher, so the dialog is first moved to the folder with
          // the four samples.
          dialog.setDirectory(QString::fromStdString(PathOf(folder)));
          supported = ShownNames(dialog, 3);
          auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
          for (int column = 0; column < 4; ++column)
            headers << tree->model()->headerData(column, Qt::Horizontal).toString();
          textType = TypeOf(dialog, QStringLiteral("text.txt"));
          binaryType = TypeOf(dialog, QStringLiteral("SPIEL.BIN"));
          auto* box = dialog.findChild<QDialogButtonBox*>();
          if (box != nullptr && box->button(QDialogButtonBox::Cancel) != nullptr)
            cancel = box->button(QDialogButtonBox::Cancel)->text();
          auto* kinds = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
          ASSERT_NE(kinds, nullptr);
          // The filter is changed by key because Qt reports a combo box's activated() for a user's
          // choice only, not for an index set in code.
          kinds->setFocus();
          QTest::keyClick(kinds, Qt::Key_End);  // "alle Dateien, (*.*)", the last filter
          EXPECT_EQ(kinds->currentText(), QStringLiteral("alle Dateien, (*.*)"));
          // Three names may still be listed from the filter before; waiting for four gives
          // LIESMICH time to appear.
          all = ShownNames(dialog, 4);
          QTest::keyClick(kinds, Qt::Key_Escape);
        },
        "open dialog by Ctrl+O");
    Key(Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(driver.AllRan());
  }
  EXPECT_EQ(supported, QStringList({"SPIEL.BIN", "SYSTEM.ROM", "text.txt"}));
  EXPECT_EQ(all, QStringList({"LIESMICH", "SPIEL.BIN", "SYSTEM.ROM", "text.txt"}));
  EXPECT_EQ(headers, QStringList({QStringLiteral("Name"), QStringLiteral(u"Gr\u00F6\u00DFe"), QStringLiteral("Typ"),
                                  QStringLiteral(u"\u00C4nderungsdatum")}));
  EXPECT_EQ(textType, QStringLiteral("Einfaches Textdokument"));
  EXPECT_EQ(binaryType, QStringLiteral("unbekannt"));
  EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));
}

TEST_F(QtWindowItems, BothSaveDialogsStartInTheShownFilesFolder) {
  // Two folders below the test's own, so a dialog that starts in the test's folder or in the
  // working directory cannot pass.
  const std::string shown = WriteFile("sammlung/tief/SPIEL.TXT", "Zeile\r\n");
  Start(shown);
  const QString folder = QFileInfo(QString::fromStdString(shown)).absolutePath();
  // The folder the dialog that `open` brings up starts in; the dialog is left without a choice.
  const auto startFolder = [](const std::function<void()>& open, const char* dialogName) {
    // Stays empty when no dialog comes up, which then differs from the expected folder.
    QString started;
    ModalDriver driver;
    driver.Then<QFileDialog>(
        [&](QFileDialog& dialog) {
          started = dialog.directory().absolutePath();
          dialog.reject();
        },
        dialogName);
    open();
    Settle();
    return started;
  };
  EXPECT_EQ(startFolder([this] { Key(Qt::Key_S, Qt::ControlModifier); }, "save dialog by Ctrl+S"), folder);
  EXPECT_EQ(startFolder([this] { Trigger(cmd::SaveSource); }, "source dialog"), folder);
}

TEST_F(QtWindowItems, ByteSevenFShowsAsASignTheListsFontHas) {
  // The name gives the start address 1800h, and \177 is byte 7Fh, the last of the three and so the
  // end of the dump line.
  Start(WriteFile("DEL_1800_1802_1800.BIN", std::string("AB\177", 3)));
  ASSERT_FALSE(Rows().isEmpty());
  EXPECT_TRUE(Rows().front().endsWith(QStringLiteral(u"| AB\u2302"))) << Rows().front().toStdString();
  EXPECT_TRUE(Window().List().fontMetrics().inFontUcs4(0x2302)) << "drawn, not an empty box";
  // Copying takes the byte as it is.
  QTest::mouseClick(Window().List().viewport(), Qt::LeftButton, Qt::NoModifier,
                    Window().List().visualRect(Window().Model().index(0)).center());
  // Copies the row the click has just selected. The clipboard must hold byte 7Fh and not the sign
  // U+2302 that stands for it on the screen, followed by a line end.
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("| AB\177\n")));
}

}  // namespace
}  // namespace quarnel::qt::testing

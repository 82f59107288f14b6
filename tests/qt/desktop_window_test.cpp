// The viewer as a desktop window: it grows and keeps its size and zoom for the
// next run, answers the desktop's keys, names the file in its title, finds
// text, copies several lines, keeps the recent files, and takes a dropped file.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QUrl>

#include "pdf_text.h"
#include "qt/qt_printer.h"
#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

// Five short lines and one of 200 characters, shown by the text view as they are.
const std::string kLines = "erste Zeile\r\nzweite Zeile mit CALL\r\ndritte Zeile\r\nvierte mit call\r\nf\374nfte\r\n" +
                           std::string(200, 'X') + "\r\n";
const char kLinesName[] = "ZEILEN.TXT";

class QtDesktopWindow : public ViewerFixture {
 protected:
  // The tests count on these rows: 0 "erste Zeile", 1 with "CALL", 2 "dritte Zeile", 3 with
  // "call", 4 "fünfte" and 5 with the 200 X. Changing kLines moves the row numbers expected
  // throughout this fixture.
  void StartOnLines() {
    Start(WriteFile(kLinesName, kLines));
    Trigger(cmd::TextView);
  }
  // A key as the user types it into the active window (a closed box may have taken the activation along).
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Window().activateWindow();
    // A failed ASSERT leaves just this helper, not the calling test: the test goes on without the
    // key having been sent, and its later checks fail too.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // The key goes to the widget with the focus, as real typing would, so it may be the list or
    // the find field. The window takes it when nothing has the focus.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &Window();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  int CurrentRow() { return Window().List().currentIndex().row(); }
  // Opens the bar and sets the text but does not search; the caller must run FindNext or
  // FindPrevious afterwards.
  void FindText(const QString& text) {
    Window().RunDesktopCommand(cmd::Find);
    Window().Finder().Field().setText(text);
  }
  // The first run must have ended before the second starts, because the preferences of the first
  // are written by then and read again at the start.
  void Restart(const std::string& path) {
    Stop();
    Start(path);
  }
};

TEST_F(QtDesktopWindow, OpensCentredAtTheTemplatesSizeAndTheListTakesTheExtraRoom) {
  Start(CopySample());
  const QRect free = Window().screen()->availableGeometry();
  const QRect frame = Window().geometry();
  // Centred where the screen has room for it, at its top where it has not.
  if (free.width() > frame.width()) {
    EXPECT_NEAR(frame.center().x(), free.center().x(), 1);
  }
  if (free.height() > frame.height()) {
    EXPECT_NEAR(frame.center().y(), free.center().y(), 1);
  }

  const QRect list = Window().List().geometry();
  const QRect name = Window().Field(StatusField::FileName).geometry();
  const QRect count = Window().Field(StatusField::LineCount).geometry();
  const QRect open = Window().Button(cmd::Open).geometry();
  // Measured before the resize, so that every later position can be given as the old one plus the
  // growth of 300 by 200.
  const QSize client = Window().centralWidget()->size();
  Window().resize(Window().width() + 300, Window().height() + 200);
  Settle();
  // Stops here if the window did not get the size asked for; the comparisons below would otherwise
  // blame the layout.
  ASSERT_EQ(Window().centralWidget()->size(), client + QSize(300, 200));
  EXPECT_EQ(Window().List().geometry(), QRect(list.topLeft(), list.size() + QSize(300, 200)));
  // The file name's field sticks to the bottom and takes the extra width, the line count keeps its
  // size and follows the lower right corner, and the button row at the start does not move.
  EXPECT_EQ(Window().Field(StatusField::FileName).geometry(),
            QRect(name.topLeft() + QPoint(0, 200), name.size() + QSize(300, 0)));
  EXPECT_EQ(Window().Field(StatusField::LineCount).geometry(), count.translated(300, 200));
  EXPECT_EQ(Window().Button(cmd::Open).geometry(), open);
  // Never smaller than the template.
  Window().resize(100, 100);
  Settle();
  // The request for 100 by 100 is held at the size the window opened with, so that size is also
  // its minimum.
  EXPECT_EQ(Window().centralWidget()->size(), client);
}

TEST_F(QtDesktopWindow, ALineWiderThanTheListGetsAHorizontalScrollBarToItsEnd) {
  StartOnLines();
  QScrollBar* bar = Window().List().horizontalScrollBar();
  Settle();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GT(bar->maximum(), 0);
  // What scrolls past the list's width is the rest of the widest line.
  int widest = 0;
  for (const QString& row : Rows())
    widest = std::max(widest, QFontMetrics(Window().List().font()).horizontalAdvance(row));
  EXPECT_GT(widest, Window().List().viewport()->width());
  // At the bar's end the visible part reaches from `maximum` to `maximum` plus the viewport's
  // width. This sum must cover the widest row, or its last characters could not be reached: a row
  // of 1600 pixels in a viewport of 600 needs a maximum of at least 1000.
  EXPECT_GE(bar->maximum() + Window().List().viewport()->width(), widest);
  Trigger(cmd::HexDump);  // every dump line fits
  Settle();
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(QtDesktopWindow, SizePlaceAndZoomAreKeptForTheNextRunInFenster) {
  const std::string path = WriteFile(kLinesName, kLines);
  Start(path);
  Window().resize(Window().width() + 120, Window().height() + 80);
  Window().move(Window().screen()->availableGeometry().topLeft() + QPoint(7, 9));
  // Taken after the resize and before the restart; the second run has to come up with exactly this
  // size.
  const QSize size = Window().size();
  Window().RunDesktopCommand(cmd::ZoomIn);
  Window().RunDesktopCommand(cmd::ZoomIn);
  // The zoom is a point size: it starts at 10, and two steps lead to 12. The font in use is asked,
  // not just the stored number.
  EXPECT_EQ(QFontInfo(Window().List().font()).pointSize(), 12);
  Restart(path);
  const std::string prefs = ReadFile(PreferenceFile());
  EXPECT_NE(prefs.find("[Fenster]\r\n"), std::string::npos) << prefs;
  // The file holds the point size itself, not a number of steps or a percentage.
  EXPECT_NE(prefs.find("ZOOM=12\r\n"), std::string::npos) << prefs;
  EXPECT_EQ(Window().size(), size);
  EXPECT_EQ(Window().Zoom(), 12);
  EXPECT_EQ(QFontInfo(Window().List().font()).pointSize(), 12);
  // Reset leads back to 10 and not to the 12 loaded at the start, and one step out from there
  // gives 9.
  Window().RunDesktopCommand(cmd::ZoomReset);
  EXPECT_EQ(QFontInfo(Window().List().font()).pointSize(), 10);
  Window().RunDesktopCommand(cmd::ZoomOut);
  EXPECT_EQ(Window().Zoom(), 9);
}

TEST_F(QtDesktopWindow, AMaximisedWindowOpensMaximisedWithItsFormerSizeBehind) {
  const std::string path = WriteFile(kLinesName, kLines);
  Start(path);
  // The size before maximising is noted here, since the second run must store and restore it
  // although the window was maximised when it ended.
  const QRect normal = Window().geometry();
  Window().showMaximized();
  Settle();
  ASSERT_TRUE(Window().isMaximized());
  Restart(path);
  EXPECT_NE(ReadFile(PreferenceFile()).find("MAXIMIERT=1\r\n"), std::string::npos);
  EXPECT_TRUE(Window().isMaximized());
  // Leaving the maximised state in the second run brings out the size that was kept behind it.
  Window().showNormal();
  Settle();
  EXPECT_EQ(Window().size(), normal.size());
}

TEST_F(QtDesktopWindow, ARecentFileNamedWithoutItsFolderIsKeptWithIt) {
  WriteFile("EINS.TXT", "EINS\r\n");
  const QString before = QDir::currentPath();
  // The working directory is changed so that the bare name "EINS.TXT" finds the file.
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  Start("EINS.TXT");
  // Put back before any check, because the working directory belongs to the whole process and
  // other tests would inherit it.
  QDir::setCurrent(before);
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("EINS.TXT"));
  ASSERT_FALSE(app_->Shell().Recent().Paths().empty());
  // The list holds the full path although the file was opened by its bare name. A bare name would
  // point to nothing once the program is started from another folder.
  EXPECT_EQ(app_->Shell().Recent().Paths().front(), PathOf("EINS.TXT"));
}

TEST_F(QtDesktopWindow, FensterNeverTouchesPrefs) {
  WriteFile("config/quarnel/quarnel.INI",
            "[Prefs]\r\nTXT=255\r\nHG=16777215\r\nUML=1\r\nART=2\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n"
            "[Fenster]\r\nX=0\r\nY=0\r\nBREITE=900\r\nHOEHE=700\r\nMAXIMIERT=0\r\nZOOM=14\r\n");
  Start(CopySample());
  // The stored 900 by 700 is first cut to the free screen and then raised to the window's minimum.
  // The order matters: on a screen smaller than the minimum the minimum wins.
  EXPECT_EQ(
      Window().size(),
      QSize(900, 700).boundedTo(Window().screen()->availableGeometry().size()).expandedTo(Window().minimumSizeHint()));
  EXPECT_EQ(Window().Zoom(), 14);
  EXPECT_EQ(State().Prefs.TextColour, 255);
  Stop();
  const std::string prefs = ReadFile(PreferenceFile());
  // `rfind` with position 0 can match at the very beginning only, so this is a test for a prefix:
  // the lines of [Prefs] come back unchanged and in the same order, with [Fenster] directly behind
  // them.
  EXPECT_EQ(
      prefs.rfind("[Prefs]\r\nTXT=255\r\nHG=16777215\r\nUML=1\r\nART=2\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n[Fenster]", 0),
      0u)
      << prefs;
}

TEST_F(QtDesktopWindow, KeysReachTheirCommandsAndShowInTheMenus) {
  Start(CopySample());
  // An action may have several shortcuts, so the checks ask whether the key is among them and
  // leave room for the platform's further ones.
  const auto keys = [this](int id) { return Window().DesktopAction(id).shortcuts(); };
  EXPECT_TRUE(keys(cmd::Open).contains(QKeySequence(QStringLiteral("Ctrl+O"))));
  EXPECT_TRUE(keys(cmd::Save).contains(QKeySequence(QStringLiteral("Ctrl+S"))));
  EXPECT_TRUE(keys(cmd::Print).contains(QKeySequence(QStringLiteral("Ctrl+P"))));
  EXPECT_TRUE(keys(cmd::FindPrevious).contains(QKeySequence(QStringLiteral("Shift+F3"))));
  EXPECT_TRUE(keys(cmd::ZoomIn).contains(QKeySequence(QStringLiteral("Ctrl++"))));
  EXPECT_EQ(Window().MenuAction(cmd::Quit).shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
  EXPECT_EQ(Window().MenuAction(cmd::Info).shortcut(), QKeySequence(Qt::Key_F1));
  // The buttons' bubbles name their keys; their tooltip texts stay as they are.
  EXPECT_EQ(Window().ShownToolTip(cmd::Open), QStringLiteral(u"Datei \u00F6ffnen (Strg+O)"));
  EXPECT_EQ(Window().ShownToolTip(cmd::Save), QStringLiteral("Ansicht Speichern als ASCII-Text (Strg+S)"));
  EXPECT_EQ(Window().ShownToolTip(cmd::Print), QStringLiteral("Drucken (Strg+P)"));
  EXPECT_EQ(Window().ShownToolTip(cmd::Quit), QStringLiteral("Programm beenden (Strg+Q)"));
  // The key is added when the bubble is shown and is not stored in the tooltip, so the button's
  // own text stays free of it.
  EXPECT_EQ(Window().Button(cmd::Open).toolTip(), QStringLiteral(u"Datei \u00F6ffnen"));
  QWidget& open = Window().Button(cmd::Open);
  // Sending the help event directly spares the wait for the pointer to rest on the button, and the
  // bubble's text can be read right after it.
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), open.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&open, &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral(u"Datei \u00F6ffnen (Strg+O)"));
  QToolTip::hideText();

  {
    ModalDriver driver;
    driver.Then<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, "info box by F1");
    // The driver's step is queued before the key is pressed, because the key opens a box that has
    // to be answered.
    Key(Qt::Key_F1);
    Settle();
  }
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); }, "open dialog by Ctrl+O");
    Key(Qt::Key_O, Qt::ControlModifier);
    Settle();
  }
  // Cancelling the open dialog does not keep the old file: the viewer then has none loaded.
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("(keine Datei geladen)"));
  Key(Qt::Key_Q, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(Window().Ended());
  // Quitting by the key has already written the preferences; the test has not called Stop.
  EXPECT_NE(ReadFile(PreferenceFile()).find("[Prefs]\r\n"), std::string::npos);
}

TEST_F(QtDesktopWindow, CtrlShiftGOpensTheAddressBoxWhereTheViewHasOne) {
  Start(CopySample());  // the hex dump: its start address
  {
    ModalDriver driver;
    driver.Then<QDialog>(
        [](QDialog& box) {
          EXPECT_EQ(box.windowTitle(), QStringLiteral("HEX-Anfangsadresse setzen:"));
          box.done(QDialog::Rejected);
        },
        "address box");
    Window().RunDesktopCommand(cmd::StartAddress);
    Settle();
    EXPECT_TRUE(driver.AllRan());
  }
  Restart(WriteFile(kLinesName, kLines));
  Trigger(cmd::TextView);
  // No driver is waiting here, so a box that opened after all would stay unanswered.
  Window().RunDesktopCommand(cmd::StartAddress);  // a text has no address: nothing opens
  Settle();
}

TEST_F(QtDesktopWindow, TheWindowsIconComesInEveryHicolorSizeWithoutAnInstalledTheme) {
  Start(CopySample());
  const QIcon icon = Window().windowIcon();
  ASSERT_FALSE(icon.isNull());
  // The image is read from the program's own resources, which needs no icon theme on the system.
  EXPECT_EQ(QImage(QStringLiteral(":/icons/256x256/apps/quarnel.png")).size(), QSize(256, 256));
  for (const int size : {16, 32, 48, 256}) {
    // QIcon returns a smaller pixmap when it has no image large enough and does not scale it up,
    // so an exact match shows that the icon holds at least this size.
    EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
  }
}

TEST_F(QtDesktopWindow, TitleNamesTheShownFile) {
  Start(CopySample());
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("SPIEL_2000_27FF_2000.BIN - Quarnel Vers. 1.4c"));
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); }, "open dialog");
    Click(cmd::Open);
  }
  // After the cancelled dialog no file is loaded, and the title falls back to the program's name
  // alone.
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quarnel Vers. 1.4c"));
  // The octal bytes are ü and ß in UTF-8. An octal escape ends after three digits; a hexadecimal
  // one would also swallow the 'e' that follows.
  const std::string name = "Gr\303\274\303\237e.TXT";  // a UTF-8 name
  Restart(WriteFile(name, "HALLO\r\n"));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral(u"Gr\u00FC\u00DFe.TXT - Quarnel Vers. 1.4c"));
}

TEST_F(QtDesktopWindow, FindGoesFromHitToHitWrapsWithANoteAndSaysWhenNothingIsThere) {
  StartOnLines();
  ASSERT_EQ(CurrentRow(), 0);
  // Without MatchCase "call" hits rows 1 and 3. From row 0 the search goes to 1, then 3, then
  // round the end to 1 again; backwards from 1 it goes round the beginning to 3.
  FindText(QStringLiteral("call"));
  EXPECT_TRUE(Window().Finder().isVisible());
  // The bar sits below the list, which gives up its room.
  EXPECT_EQ(Window().Finder().geometry().top(), Window().List().geometry().bottom() + 1);
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 1);
  EXPECT_TRUE(Window().List().selectionModel()->isRowSelected(1));
  // No note for an ordinary hit; the note appears only after the search has passed an end.
  EXPECT_EQ(Window().Finder().Note().text(), QString());
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 3);
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 1);
  EXPECT_EQ(Window().Finder().Note().text(), QStringLiteral("Suche am Anfang fortgesetzt"));
  Window().RunDesktopCommand(cmd::FindPrevious);
  EXPECT_EQ(CurrentRow(), 3);
  EXPECT_EQ(Window().Finder().Note().text(), QStringLiteral("Suche am Ende fortgesetzt"));

  Window().Finder().MatchCase().setChecked(true);
  FindText(QStringLiteral("call"));
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 3);  // only the small "call" of line 4, itself included for the new search
  // The search stands on row 3, whose small "call" no longer matches, so it has to go round the
  // end to reach row 1.
  FindText(QStringLiteral("CALL"));
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 1);

  Window().Finder().MatchCase().setChecked(false);
  FindText(QStringLiteral(u"F\u00DCNFTE"));  // ü as the list shows it
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 4);
  FindText(QStringLiteral("JP"));
  Window().RunDesktopCommand(cmd::FindNext);
  // A search without a hit leaves the current line where it was.
  EXPECT_EQ(CurrentRow(), 4);
  EXPECT_EQ(Window().Finder().Note().text(), QStringLiteral("nicht gefunden"));
  FindText(QStringLiteral(u"\u2192"));  // no listing line can hold it
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(Window().Finder().Note().text(), QStringLiteral("nicht gefunden"));

  // Esc closes the bar and the list has its room back.
  const int barTop = Window().Finder().geometry().top();
  QTest::keyClick(&Window().Finder().Field(), Qt::Key_Escape);
  EXPECT_FALSE(Window().Finder().isVisible());
  EXPECT_GT(Window().List().geometry().bottom(), barTop);
}

TEST_F(QtDesktopWindow, AHitFarDownIsScrolledIntoView) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  Start(WriteFile("LANG.TXT", text));
  Trigger(cmd::TextView);
  FindText(QStringLiteral("Zeile 249"));  // no zero: the AC1 umlaut mode shows it as a slashed O
  Window().RunDesktopCommand(cmd::FindNext);
  // Makes sure that the right line was hit before its position is judged; a wrong hit near the top
  // would be visible without any scrolling.
  ASSERT_EQ(Rows().value(CurrentRow()), QStringLiteral("Zeile 249"));
  const QRect hit = Window().List().visualRect(Window().List().currentIndex());
  // The whole row must lie inside the viewport, not just a strip of it at the edge.
  EXPECT_TRUE(Window().List().viewport()->rect().contains(hit)) << hit.y();
}

TEST_F(QtDesktopWindow, FindBarKeysAndButtons) {
  StartOnLines();
  Key(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Window().Finder().isVisible());
  EXPECT_TRUE(Window().Finder().Field().hasFocus());
  // "zeile" occurs in rows 0, 1 and 2. Return takes row 0, F3 and the next button go on to 1 and
  // 2, and the previous button and Shift+F3 lead back to 0, so no step passes an end.
  QTest::keyClicks(&Window().Finder().Field(), QStringLiteral("zeile"));
  QTest::keyClick(&Window().Finder().Field(), Qt::Key_Return);
  EXPECT_EQ(CurrentRow(), 0);  // a new text may hit the current line itself
  Key(Qt::Key_F3);
  EXPECT_EQ(CurrentRow(), 1);
  QTest::mouseClick(&Window().Finder().NextButton(), Qt::LeftButton);
  EXPECT_EQ(CurrentRow(), 2);
  QTest::mouseClick(&Window().Finder().PreviousButton(), Qt::LeftButton);
  EXPECT_EQ(CurrentRow(), 1);
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(CurrentRow(), 0);
}

TEST_F(QtDesktopWindow, SeveralLinesAreSelectedAndCopiedAsUtf8) {
  StartOnLines();
  QListView& list = Window().List();
  ClickRow(1);
  // Shift extends the selection from row 1 to row 2, and Ctrl adds row 4 without dropping them:
  // three rows, with a gap at row 3.
  ClickRow(2, Qt::ShiftModifier);
  ClickRow(4, Qt::ControlModifier);
  EXPECT_EQ(list.selectionModel()->selectedIndexes().size(), 3);
  EXPECT_EQ(State().Lines.SelectedLine(), 4);  // the current line is the shell's selected line
  Window().RunDesktopCommand(cmd::Copy);
  // The copied lines stand in the order of the list, the unselected row 3 is left out, and each
  // line ends with a line feed, the last one too.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral(u"zweite Zeile mit CALL\ndritte Zeile\nf\u00FCnfte\n"));

  // Shift+arrows extend the selection from the current line.
  ClickRow(0);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  Window().RunDesktopCommand(cmd::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("erste Zeile\nzweite Zeile mit CALL\n"));

  Window().RunDesktopCommand(cmd::SelectAll);
  // Five short lines and the long one; the line end that closes the file adds no empty seventh
  // row.
  EXPECT_EQ(list.selectionModel()->selectedIndexes().size(), 6);
}

TEST_F(QtDesktopWindow, ZeileAnzeigenShowsTheCurrentLineOfSeveralSelected) {
  Start(CopySample());
  Trigger(cmd::TextView);  // the reassembly, whose menu has "Zeile anzeigen"
  ClickRow(2);
  // Rows 2 to 5 are selected and 5, the one clicked last, is the current one. The menu entry must
  // show that row, neither the first selected nor the one under the pointer.
  ClickRow(5, Qt::ShiftModifier);
  const QStringList rows = Rows();
  QString shown;
  {
    ModalDriver driver;
    driver.Then<QMenu>([](QMenu& menu) { ChooseMenuItem(menu, QStringLiteral("Zeile anzeigen")); }, "context menu");
    driver.Then<QMessageBox>(
        [&](QMessageBox& box) {
          shown = box.text();
          box.button(QMessageBox::Ok)->click();
        },
        "line box");
    RightClickInList();
    Settle();
  }
  EXPECT_EQ(shown, rows.at(5));
}

TEST_F(QtDesktopWindow, ANewListingIsSearchedFromItsFirstLine) {
  StartOnLines();
  FindText(QStringLiteral("Zeile"));
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 0);
  Trigger(cmd::HexDump);
  // With the text unchanged, a further search would go on to row 1. The rebuilt listing starts the
  // search anew, so row 0 may be hit once more.
  Trigger(cmd::TextView);  // rebuilt: the first line is selected again
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(CurrentRow(), 0);
}

TEST_F(QtDesktopWindow, RightClickKeepsTheSelectionAndKopierenCopiesIt) {
  Start(CopySample());  // the hex dump, whose menu has items
  QListView& list = Window().List();
  ClickRow(2);
  ClickRow(3, Qt::ShiftModifier);
  const QStringList rows = Rows();
  QStringList shown;
  {
    ModalDriver driver;
    driver.Then<QMenu>(
        [&](QMenu& menu) {
          for (QAction* action : menu.actions()) {
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
          }
          ChooseMenuItem(menu, QStringLiteral("Kopieren"));
        },
        "context menu");
    RightClickInList();  // into row 0, outside the selection
    Settle();
  }
  ASSERT_FALSE(shown.isEmpty());
  // Copying comes last, behind a separator, whatever entries the view itself puts before it.
  EXPECT_EQ(shown.mid(shown.size() - 2), QStringList({"-", "Kopieren"}));
  EXPECT_EQ(list.selectionModel()->selectedIndexes().size(), 2);
  // The right click moves neither the selection nor the current line, although the pointer is on
  // another row; otherwise the copy would hold that row.
  EXPECT_EQ(list.currentIndex().row(), 3);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), rows.at(2) + u'\n' + rows.at(3) + u'\n');
}

TEST_F(QtDesktopWindow, RecentFilesAcrossTwoRunsAndAGoneOneIsDropped) {
  const std::string first = WriteFile("EINS.TXT", "EINS\r\n");
  const std::string second = WriteFile("ZWEI.TXT", "ZWEI\r\n");
  Start(first);
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([&](QFileDialog& dialog) { ChooseFile(dialog, second); }, "open dialog");
    Click(cmd::Open);
  }
  Stop();
  const std::string prefs = ReadFile(PreferenceFile());
  // The file opened last comes first: ZWEI.TXT was opened after EINS.TXT and so gets DATEI1.
  EXPECT_NE(prefs.find("[Zuletzt]\r\nDATEI1=\"" + second + "\"\r\nDATEI2=\"" + first + "\"\r\n"), std::string::npos)
      << prefs;

  Start(WriteFile("DREI.TXT", "DREI\r\n"));
  // The menu's entries are built on request, so it has to be refreshed before they are read or
  // triggered; the same holds after each change below.
  Window().RefreshRecentMenu();
  QStringList items;
  for (const QAction* action : Window().RecentMenu().actions()) items << action->text();
  // The third run puts DREI.TXT in front, followed by ZWEI.TXT and EINS.TXT. Opening EINS.TXT from
  // index 2 moves it to the front and pushes ZWEI.TXT to index 2, where it is triggered later.
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items.at(0), QStringLiteral("&1 ") + QString::fromStdString(PathOf("DREI.TXT")));
  EXPECT_EQ(items.at(1), QStringLiteral("&2 ") + QString::fromStdString(second));
  Window().RecentMenu().actions().at(2)->trigger();  // EINS.TXT
  Settle();
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("EINS.TXT"));

  // Removed behind the program's back; the entry stays in the list until somebody chooses it.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(second)));
  Window().RefreshRecentMenu();
  QString message;
  {
    ModalDriver driver;
    driver.Then<QMessageBox>(
        [&](QMessageBox& box) {
          message = box.windowTitle() + QStringLiteral(": ") + box.text();
          box.button(QMessageBox::Ok)->click();
        },
        "gone file");
    Window().RecentMenu().actions().at(2)->trigger();  // ZWEI.TXT, now third
    Settle();
  }
  EXPECT_EQ(message, QStringLiteral(u"Zuletzt ge\u00F6ffnet: Die Datei gibt es nicht mehr:\n") +
                         QString::fromStdString(second) + QStringLiteral("\nSie wird aus der Liste genommen."));
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("EINS.TXT"));  // the shown file stays
  Window().RefreshRecentMenu();
  // ZWEI.TXT has left the list, and EINS.TXT and DREI.TXT remain.
  EXPECT_EQ(Window().RecentMenu().actions().size(), 2);
}

TEST_F(QtDesktopWindow, ThePrinterDialogProposesAPdfNamedAfterTheShownFile) {
  Start(CopySample());
  {
    ModalDriver driver;
    // The answer No ends the printing, but by then the document name and the proposed path have
    // been set, and those are what is checked.
    driver.Then<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, "page-count question");
    Click(cmd::Print);
  }
  EXPECT_EQ(proposedDocName_, QStringLiteral("SPIEL_2000_27FF_2000.BIN"));
  EXPECT_EQ(proposedPdf_, QString::fromStdString(PathOf("SPIEL_2000_27FF_2000.pdf")));
  // A folder that cannot take the file: the home folder.
  EXPECT_EQ(ProposedPdfPath(QStringLiteral("/gibt/es/nicht/SPIEL.BIN")),
            QDir::homePath() + QStringLiteral("/SPIEL.pdf"));

  // Qt's own dialog shows that name for "Print to File (PDF)".
  QPrinter printer;
  printer.setOutputFileName(proposedPdf_);
  // Must follow the file name: QPrinter switches to PDF output for a name ending in .pdf, and Qt's
  // print dialog works with native printers only.
  printer.setOutputFormat(QPrinter::NativeFormat);
  QPrintDialog dialog(&printer);
  dialog.show();
  Settle();
  // The field is found by the object name it has inside Qt's own dialog, so this depends on Qt and
  // not on the viewer.
  const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), proposedPdf_);
  dialog.reject();
}

TEST_F(QtDesktopWindow, ThePrintoutKeepsItsOwnFontWhateverTheListsZoom) {
  StartOnLines();
  // Prints the current listing once and returns the words of the first page with their places, so
  // that two printouts can be compared word by word.
  const auto printedWords = [this] {
    ModalDriver driver;
    driver.Then<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, "page-count question");
    Click(cmd::Print);
    Settle();
    const std::vector<PdfPage> pages = ReadPdf(pdfPath_);
    return pages.empty() ? std::vector<PdfWord>{} : pages.front().words;
  };
  const std::vector<PdfWord> plain = printedWords();
  // Without any word the loop below would compare nothing and pass.
  ASSERT_FALSE(plain.empty());
  for (int i = 0; i < 4; ++i) Window().RunDesktopCommand(cmd::ZoomIn);
  // Two steps led from 10 to 12, four lead to 16, so the steps are not all one point wide.
  ASSERT_EQ(Window().Zoom(), 16);
  const std::vector<PdfWord> zoomed = printedWords();
  // The loop uses one index for both printouts, which needs equal lengths.
  ASSERT_EQ(zoomed.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(zoomed[i].text, plain[i].text);
    // A word's height follows the font size and its left edge follows the widths of the characters
    // before it; both staying equal shows that the zoom of 16 did not reach the printout.
    EXPECT_DOUBLE_EQ(zoomed[i].yMax - zoomed[i].yMin, plain[i].yMax - plain[i].yMin) << plain[i].text.toStdString();
    EXPECT_DOUBLE_EQ(zoomed[i].xMin, plain[i].xMin) << plain[i].text.toStdString();
  }
}

TEST_F(QtDesktopWindow, AFileDroppedOnTheWindowOpens) {
  Start(CopySample());
  const std::string dropped = WriteFile("WURF.TXT", "GEWORFEN\r\n");
  EXPECT_TRUE(DropFile(dropped));
  Settle();
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("WURF.TXT"));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("WURF.TXT - Quarnel Vers. 1.4c"));

  // Two files at once are not taken.
  QMimeData two;
  // The first file was accepted on its own just before, so the refusal comes from there being two.
  two.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped)), QUrl::fromLocalFile(QStringLiteral("/x"))});
  EXPECT_FALSE(DragEnters(two));
}

}  // namespace
}  // namespace quarnel::qt::testing

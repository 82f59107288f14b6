// The open button, and the context commands of the reassembly: separators
// and "Zeile anzeigen".
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

// A semicolon and 75 hyphens make 76 characters. The tests compare whole rows with it, so a row
// that merely contains hyphens is not counted.
const QString kSeparator = QStringLiteral(";") + QString(75, u'-');

class QtOpenAndReassembly : public ViewerFixture {
 protected:
  // Only queues the step; nothing is chosen until the menu is open. It must therefore be called
  // before the right click, and `item` is copied into the step because the step runs after this
  // call has returned.
  void ChooseInContextMenu(ModalDriver& driver, const QString& item) {
    driver.Then<QMenu>([item](QMenu& menu) { ChooseMenuItem(menu, item); }, "context menu");
  }
};

TEST_F(QtOpenAndReassembly, OpenButtonShowsTheChosenFile) {
  Start(CopySample());
  const std::string other = WriteFile("wetter.txt", "M{rz 2024\r\n");
  {
    // The block ends the driver's life before the expectations, so a step that never ran is
    // reported ahead of any wrong field it may have caused.
    ModalDriver driver;
    driver.Then<QFileDialog>(
        [&other](QFileDialog& dialog) {
          EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"Zu betrachtende Datei ausw\u00E4hlen:"));
          ChooseFile(dialog, other);
        },
        "open dialog");
    Click(cmd::Open);
  }
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("wetter.txt"));
  EXPECT_EQ(FieldText(StatusField::KindLine), QStringLiteral("Dateityp  : Textdatei, normal"));
}

// Cancelling does not bring the earlier file back: the sample was loaded before the click, yet
// rows, name and text view are gone afterwards. The kind field then holds a single blank, not an
// empty string.
TEST_F(QtOpenAndReassembly, OpenFollowedByCancelLeavesAnEmptyWindow) {
  Start(CopySample());
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); }, "open dialog");
    Click(cmd::Open);
  }
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("(keine Datei geladen)"));
  EXPECT_EQ(FieldText(StatusField::KindLine), QStringLiteral(" "));
  EXPECT_FALSE(Window().MenuAction(cmd::TextView).isEnabled());
}

TEST_F(QtOpenAndReassembly, SeparatorsGoAndComeBackThroughTheContextMenu) {
  Start(CopySample());
  Trigger(cmd::TextView);
  EXPECT_EQ(FieldText(StatusField::ColumnHeader), QStringLiteral("Adr.   Code         Mnemo                Kommentar"));
  // Without a separator at the start, the counts below would prove nothing about hiding, so the
  // test stops here.
  ASSERT_TRUE(Rows().contains(kSeparator));
  {
    ModalDriver driver;
    ChooseInContextMenu(driver, QStringLiteral("keine Trennlinien"));
    RightClickInList();
    Settle();
  }
  // The separator below ";ORG" stays: it belongs to the listing's head, not to a routine's end.
  EXPECT_EQ(Rows().count(kSeparator), 1);
  EXPECT_TRUE(Window().MenuAction(cmd::SeparatorsAndBlanks).isChecked());  // the main menu shows the preference
  {
    ModalDriver driver;
    ChooseInContextMenu(driver, QStringLiteral("Trennlinien nach JMP, RET, ..."));
    RightClickInList();
    Settle();
  }
  // One separator survived the hiding, so only a count above one shows that the others have come
  // back.
  EXPECT_GT(Rows().count(kSeparator), 1);
}

TEST_F(QtOpenAndReassembly, ShowLineBoxCarriesTheSelectedLineAndTheFirstLineIsSelectedAfterwards) {
  Start(CopySample());
  Trigger(cmd::TextView);
  const QStringList rows = Rows();
  // Row index 4 is used below, so at least five rows are needed; the check asks for six or more.
  ASSERT_GT(rows.size(), 5);
  QListView& list = Window().List();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                    list.visualRect(Window().Model().index(4)).center());
  ASSERT_EQ(list.currentIndex().row(), 4);
  QString shown;
  QString caption;
  {
    ModalDriver driver;
    // Two steps for one right click: the menu comes first, and the entry chosen in it opens the
    // message box that the second step answers.
    ChooseInContextMenu(driver, QStringLiteral("Zeile anzeigen"));
    driver.Then<QMessageBox>(
        [&](QMessageBox& box) {
          shown = box.text();
          caption = box.windowTitle();
          box.button(QMessageBox::Ok)->click();
        },
        "line box");
    // The right click goes into the selected row itself, so the selection stays.
    QWidget* viewport = list.viewport();
    const QPoint local = list.visualRect(Window().Model().index(4)).center();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, local);
    // The event carries the same point twice, in viewport and in screen coordinates, so both refer
    // to row 4.
    QContextMenuEvent request(QContextMenuEvent::Mouse, local, viewport->mapToGlobal(local));
    QApplication::sendEvent(viewport, &request);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, local);
    Settle();
  }
  EXPECT_EQ(caption, QStringLiteral("Test"));
  EXPECT_EQ(shown, rows.at(4));
  // The selection stood on row 4 before the command, so row 0 here is the command's doing.
  EXPECT_EQ(list.currentIndex().row(), 0);
}

}  // namespace
}  // namespace quarnel::qt::testing

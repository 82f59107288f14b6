// One round of taking a program apart in the window: a table marked as
// words, a routine named and a line commented through the context menu, all
// three there again after the file is closed and reopened; a CALL followed
// and Alt+Left back; bytes found; an address gone to with Ctrl+G.
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "qt/address_dialog.h"
#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

const char kProgramName[] = "PROG_2000_2018_2000.BIN";
// A start frame; CALL 2010h, LD HL,200Ch, JR to itself; a table of two
// words no path reaches; the routine at 2010h; four bytes and a byte; a RET.
const std::string kProgram(
    "\000\011\101\015\315\020\040\041\014\040\030\376\020\040\030\040\076\001\311\000\000\000\000\000\311", 25);

class QtSteeringRound : public ViewerFixture {
 protected:
  void ShowReassembly() {
    Trigger(cmd::OemUmlauts);
    Trigger(cmd::TextView);
  }

  int RowStarting(const QString& start) {
    const QStringList rows = Rows();
    for (int row = 0; row < rows.size(); ++row) {
      if (rows[row].startsWith(start)) return row;
    }
    ADD_FAILURE() << "no row begins with " << start.toStdString() << "\n" << rows.join("\n").toStdString();
    return 0;
  }

  // Selects the row and chooses the item of its context menu; `more` answers what the item opens.
  void Choose(const QString& rowStart, const QString& item, const std::function<void(ModalDriver&)>& more = {},
              const QString& lastRowStart = {}) {
    ClickRow(RowStarting(rowStart));
    if (!lastRowStart.isEmpty()) ClickRow(RowStarting(lastRowStart), Qt::ShiftModifier);
    ModalDriver driver;
    driver.Then<QMenu>([item](QMenu& menu) { ChooseMenuItem(menu, item); }, "context menu");
    if (more) more(driver);
    RightClickInList();
    Settle();
    EXPECT_TRUE(driver.AllRan()) << item.toStdString();
  }

  static void Answer(ModalDriver& driver, const QString& text) {
    driver.Then<QInputDialog>(
        [text](QInputDialog& box) {
          box.setTextValue(text);
          box.accept();
        },
        "text box");
  }

  int Current() { return Window().List().currentIndex().row(); }
};

TEST_F(QtSteeringRound, TableNameAndCommentAreKeptInTheSteeringFileAndShownOnReopening) {
  const std::string path = WriteFile(kProgramName, kProgram);
  Start(path);
  ShowReassembly();
  // The plain reassembly shows the table as DJNZ and JR: both lines are marked.
  Choose("200Ch", QStringLiteral("Als Worttabelle"), {}, "200Eh");
  Choose("2010h", QStringLiteral(u"Marke benennen\u2026"), [](ModalDriver& d) { Answer(d, "EINS"); });
  Choose("2007h", QStringLiteral(u"Kommentar\u2026"),
         [](ModalDriver& d) { Answer(d, QStringLiteral(u"Tabelle f\u00FCr sp\u00E4ter")); });
  EXPECT_EQ(ReadFile(path + ".steuer"),
            "comment 2007 Tabelle f\303\274r sp\303\244ter\n"
            "words 200C-200F\n"
            "label 2010 EINS\n");
  Stop();

  Start(path);
  ShowReassembly();
  const QStringList rows = Rows();
  EXPECT_TRUE(rows.contains("200Ch               DEFW 2010h          ;EINS")) << rows.join("\n").toStdString();
  EXPECT_TRUE(rows.contains("EINS:" + QString(35, u' ') + "; Unterprogramm, aufgerufen von 2004h"))
      << rows.join("\n").toStdString();
  EXPECT_TRUE(
      rows.contains(QStringLiteral(u"2007h  21 0C 20     LD HL,200Ch         ;L200C ;Tabelle f\u00FCr sp\u00E4ter")))
      << rows.join("\n").toStdString();
  EXPECT_TRUE(rows.contains("2004h  CD 10 20     CALL 2010h          ;EINS")) << rows.join("\n").toStdString();
}

TEST_F(QtSteeringRound, FollowACallAndComeBackFindBytesAndGoToAnAddress) {
  Start(WriteFile(kProgramName, kProgram));
  ShowReassembly();
  // Enter on the CALL goes to its target; Alt+Left comes back.
  const int call = RowStarting("2004h");
  ClickRow(call);
  EXPECT_EQ(Window().LineAddressLabel().text(), QStringLiteral("Adresse 2004h"));
  Window().List().setFocus();
  QTest::keyClick(&Window().List(), Qt::Key_Return);
  EXPECT_EQ(Current(), RowStarting("2010h"));
  EXPECT_EQ(Window().LineAddressLabel().text(), QStringLiteral("Adresse 2010h"));
  EXPECT_EQ(Window().DesktopAction(cmd::GoBack).shortcut(), QKeySequence(QStringLiteral("Alt+Left")));
  Window().RunDesktopCommand(cmd::GoBack);
  EXPECT_EQ(Current(), call);
  Window().RunDesktopCommand(cmd::GoForward);
  EXPECT_EQ(Current(), RowStarting("2010h"));

  // The bytes of the CALL, from the first line on.
  ClickRow(0);
  Window().Finder().Open();
  Window().Finder().Hex().setChecked(true);
  Window().Finder().Field().setText("CD 10 20");
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(Current(), call);
  Window().Finder().Field().setText("0D CD1020");  // across two lines: it begins at the frame's end
  Window().RunDesktopCommand(cmd::FindNext);
  EXPECT_EQ(Current(), RowStarting("2000h"));
  ClickRow(call);

  // Ctrl+G asks for the address, proposing the selected line's.
  EXPECT_EQ(Window().DesktopAction(cmd::GoToAddress).shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
  {
    ModalDriver driver;
    driver.Then<AddressDialog>(
        [](AddressDialog& box) {
          EXPECT_EQ(box.windowTitle(), QStringLiteral("Gehe zu Adresse"));
          EXPECT_EQ(box.Field().text(), QStringLiteral("2004"));
          box.Field().setText("2016");
          box.OkButton().click();
        },
        "address box");
    Window().RunDesktopCommand(cmd::GoToAddress);
    Settle();
    EXPECT_TRUE(driver.AllRan());
  }
  EXPECT_EQ(Current(), RowStarting("2016h"));
}

}  // namespace
}  // namespace quarnel::qt::testing

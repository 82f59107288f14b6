// The list's context menu and the address box, through the right button, the
// pop-up menu and the box's own field and buttons.
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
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

// The addresses fit the contents: 1800h to 1812h, both included, are 13h = 19 bytes, the length of
// kDigits.
const char kDigitsName[] = "ZAHL_1800_1812_1800.BIN";
// At sixteen bytes a line this makes two dump lines: 30h to 3Fh, which is '0' to '?', and a short
// one with the remaining three bytes. The tests look at the end of the first and the address of
// the second.
const std::string kDigits = "0123456789:;<=>?AB\n";

struct ShownMenu {
  QStringList items;  // "-" for a separator, "[x] " before a checked item
  QRect geometry;
};

// Copies what the tests compare out of the menu while it is open, so that nothing has to touch the
// menu after it has closed.
ShownMenu Describe(QMenu& menu) {
  ShownMenu shown;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      shown.items << QStringLiteral("-");
    } else {
      // The tick becomes part of the text, so one comparison of the list covers wording, order,
      // separators and checked state together.
      shown.items << (action->isChecked() ? QStringLiteral("[x] ") : QString()) + action->text();
    }
  }
  shown.geometry = menu.geometry();
  return shown;
}

class QtContextMenu : public ViewerFixture {
 protected:
  // Right-clicks into the list and hands the menu that opens to `handle`.
  void RightClick(const std::function<void(QMenu&)>& handle) {
    ModalDriver driver;
    // The step is queued before the click, so it is already waiting when the menu opens.
    driver.Then<QMenu>(
        [&](QMenu& menu) {
          // Described before `handle` runs, because the handlers close the menu or choose from it.
          shown_ = Describe(menu);
          handle(menu);
        },
        "context menu");
    at_ = RightClickInList();
    Settle();
  }

  // Holds the menu described last; a further right click overwrites it, so a test compares it
  // before opening the next one.
  ShownMenu shown_;
  QPoint at_;
};

TEST_F(QtContextMenu, HexDumpMenuOpensAtThePointer) {
  Start(WriteFile(kDigitsName, kDigits));
  RightClick([](QMenu& menu) { menu.close(); });
  // The desktop viewer's "Kopieren" follows the view's own items, behind a separator.
  EXPECT_EQ(shown_.items, QStringList({"[x] ASCII", "-", QStringLiteral(u"Zeilenpr\u00FCfsumme"), "-",
                                       "Anfangsadresse der Anzeige setzen", "-", "Kopieren"}));
  // Its top left corner at the pointer, as the desktop's own menus open.
  EXPECT_NEAR(shown_.geometry.left(), at_.x(), 2);
  // `at_` has to be a screen position here, as a pop-up menu is a window of its own and its
  // geometry is given in screen coordinates.
  EXPECT_EQ(shown_.geometry.top(), at_.y());
}

TEST_F(QtContextMenu, ChecksumFromTheMenuSwitchesTheDumpButNotTheMainMenu) {
  Start(WriteFile(kDigitsName, kDigits));
  {
    ModalDriver driver;
    driver.Then<QMenu>([](QMenu& menu) { ChooseMenuItem(menu, QStringLiteral(u"Zeilenpr\u00FCfsumme")); },
                       "context menu");
    RightClickInList();
  }
  // The menu has closed, but the choice reaches the shell only from the event loop.
  EXPECT_TRUE(Rows().front().endsWith(QStringLiteral("<=>?")));
  Settle();
  // The line's bytes are 30h to 3Fh. Their exclusive or is 00h, as expected here with zeros shown
  // as Ø, while their plain sum, 378h, would end in 78.
  EXPECT_TRUE(Rows().front().endsWith(QStringLiteral(u"        * \u00D8\u00D8 *"))) << Rows().front().toStdString();
  // The choice from the context menu changes the shown dump, yet the main menu goes on ticking the
  // ASCII form. The tick moves in the context menu alone, which the reopened menu shows at index
  // 2, behind "ASCII" and the separator.
  EXPECT_TRUE(Window().MenuAction(cmd::HexWithAscii).isChecked());
  EXPECT_FALSE(Window().MenuAction(cmd::HexWithChecksum).isChecked());
  RightClick([](QMenu& menu) { menu.close(); });
  EXPECT_EQ(shown_.items.value(2), QStringLiteral(u"[x] Zeilenpr\u00FCfsumme"));
}

// After the reassembly's items the desktop viewer offers the program-flow analysis.
TEST_F(QtContextMenu, ReassemblyMenuOffersTheAnalysisAndItsListing) {
  // A start frame, then JP to itself.
  Start(WriteFile("PROG_2000_2006_2000.BIN", std::string("\000\011\101\015\303\004\040", 7)));
  Trigger(cmd::TextView);
  {
    ModalDriver driver;
    driver.Then<QMenu>(
        [&](QMenu& menu) {
          shown_ = Describe(menu);
          ChooseMenuItem(menu, QStringLiteral("Programmfluss analysieren"));
        },
        "context menu");
    RightClickInList();
  }
  Settle();
  const qsizetype analysis = shown_.items.indexOf("Programmfluss analysieren");
  // `indexOf` gives -1 for a missing entry. As a ticked entry would begin with "[x] ", finding the
  // bare text also shows that the analysis was still off when the menu opened.
  ASSERT_GT(analysis, 0) << shown_.items.join("|").toStdString();
  // `mid` without a length runs to the end of the list, so this fixes everything from two entries
  // before the analysis to the last one and leaves open what comes earlier.
  EXPECT_EQ(shown_.items.mid(analysis - 2),
            QStringList({"Zeile anzeigen", "-", "Programmfluss analysieren", "-", "Als Code", "Als Daten", "Als Text",
                         "Als Worttabelle", QStringLiteral(u"Einsprung hinzuf\u00FCgen\u2026"), "-", "Kopieren"}));
  // The seven bytes 00 09 41 0D C3 04 20 lie at 2000h to 2006h. The frame takes the first four, so
  // the jump C3 04 20 stands at 2004h and aims at 2004h: its own address must get the label L2004.
  EXPECT_TRUE(Rows().contains(QStringLiteral(u"L2\u00D8\u00D84:"))) << Rows().join("\n").toStdString();
  // The listing closes with the label and its address, which the analysis has to add at the end.
  EXPECT_EQ(Rows().back(), QStringLiteral(u";L2\u00D8\u00D84  2\u00D8\u00D84h"));
  RightClick([](QMenu& menu) { menu.close(); });
  EXPECT_TRUE(shown_.items.contains("[x] Programmfluss analysieren")) << shown_.items.join("|").toStdString();
}

TEST_F(QtContextMenu, PlainTextViewOffersOnlyKopieren) {
  Start(WriteFile("wetter.txt", "M{rz 2024\r\n"));
  Trigger(cmd::TextView);
  QStringList shown;
  {
    ModalDriver driver;
    driver.Then<QMenu>(
        [&](QMenu& menu) {
          // Texts are taken before the choice closes the menu. A separator has an empty text and
          // would show up as a further entry, so the comparison below also rules out a stray one.
          for (const QAction* action : menu.actions()) shown << action->text();
          ChooseMenuItem(menu, QStringLiteral("Kopieren"));
        },
        "context menu");
    RightClickInList();
    Settle();
  }
  EXPECT_EQ(shown, QStringList{QStringLiteral("Kopieren")});
  // The clipboard gets the line as the list shows it, not the file's bytes: '{' has become ä, '0'
  // has become Ø, and CR LF has become a single line feed.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(u"M\u00E4rz 2\u00D824\n"));
}

TEST_F(QtContextMenu, AContextRequestOutsideTheListOpensNoMenu) {
  Start(WriteFile(kDigitsName, kDigits));
  QLabel& field = Window().Field(StatusField::KindLine);
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), field.mapToGlobal(QPoint(5, 5)));
  // The event goes straight to the status field, past the list. Settle then gives a menu that
  // opens late the time to appear before the check.
  QApplication::sendEvent(&field, &request);
  Settle();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

class QtAddressBox : public QtContextMenu {
 protected:
  // Chooses "Anfangsadresse der Anzeige setzen" and hands the box to `handle`.
  void SetAddress(const std::function<void(AddressDialog&)>& handle, ModalDriver* more = nullptr) {
    ModalDriver driver;
    // Two steps in the order in which the windows open: the menu entry leads to the address box,
    // and `handle` must end that box itself.
    driver.Then<QMenu>([](QMenu& menu) { ChooseMenuItem(menu, QStringLiteral("Anfangsadresse der Anzeige setzen")); },
                       "context menu");
    driver.Then<AddressDialog>(handle, "address box");
    (void)more;
    RightClickInList();
    Settle();
    // The expectations of a test sit inside `handle`. If the box never opened they would not run
    // at all, and the test would pass without having checked anything; this line prevents that.
    EXPECT_TRUE(driver.AllRan());
  }
};

TEST_F(QtAddressBox, OpensWithItsCaptionAndThePresetSelected) {
  Start(WriteFile(kDigitsName, kDigits));
  SetAddress([](AddressDialog& box) {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("HEX-Anfangsadresse setzen:"));
    EXPECT_EQ(box.Field().text(), QStringLiteral("E000"));
    // The whole preset is selected, so the first key replaces it. The typing test below depends on
    // that: the four characters of E000 already fill the field.
    EXPECT_EQ(box.Field().selectedText(), QStringLiteral("E000"));
    EXPECT_EQ(box.Field().maxLength(), 4);
    EXPECT_TRUE(QFontInfo(box.Field().font()).fixedPitch());
    EXPECT_TRUE(box.Field().hasFocus());
    EXPECT_EQ(box.OkButton().text(), QStringLiteral("&OK"));
    EXPECT_TRUE(box.OkButton().isDefault());
    EXPECT_EQ(box.CancelButton().text(), QStringLiteral("&abbrechen"));
    box.CancelButton().click();
  });
}

TEST_F(QtAddressBox, TypedLettersBecomeCapitalsAndTheDumpStartsThere) {
  Start(WriteFile(kDigitsName, kDigits));
  SetAddress([](AddressDialog& box) {
    QTest::keyClicks(&box.Field(), QStringLiteral("ff"));
    EXPECT_EQ(box.Field().text(), QStringLiteral("FF"));
    QTest::keyClick(&box.Field(), Qt::Key_Return);  // Enter presses the default button
  });
  // "FF" is taken as 00FFh, without leading zeros having been typed. The second line follows
  // sixteen bytes later: 00FFh + 10h = 010Fh.
  EXPECT_TRUE(Rows().front().startsWith(QStringLiteral(u"\u00D8\u00D8FFh: "))) << Rows().front().toStdString();
  EXPECT_TRUE(Rows().at(1).startsWith(QStringLiteral(u"\u00D81\u00D8Fh: ")));
}

TEST_F(QtAddressBox, OnlyFourCharactersGoIn) {
  Start(WriteFile(kDigitsName, kDigits));
  SetAddress([](AddressDialog& box) {
    box.Field().clear();
    QTest::keyClicks(&box.Field(), QStringLiteral("123456"));
    // The fifth and sixth characters are dropped; the entry neither shifts nor loses its
    // beginning.
    EXPECT_EQ(box.Field().text(), QStringLiteral("1234"));
    box.OkButton().click();
  });
  EXPECT_TRUE(Rows().front().startsWith(QStringLiteral("1234h: ")));
}

TEST_F(QtAddressBox, AnInvalidEntryIsRefusedInABoxOwnedByTheAddressBoxAndStaysSelected) {
  Start(WriteFile(kDigitsName, kDigits));
  const QStringList before = Rows();
  // SetAddress expects one address box, but here the box is met twice: with the wrong entry, and
  // again once the error box above it has been answered. So the four steps are queued by hand in
  // that order.
  ModalDriver driver;
  QString error;
  bool ownedByTheAddressBox = false;
  QString selected;
  bool focused = false;
  driver.Then<QMenu>([](QMenu& menu) { ChooseMenuItem(menu, QStringLiteral("Anfangsadresse der Anzeige setzen")); },
                     "context menu");
  driver.Then<AddressDialog>(
      [](AddressDialog& box) {
        // G is no hexadecimal digit, though the length of four is right, so it is the value that
        // gets refused.
        box.Field().setText(QStringLiteral("G000"));
        box.OkButton().click();
      },
      "address box, G000");
  driver.Then<QMessageBox>(
      [&](QMessageBox& box) {
        error = box.windowTitle() + QStringLiteral(": ") + box.text();
        ownedByTheAddressBox = qobject_cast<AddressDialog*>(box.parentWidget()) != nullptr;
        box.button(QMessageBox::Ok)->click();
      },
      "error box");
  driver.Then<AddressDialog>(
      [&](AddressDialog& box) {
        // Read inside the step, while the box still exists. The refused text stays selected, so
        // the next key replaces it.
        selected = box.Field().selectedText();
        focused = box.focusWidget() == &box.Field();
        box.CancelButton().click();
      },
      "address box again");
  RightClickInList();
  Settle();
  EXPECT_TRUE(driver.AllRan());
  EXPECT_EQ(error, QStringLiteral("Fehler: Korrekten HEX-Wert 4-stellig eintragen."));
  EXPECT_TRUE(ownedByTheAddressBox);
  EXPECT_EQ(selected, QStringLiteral("G000"));
  EXPECT_TRUE(focused);
  EXPECT_EQ(Rows(), before);  // cancelled: no change
}

TEST_F(QtAddressBox, F1AndAnEmptyEntryLeaveTheBoxOpenAndEscCancelsIt) {
  Start(WriteFile(kDigitsName, kDigits));
  const QStringList before = Rows();
  bool closedByEsc = false;
  SetAddress([&](AddressDialog& box) {
    QTest::keyClick(&box.Field(), Qt::Key_F1);
    EXPECT_TRUE(box.isVisible());
    box.Field().clear();
    box.OkButton().click();
    EXPECT_TRUE(box.isVisible());
    // A valid address, so that Esc acting like OK would move the dump and be noticed in the rows.
    box.Field().setText(QStringLiteral("1000"));
    QTest::keyClick(&box.Field(), Qt::Key_Escape);
    closedByEsc = !box.isVisible();
    // If Esc did not close the box, this ends it, so the test fails at the check below and does
    // not hang in an open box.
    if (!closedByEsc) box.CancelButton().click();
  });
  EXPECT_TRUE(closedByEsc);
  EXPECT_EQ(Rows(), before) << "cancelled: the typed address is not taken";
}

TEST_F(QtAddressBox, AWindowManagerCloseEndsTheBoxAsCancelled) {
  Start(WriteFile(kDigitsName, kDigits));
  const QStringList before = Rows();
  SetAddress([](AddressDialog& box) {
    // The entry would be accepted by OK; unchanged rows therefore show that closing the window
    // counts as cancelling.
    box.Field().setText(QStringLiteral("1000"));
    box.close();
  });
  EXPECT_EQ(Rows(), before);
}

TEST_F(QtAddressBox, OnlyCharactersWithAWindows1252ByteCanBeTyped) {
  Start(WriteFile(kDigitsName, kDigits));
  SetAddress([](AddressDialog& box) {
    box.Field().clear();
    // QTest types only ASCII; a key that carries another character is sent as the platform would.
    for (const QChar c : QStringLiteral(u"1\u4E2D2")) {
      // The character travels in the event's text, and the key code says nothing about it. Of "1",
      // U+4E2D and "2" the middle one has no Windows-1252 byte and is dropped, while the digits
      // around it go in.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&box.Field(), &press);
    }
    EXPECT_EQ(box.Field().text(), QStringLiteral("12"));
    box.CancelButton().click();
  });
}

}  // namespace
}  // namespace quarnel::qt::testing

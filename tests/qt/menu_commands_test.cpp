// Menu 200 driven as a user drives it: every command changes what the window
// shows and the menu states as the rules say.
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

// The dump of a file with this name starts at 1800h, whereas that of wetter.txt starts at 0000h.
// The 19 bytes of kDigits therefore lie at 1800h to 1812h: one full row of sixteen and a second
// row of three.
const char kDigitsName[] = "ZAHL_1800_1812_1800.BIN";
// The bytes 30h to 3Fh fill the first row. The closing line feed, 0Ah, has no printable form, so
// it shows how the character column treats such a byte.
const std::string kDigits = "0123456789:;<=>?AB\n";
// A plain text: "{" is ä and "0" is Ø in AC1 umlaut mode; the trailing blanks belong to the lines.
const std::string kWeather = "M{rz 2024   \r\n  zwei  ";

// Adds nothing to the fixture but the suite name. Each test gets a fresh fixture object and calls
// Start first, because Window(), Rows() and Trigger() need a running viewer.
class QtMenuCommands : public ViewerFixture {};

TEST_F(QtMenuCommands, BarShowsTheDropDownTheFiveCommandsAndTheSeparators) {
  Start(WriteFile(kDigitsName, kDigits));
  QStringList bar;
  for (const QAction* action : Window().menuBar()->actions()) bar << action->text();
  // The bars here are entries with a text of their own. The separators inside the drop-down are
  // real ones, recognised by isSeparator() and written as "-" in the lists below.
  EXPECT_EQ(bar, QStringList({"&Datei", "|", "HEX-Dump", "Textansicht", "|", "AC1-Umlaute", "OEM-Umlaute",
                              "Umlaute 17h-1Dh", "|"}));
  const QMenu* file = Window().menuBar()->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  QStringList items;
  for (const QAction* action : file->actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->text());
  // The desktop viewer's recent files come before the end, behind a separator of their own; its
  // items for a recording's files follow the source and the steering file.
  EXPECT_EQ(items,
            QStringList({QStringLiteral(u"Als Quelltext sichern\u2026"),
                         QStringLiteral(u"Steuerdatei sichern unter\u2026"), QStringLiteral(u"Steuerdatei laden\u2026"),
                         QStringLiteral(u"Als z80-Datei sichern\u2026"), "Dateien der Aufnahme", "&Info", "-",
                         "&Voreinstellungen", "-", QStringLiteral(u"&Zuletzt ge\u00F6ffnet"), "-", "B&eenden"}));
  // Index 7 is "&Voreinstellungen" in the list just compared, counted from 0 with the separator at
  // 6 included. A new item above it shifts this index.
  const QMenu* prefs = file->actions().at(7)->menu();
  ASSERT_NE(prefs, nullptr);
  items.clear();
  for (const QAction* action : prefs->actions())
    items << (action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(items,
            QStringList({"Startansicht HEX", "Startansicht Text", "-", "HEX-Ansicht mit ASCII",
                         QStringLiteral(u"HEX-Ansicht mit Zeilenpr\u00FCfsumme"), "-", "Trennlinien+Leerzeichen"}));
}

TEST_F(QtMenuCommands, OemUmlautsRebuildWithoutConversionAndSwapTheGreyedPair) {
  Start(WriteFile(kDigitsName, kDigits));
  Trigger(cmd::OemUmlauts);
  // Without conversion the digit 0 stays a plain 0 in addresses, byte values and text alike, and
  // 0Ah appears as a dot.
  EXPECT_EQ(Rows().mid(0, 2), QStringList({
                                  "1800h: 30 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | 0123456789:;<=>?",
                                  "1810h: 41 42 0A                                         | AB.",
                              }));
  EXPECT_TRUE(Window().MenuAction(cmd::Ac1Umlauts).isEnabled());
  EXPECT_FALSE(Window().MenuAction(cmd::OemUmlauts).isEnabled());
  Trigger(cmd::Ac1Umlauts);
  // Back in AC1 mode the conversion covers the whole row, not just the character column: the
  // address 1800h and the byte 30h show their zeros as Ø too.
  EXPECT_TRUE(Rows().front().startsWith(QStringLiteral(u"18\u00D8\u00D8h: 3\u00D8")));
}

// The later ROM's letters at 14h to 1Eh: the third command converts them and greys itself.
TEST_F(QtMenuCommands, Umlauts17hConvertTheControlRangeAndGreyTheirCommand) {
  // The octal escapes are the bytes 17h and 1Dh, so the file holds 30 17 5B 1D. In this mode they
  // read Ø, Ä, an unchanged bracket and ß.
  Start(WriteFile(kDigitsName, std::string("0\027[\035", 4)));
  EXPECT_TRUE(Window().MenuAction(cmd::Ac1Umlauts17h).isEnabled());
  Trigger(cmd::Ac1Umlauts17h);
  EXPECT_EQ(
      Rows().front(),
      QStringLiteral(u"18\u00D8\u00D8h: 3\u00D8 17 5B 1D                                      | \u00D8\u00C4[\u00DF"));
  EXPECT_FALSE(Window().MenuAction(cmd::Ac1Umlauts17h).isEnabled());
  EXPECT_TRUE(Window().MenuAction(cmd::Ac1Umlauts).isEnabled());
  EXPECT_TRUE(Window().MenuAction(cmd::OemUmlauts).isEnabled());
  Trigger(cmd::OemUmlauts);
  // The same four bytes without conversion: both control codes fall back to dots, while the byte
  // values stay as they were.
  EXPECT_EQ(Rows().front(), QStringLiteral(u"1800h: 30 17 5B 1D                                      | 0.[."));
  EXPECT_TRUE(Window().MenuAction(cmd::Ac1Umlauts17h).isEnabled());
}

TEST_F(QtMenuCommands, ChecksumColumnSwitchesAtOnceAndMovesTheCheckMark) {
  Start(WriteFile(kDigitsName, kDigits));
  Trigger(cmd::HexWithChecksum);
  // The checksum is the exclusive or of the row's bytes. In the second row 41h with 42h gives 03h,
  // and with 0Ah gives 09h; the sixteen values 30h to 3Fh cancel out to 00h. The zeros are shown
  // as Ø.
  EXPECT_EQ(Rows().mid(0, 2), QStringList({
                                  QStringLiteral(u"18\u00D8\u00D8h: 3\u00D8 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D "
                                                 u"3E 3F        * \u00D8\u00D8 *"),
                                  QStringLiteral(u"181\u00D8h: 41 42 \u00D8A                                      "
                                                 u"          * \u00D89 *"),
                              }));
  // The two dump layouts exclude each other, so setting one mark must clear the other.
  EXPECT_TRUE(Window().MenuAction(cmd::HexWithChecksum).isChecked());
  EXPECT_FALSE(Window().MenuAction(cmd::HexWithAscii).isChecked());
}

TEST_F(QtMenuCommands, ViewCommandsSwitchBetweenDumpAndTextAndGreyTheViewInForce) {
  Start(WriteFile("wetter.txt", kWeather));
  Trigger(cmd::TextView);
  // The CR LF pair ends the first line and is not shown, and the last line counts although no line
  // end follows it.
  EXPECT_EQ(Rows(), QStringList({QStringLiteral(u"M\u00E4rz 2\u00D824   "), "  zwei  "}));
  // The text view has no columns to name, so the field holds one blank, not an empty string.
  EXPECT_EQ(FieldText(StatusField::ColumnHeader), QStringLiteral(" "));
  EXPECT_EQ(FieldText(StatusField::LineCount), QStringLiteral("2 Zeilen"));
  EXPECT_TRUE(Window().MenuAction(cmd::HexDump).isEnabled());
  EXPECT_FALSE(Window().MenuAction(cmd::TextView).isEnabled());
  // Only the working view changed: the start view stays as it was.
  EXPECT_TRUE(Window().MenuAction(cmd::StartViewHex).isChecked());

  Trigger(cmd::HexDump);
  // The dump gives the stored byte 7Bh, which the text view showed as ä; conversion changes the
  // display, not the data.
  EXPECT_TRUE(Rows().front().startsWith(QStringLiteral(u"\u00D8\u00D8\u00D8\u00D8h: 4D 7B")));
  EXPECT_FALSE(Window().MenuAction(cmd::HexDump).isEnabled());
  EXPECT_TRUE(Window().MenuAction(cmd::TextView).isEnabled());
}

TEST_F(QtMenuCommands, StartViewTextSwitchesTheShownViewAtOnce) {
  Start(WriteFile("wetter.txt", kWeather));
  Trigger(cmd::StartViewText);
  EXPECT_EQ(Rows().size(), 2);
  EXPECT_TRUE(Window().MenuAction(cmd::StartViewText).isChecked());
  EXPECT_FALSE(Window().MenuAction(cmd::StartViewHex).isChecked());
  // The greyed command shows that the text view is in force, although TextView itself was never
  // triggered.
  EXPECT_FALSE(Window().MenuAction(cmd::TextView).isEnabled());
}

TEST_F(QtMenuCommands, SeparatorsAndBlanksToggleTheirCheckMark) {
  Start(WriteFile(kDigitsName, kDigits));
  Trigger(cmd::SeparatorsAndBlanks);
  // The mark is set at the start, so the first trigger clears it and the second brings it back.
  EXPECT_FALSE(Window().MenuAction(cmd::SeparatorsAndBlanks).isChecked());
  Trigger(cmd::SeparatorsAndBlanks);
  EXPECT_TRUE(Window().MenuAction(cmd::SeparatorsAndBlanks).isChecked());
}

TEST_F(QtMenuCommands, InfoShowsTheShortHelpInABoxOwnedByTheWindow) {
  Start(WriteFile(kDigitsName, kDigits));
  // The step must be queued before the command is triggered: the box runs its own event loop, and
  // Trigger does not return until the box is closed.
  ModalDriver driver;
  QString text;
  driver.Then<QMessageBox>(
      [&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Info & Kurzhilfe"));
        EXPECT_EQ(box.parentWidget(), &Window());
        EXPECT_EQ(box.buttons().size(), 1);
        // Copied out here because the checks on the text run after the box has closed.
        text = box.text();
        box.button(QMessageBox::Ok)->click();
      },
      "info box");
  Trigger(cmd::Info);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Folgende Dateitypen werden momentan erkannt:\n- Textdatei, normal\n")));
  EXPECT_TRUE(text.contains(u'\n' + QString(85, u'-') + u'\n'));
  EXPECT_TRUE(text.contains(QStringLiteral("Quarnel Vers. 1.4c")));
  // A box text shows its lines; no carriage return is left to show as a stray character.
  EXPECT_FALSE(text.contains(u'\r'));
}

TEST_F(QtMenuCommands, EscapeAndEnterInTheWindowChangeNothing) {
  Start(WriteFile(kDigitsName, kDigits));
  const QStringList before = Rows();
  // The keys go where the keyboard focus is: button 1004, which Enter must not press.
  QWidget* focus = QApplication::focusWidget();
  // This must stop the test on failure, since the key clicks below need a valid focus widget.
  ASSERT_EQ(focus, &Window().Button(cmd::Open));
  QTest::keyClick(focus, Qt::Key_Escape);
  QTest::keyClick(focus, Qt::Key_Return);
  // Qt tells the main Return key from the Enter key of the number pad, so both are tried.
  QTest::keyClick(focus, Qt::Key_Enter);
  // Sent to the window itself as well, so that Escape is also tested without passing through the
  // focused button.
  QTest::keyClick(&Window(), Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(Window().isVisible());
  EXPECT_FALSE(Window().Ended());
  EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace quarnel::qt::testing

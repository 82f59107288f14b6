// The window as it opens: with the bundled sample, with a file of our own
// whose dump is known by hand, and without a file.
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/posix/posix_file_port.h"
#include "qt/text_edge.h"
#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

using ::quarnel::command::Ac1Umlauts;
using ::quarnel::command::Ac1Umlauts17h;
using ::quarnel::command::HexDump;
using ::quarnel::command::HexWithAscii;
using ::quarnel::command::HexWithChecksum;
using ::quarnel::command::OemUmlauts;
using ::quarnel::command::SeparatorsAndBlanks;
using ::quarnel::command::StartViewHex;
using ::quarnel::command::StartViewText;
using ::quarnel::command::TextView;

// The nineteen bytes 30h to 3Fh, 41h, 42h, 0Ah under a name that carries the start address 1800h.
const char kDigitsName[] = "ZAHL_1800_1812_1800.BIN";
// The first sixteen bytes fill one dump line and three are left for a second. Counted from 1800h,
// the nineteenth byte lies at 1812h, the second number in the name.
const std::string kDigits = "0123456789:;<=>?AB\n";

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class QtStartup : public ViewerFixture {};

TEST_F(QtStartup, SampleOpensInItsStartViewWithCaptionFieldsAndMenus) {
  Start(CopySample());
  // The desktop's task bar tells viewers apart by the file's name in front.
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("SPIEL_2000_27FF_2000.BIN - Quarnel Vers. 1.4c"));
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("SPIEL_2000_27FF_2000.BIN"));
  EXPECT_EQ(FieldText(StatusField::KindLine), QStringLiteral("Dateityp  : MC-Programm mit Startrahmen"));
  EXPECT_EQ(FieldText(StatusField::ColumnHeader),
            QStringLiteral("        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F"));
  EXPECT_TRUE(FieldText(StatusField::CrcLine).startsWith(QStringLiteral(u"Pr\u00FCfsumme : CRC (SDLC) = ")));
  const QStringList rows = Rows();
  // Guards rows.front() below, which must not be called on an empty list.
  ASSERT_GT(rows.size(), 2);
  // The start address 2000h from the name, its zeros shown as AC1 umlaut mode writes them.
  EXPECT_TRUE(rows.front().startsWith(QStringLiteral(u"2\u00D8\u00D8\u00D8h: "))) << rows.front().toStdString();
  // The count covers all rows of the list, the blank line and the CRC line included.
  EXPECT_EQ(FieldText(StatusField::LineCount), QStringLiteral("%1 Zeilen").arg(rows.size()));
  EXPECT_EQ(Window().List().currentIndex().row(), 0);

  // Start view hex dump, AC1 umlauts: the state in force is greyed, the other choice enabled.
  EXPECT_FALSE(Window().MenuAction(HexDump).isEnabled());
  EXPECT_TRUE(Window().MenuAction(TextView).isEnabled());
  EXPECT_FALSE(Window().MenuAction(Ac1Umlauts).isEnabled());
  EXPECT_TRUE(Window().MenuAction(OemUmlauts).isEnabled());
  // The start view is a preference and shows its state by a check mark, unlike the view and umlaut
  // commands above, which show theirs by being greyed.
  EXPECT_TRUE(Window().MenuAction(StartViewHex).isChecked());
  EXPECT_FALSE(Window().MenuAction(StartViewText).isChecked());
  EXPECT_TRUE(Window().MenuAction(HexWithAscii).isChecked());
  EXPECT_FALSE(Window().MenuAction(HexWithChecksum).isChecked());
  EXPECT_TRUE(Window().MenuAction(SeparatorsAndBlanks).isChecked());
  for (int id : {HexDump, TextView, Ac1Umlauts, OemUmlauts, Ac1Umlauts17h}) {
    EXPECT_FALSE(Window().MenuAction(id).isChecked()) << id;  // the bar's commands are never checked
  }
}

TEST_F(QtStartup, HexDumpOfAKnownFileShowsEveryLineAsTheRulesLayItOut) {
  Start(WriteFile(kDigitsName, kDigits));
  EXPECT_EQ(FieldText(StatusField::KindLine), QStringLiteral("Dateityp  : Textdatei, normal"));
  // The first row holds bytes 30h to 3Fh at 1800h, with a wider gap after the eighth. The second
  // starts sixteen bytes on, at 1810h, and its three bytes are padded so that the text column
  // stays in line; 0Ah appears there as a dot. Zeros are replaced in addresses, byte values and
  // text, but not in the CRC 057B.
  EXPECT_EQ(Rows(), QStringList({
                        QStringLiteral(u"18\u00D8\u00D8h: 3\u00D8 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | "
                                       u"\u00D8123456789:;<=>?"),
                        QStringLiteral(u"181\u00D8h: 41 42 \u00D8A                                         | AB."),
                        QStringLiteral(" "),
                        QStringLiteral(u"Pr\u00FCfsumme : CRC (SDLC) = 057B"),
                    }));
  // The field repeats the last row of the dump word for word.
  EXPECT_EQ(FieldText(StatusField::CrcLine), QStringLiteral(u"Pr\u00FCfsumme : CRC (SDLC) = 057B"));
  EXPECT_EQ(FieldText(StatusField::LineCount), QStringLiteral("4 Zeilen"));
}

TEST_F(QtStartup, AFileNameFromTheFileSystemShowsAsItIsSpelt) {
  // The file system holds UTF-8 names; the shell passes them through untouched.
  Start(WriteFile("\303\234bung.txt", "eins\r\n"));
  // The bytes C3h 9Ch, written 303 234 in octal above, are one letter in UTF-8, U+00DC. The umlaut
  // mode leaves the name alone.
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral(u"\u00DCbung.txt"));
  EXPECT_EQ(Rows().size(), 3);  // six bytes: one dump line, the blank line, the CRC line
}

TEST_F(QtStartup, WithoutAFileTheOpenDialogComesFirstAndCancelLeavesAnEmptyWindow) {
  ModalDriver driver;
  driver.Then<QFileDialog>(
      [](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"Zu betrachtende Datei ausw\u00E4hlen:"));
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        // The template's six, the ROM images and the recordings before "alle Dateien".
        EXPECT_EQ(dialog.nameFilters().size(), 8);
        EXPECT_TRUE(dialog.nameFilters().front().contains(QStringLiteral("*.[rR][oO][mM]")));
        EXPECT_TRUE(dialog.nameFilters().front().contains(QStringLiteral("*.[wW][aA][vV]")));
        EXPECT_EQ(dialog.nameFilters().value(5), QStringLiteral("ROM-Dateien (*.ROM) (*.[rR][oO][mM])"));
        EXPECT_EQ(dialog.nameFilters().value(6), QStringLiteral("Kassettenaufnahmen (*.wav) (*.[wW][aA][vV])"));
        dialog.reject();
      },
      "open dialog at start-up");
  Start("");
  EXPECT_TRUE(driver.AllRan());
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quarnel Vers. 1.4c"));
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("(keine Datei geladen)"));
  EXPECT_TRUE(Rows().isEmpty());
  for (int id : {HexDump, TextView, Ac1Umlauts, OemUmlauts, Ac1Umlauts17h}) {
    EXPECT_FALSE(Window().MenuAction(id).isEnabled()) << id;
  }
  EXPECT_TRUE(Window().Button(command::Open).hasFocus());
}

TEST_F(QtStartup, AFileChosenInTheStartUpDialogIsShown) {
  const std::string path = WriteFile(kDigitsName, kDigits);
  ModalDriver driver;
  // Capturing the path by reference is enough here: the step runs while Start is waiting for the
  // dialog, and the path outlives the driver.
  driver.Then<QFileDialog>([&path](QFileDialog& dialog) { ChooseFile(dialog, path); }, "open dialog at start-up");
  Start("");
  EXPECT_EQ(FieldText(StatusField::FileName), QString::fromLatin1(kDigitsName));
  EXPECT_EQ(Rows().size(), 4);
}

// Only the message box has a step. An open dialog coming up after it during Start would be
// reported by the driver, so the failed start must not ask for another file.
TEST_F(QtStartup, AFileThatCannotBeOpenedIsReportedAndLeavesNoFile) {
  ModalDriver driver;
  QString text;
  QString caption;
  driver.Then<QMessageBox>(
      [&](QMessageBox& box) {
        text = box.text();
        caption = box.windowTitle();
        box.button(QMessageBox::Ok)->click();
      },
      "load failure");
  // PathOf is used without WriteFile, so the name points into the test's folder but no file is
  // there.
  Start(PathOf("missing.BIN"));
  EXPECT_EQ(text, QStringLiteral(u"Datei\u00F6ffnen fehlgeschlagen!\nDie Datei wurde nicht gefunden."));
  EXPECT_EQ(caption, QStringLiteral("Fehler!"));
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_FALSE(Window().MenuAction(HexDump).isEnabled());
}

TEST_F(QtStartup, AFileHeldByAnotherWindowSaysSoOnASecondLine) {
  const std::string path = WriteFile(kDigitsName, kDigits);
  PosixFilePort otherWindow;
  // A second file port stands in for the other window. The result stays in scope until the end of
  // the test, so that the file is still held when Start tries to open it.
  const OpenedFile held = otherWindow.OpenForReading(path, FileHold::Exclusive);
  // Stops the test if the hold was not obtained; Start would then meet a free file and the message
  // below would never come.
  ASSERT_TRUE(held.file);
  ModalDriver driver;
  QString text;
  driver.Then<QMessageBox>(
      [&](QMessageBox& box) {
        text = box.text();
        box.button(QMessageBox::Ok)->click();
      },
      "load failure");
  Start(path);
  // The first line is the same as for a missing file; only the second line tells the two causes
  // apart.
  EXPECT_EQ(text, QStringLiteral(u"Datei\u00F6ffnen fehlgeschlagen!\nDie Datei ist in einem anderen Fenster "
                                 u"ge\u00F6ffnet."));
  EXPECT_TRUE(Rows().isEmpty());
}

}  // namespace
}  // namespace quarnel::qt::testing

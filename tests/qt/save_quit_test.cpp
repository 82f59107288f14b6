// The buttons that write: save the listing, and end the program (which writes
// the preferences), and the other ways out that must do the same.
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

// Both lines end in blanks, the second also begins with some, and no line end follows it, so
// trimming and line ends can be told apart in the saved file.
const std::string kWeather = "M{rz 2024   \r\n  zwei  ";

class QtSaveAndQuit : public ViewerFixture {
 protected:
  // Presses the save button and answers its dialog with `target`.
  void SaveAs(ModalDriver& driver, const std::string& target) {
    // The dialog's proposal, title and filters are recorded before ChooseFile enters the target,
    // which could change the selection. The target is captured by value because the step runs only
    // once the caller has pressed the save button.
    driver.Then<QFileDialog>(
        [this, target](QFileDialog& dialog) {
          // value(0) yields an empty string when nothing is proposed, where an index would be out
          // of range.
          proposed_ = dialog.selectedFiles().value(0);
          title_ = dialog.windowTitle();
          filters_ = dialog.nameFilters();
          ChooseFile(dialog, target);
        },
        "save dialog");
  }
  // Adds one step for one box, so a command that shows two boxes needs two calls in their order.
  // The button must be one that the box has: QMessageBox::button() returns null for any other.
  void AnswerBox(ModalDriver& driver, QMessageBox::StandardButton button, const char* what) {
    driver.Then<QMessageBox>(
        [this, button](QMessageBox& box) {
          boxes_ << box.windowTitle() + QStringLiteral(": ") + box.text();
          box.button(button)->click();
        },
        what);
  }

  QString proposed_;
  QString title_;
  QStringList filters_;
  // Holds one "title: text" entry for each answered box, in the order of appearance, so comparing
  // the whole list also shows that no further box was answered.
  QStringList boxes_;
};

TEST_F(QtSaveAndQuit, SaveWritesTheShownLinesTrimmedWithCrLfInTheirOwnBytes) {
  Start(WriteFile("wetter.txt", kWeather));
  Trigger(cmd::TextView);
  // No such file exists yet, so no overwrite question comes and a single box step is enough.
  const std::string target = PathOf("ausgabe.TXT");
  {
    ModalDriver driver;
    SaveAs(driver, target);
    AnswerBox(driver, QMessageBox::Ok, "saved box");
    Click(cmd::Save);
  }
  EXPECT_EQ(title_, QStringLiteral("Speichern als ASCII-Text"));
  // The proposal keeps the shown file's base name and takes the extension .TXT.
  EXPECT_TRUE(proposed_.endsWith(QStringLiteral("/wetter.TXT"))) << proposed_.toStdString();
  ASSERT_EQ(filters_.size(), 1);
  EXPECT_TRUE(filters_.front().startsWith(QStringLiteral("Textdateien (*.TXT)")));
  EXPECT_EQ(boxes_, QStringList({QStringLiteral("Listing wurde als ASCII-Text gespeichert: ") +
                                 QString::fromStdString(target)}));
  // E4h and D8h: the listing's Windows-1252 bytes, unchanged by the way through Qt.
  EXPECT_EQ(ReadFile(target), "M\344rz 2\33024\r\n  zwei\r\n");
}

// The octal escapes are UTF-8: 303 266 is U+00F6 and 303 237 is U+00DF. The box has to show two
// letters there, not four separate characters.
TEST_F(QtSaveAndQuit, ATargetNamedInUtf8ShowsAsSpeltInTheSavedBox) {
  Start(WriteFile("wetter.txt", kWeather));
  const std::string target = PathOf("Gr\303\266\303\237e.TXT");
  {
    ModalDriver driver;
    SaveAs(driver, target);
    AnswerBox(driver, QMessageBox::Ok, "saved box");
    Click(cmd::Save);
  }
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_TRUE(boxes_.front().endsWith(QStringLiteral(u"/Gr\u00F6\u00DFe.TXT"))) << boxes_.front().toStdString();
}

TEST_F(QtSaveAndQuit, TheShownFileIsNotReplacedByItsListingEvenWhenOverwriteIsAnsweredYes) {
  const std::string shown = WriteFile("wetter.txt", kWeather);
  Start(shown);
  {
    ModalDriver driver;
    SaveAs(driver, shown);
    // Yes only settles the overwrite question. The save is refused after it, hence the second box,
    // and the file must keep its bytes.
    AnswerBox(driver, QMessageBox::Yes, "overwrite question");
    AnswerBox(driver, QMessageBox::Ok, "failure box");
    Click(cmd::Save);
  }
  ASSERT_EQ(boxes_.size(), 2);
  EXPECT_EQ(boxes_[1], QStringLiteral("Fehler!: Dateierzeugung schlug fehl\nDie Datei ist die angezeigte Datei."));
  EXPECT_EQ(ReadFile(shown), kWeather);
}

TEST_F(QtSaveAndQuit, AnExistingFileIsKeptWhenTheOverwriteQuestionIsAnsweredNo) {
  Start(WriteFile("wetter.txt", kWeather));
  const std::string target = WriteFile("alt.TXT", "bleibt");
  {
    ModalDriver driver;
    SaveAs(driver, target);
    AnswerBox(driver, QMessageBox::No, "overwrite question");
    Click(cmd::Save);
  }
  // The whole list is compared: after No there is neither a saved box nor a failure box.
  EXPECT_EQ(boxes_, QStringList({QStringLiteral(u"Fehler!: Datei schon vorhanden, \u00FCberschreiben?")}));
  EXPECT_EQ(ReadFile(target), "bleibt");
}

TEST_F(QtSaveAndQuit, CancelledSaveDialogWritesNothing) {
  Start(WriteFile("wetter.txt", kWeather));
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); }, "save dialog");
    Click(cmd::Save);
  }
  // This is the name the dialog proposes for wetter.txt. On a file system that tells upper from
  // lower case it is a different file, so the source itself does not make the check fail.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("wetter.TXT"))));
}

TEST_F(QtSaveAndQuit, SavingWithoutAFileSaysThereIsNothingToSave) {
  {
    // The start-up dialog gets a driver of its own, which ends with the block. A dialog that never
    // came is thus reported before the save button is pressed.
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); }, "open dialog at start-up");
    Start("");
  }
  ModalDriver driver;
  AnswerBox(driver, QMessageBox::Ok, "nothing to save");
  Click(cmd::Save);
  EXPECT_EQ(boxes_, QStringList({"Fehler!: Nichts da zum Sichern :-)"}));
}

TEST_F(QtSaveAndQuit, QuitButtonWritesThePreferencesAndEndsTheWindow) {
  Start(WriteFile("wetter.txt", kWeather));
  Click(cmd::Quit);
  Settle();
  EXPECT_TRUE(Window().Ended());
  EXPECT_FALSE(Window().isVisible());
  // [Prefs] first, as it always was; the desktop viewer's own sections follow it.
  const std::string written = ReadFile(PreferenceFile());
  // Only the part before the blank line and [Fenster] is compared. If that section were missing,
  // find() would return npos and substr() would take the whole text.
  EXPECT_EQ(written.substr(0, written.find("\r\n\r\n[Fenster]")),
            "[Prefs]\r\nTXT=0\r\nHG=16777215\r\nUML=1\r\nART=1\r\nMODE=0\r\nTRENN=1\r\nLEER=1");
}

// Checks three effects of the close request: the window counts as ended, the preferences are
// written and the file is let go. Its fields can still be read afterwards.
TEST_F(QtSaveAndQuit, TheWindowManagersCloseRequestDoesWhatBeendenDoes) {
  Start(WriteFile("wetter.txt", kWeather));
  EXPECT_TRUE(Window().close());
  EXPECT_TRUE(Window().Ended());
  EXPECT_NE(ReadFile(PreferenceFile()).find("ART=1"), std::string::npos);
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("(keine Datei geladen)"));
}

TEST_F(QtSaveAndQuit, PreferencesChosenInTheMenuSurviveARestart) {
  const std::string path = WriteFile("wetter.txt", kWeather);
  Start(path);
  Trigger(cmd::StartViewText);
  Trigger(cmd::HexWithChecksum);
  Trigger(cmd::OemUmlauts);
  Trigger(cmd::Quit);
  Settle();
  // The first viewer is let go before the second starts, so the settings checked below have to
  // come from the saved preferences.
  app_.reset();

  Start(path);
  // The trailing blanks are still there: trimming belongs to saving, not to the view.
  EXPECT_EQ(Rows(), QStringList({"M{rz 2024   ", "  zwei  "}));  // text view, no umlaut conversion
  EXPECT_TRUE(Window().MenuAction(cmd::StartViewText).isChecked());
  EXPECT_TRUE(Window().MenuAction(cmd::HexWithChecksum).isChecked());
  // A greyed umlaut command is the one in force, so disabled here means that the choice was
  // restored.
  EXPECT_FALSE(Window().MenuAction(cmd::OemUmlauts).isEnabled());
}

TEST_F(QtSaveAndQuit, AFileDroppedOnTheWindowOpensWithoutTheDialog) {
  Start(WriteFile("wetter.txt", kWeather));
  const std::string other = WriteFile("ZAHL_1800_1812_1800.BIN", "0123456789:;<=>?AB\n");
  EXPECT_TRUE(DropFile(other));
  Settle();
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("ZAHL_1800_1812_1800.BIN"));
  // Nineteen bytes make two dump lines, of 16 and 3 bytes; the blank line and the CRC line bring
  // the count to four.
  EXPECT_EQ(Rows().size(), 4);
}

TEST_F(QtSaveAndQuit, ADragOfSeveralFilesOrOfTextIsNotTaken) {
  Start(WriteFile("wetter.txt", kWeather));
  QMimeData two;
  two.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a")), QUrl::fromLocalFile(QStringLiteral("/tmp/b"))});
  EXPECT_FALSE(DragEnters(two));
  QMimeData text;
  // A path given as plain text is no file URL, so this drag is refused even though it names a
  // single file.
  text.setText(QStringLiteral("/tmp/a"));
  EXPECT_FALSE(DragEnters(text));
}

}  // namespace
}  // namespace quarnel::qt::testing

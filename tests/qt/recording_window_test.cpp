// The window and a cassette recording, with real keys and clicks: the list of
// its files, Enter and a double click into one, the menu back to the list,
// and "Als z80-Datei sichern...".
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "shell/commands.h"
#include "tape/recorded_samples.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;
using namespace ::quarnel::testing::tape;

class QtRecording : public ViewerFixture {
 protected:
  // The game at 2000h and the collection at 4000h, each after half a second of silence.
  std::string RecordTwoFiles() {
    StandardSave game;
    game.name = "SPIEL";
    game.blocks = {{0x2000, SampleBytes("SPIEL_2000_27FF_2000.BIN")}};
    game.run = 0x2000;
    TurboSave collection;
    collection.name = "SAMMLUNG";
    collection.load = 0x4000;
    collection.bytes = AllSamples();
    const MachineTiming timing;
    return WriteFile("band.wav", RecordTape({{SaveStandard(game, timing)}, {SaveTurbo(collection, timing)}}, {}, {}));
  }
};

// The game takes 4.66 s after its half second; the Turbo file begins 0.5 s later.
const QStringList kListRows = {
    QStringLiteral("  1  AC1    SPIEL            2000h 204Eh 2000h      1      0  0:00"),
    QStringLiteral("  2  Turbo  SAMMLUNG         4000h 44BEh -         38      0  0:05"),
};

TEST_F(QtRecording, TheListShowsTheFilesAndEnterOpensOne) {
  Start(RecordTwoFiles());
  EXPECT_EQ(Rows(), kListRows);
  EXPECT_EQ(FieldText(StatusField::KindLine), QStringLiteral("Dateityp  : Kassettenaufnahme"));
  EXPECT_FALSE(Window().MenuAction(cmd::RecordingFiles).isEnabled());

  ClickRow(1);
  QTest::keyClick(&Window().List(), Qt::Key_Return);
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("SAMMLUNG.z80"));
  EXPECT_EQ(Rows().value(0).left(7), QStringLiteral(u"4\u00D8\u00D8\u00D8h: "));  // the hex dump from 4000h
  EXPECT_TRUE(Window().MenuAction(cmd::RecordingFiles).isEnabled());

  Trigger(cmd::RecordingFiles);
  EXPECT_EQ(Rows(), kListRows);
  EXPECT_EQ(Window().List().currentIndex().row(), 1);

  // A double click on the game's line, as the platform sends it: a click, then the second press.
  QListView& list = Window().List();
  const QPoint game = list.visualRect(Window().Model().index(0)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, game);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, game);
  EXPECT_EQ(FieldText(StatusField::FileName), QStringLiteral("SPIEL.z80"));
}

TEST_F(QtRecording, SaveAsZ80FileWritesTheSelectedFile) {
  Start(RecordTwoFiles());
  ClickRow(0);
  const std::string target = PathOf("spiel.z80");
  QString proposed;
  QStringList boxes;
  {
    ModalDriver driver;
    driver.Then<QFileDialog>(
        [&](QFileDialog& dialog) {
          proposed = dialog.selectedFiles().value(0);
          ChooseFile(dialog, target);
        },
        "save dialog");
    driver.Then<QMessageBox>(
        [&](QMessageBox& box) {
          boxes << box.windowTitle();
          box.button(QMessageBox::Ok)->click();
        },
        "saved box");
    Trigger(cmd::SaveZ80File);
  }
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("/SPIEL.z80"))) << proposed.toStdString();
  EXPECT_EQ(boxes, QStringList({QStringLiteral("Datei wurde als z80-Datei gespeichert")}));
  const std::string z80 = ReadFile(target);
  ASSERT_EQ(z80.size(), 32u + 79u);
  EXPECT_EQ(z80.substr(0, 21), std::string("\000\040\116\040\000\040QUARNLM\323\323\323SPIEL", 21));
}

}  // namespace
}  // namespace quarnel::qt::testing

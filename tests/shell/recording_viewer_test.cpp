// The desktop viewers and a cassette recording: the list of its files, one of
// them in the views, back to the list, saved as a z80 file; the Win32 program
// takes a recording as any file. Lines and texts written from the rules.
#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell/open_file_dialog.h"
#include "shell/viewer.h"
#include "support/fake_window.h"
#include "support/memory_file_port.h"
#include "tape/recorded_samples.h"

namespace quarnel {
namespace {

using namespace testing::tape;

constexpr char kRecording[] = "/band/BAND.WAV";

class NoPrinter : public PrinterPort {
 public:
  std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest&) override { return nullptr; }
};

struct RecordingViewer : ::testing::Test {
  testing::MemoryFilePort files;
  testing::FakeWindow window;
  NoPrinter printer;
  ViewState state;
  std::unique_ptr<Viewer> viewer;

  RecordingViewer() {
    files.separators = "/";
    files.programPath = "/usr/bin/quarnel";
    files.environment["HOME"] = "/home/ac1";
    // The game at 2000h, a tone that is no file, the collection at 4000h with a bad third record.
    StandardSave game;
    game.name = "SPIEL";
    game.blocks = {{0x2000, SampleBytes("SPIEL_2000_27FF_2000.BIN")}};
    game.run = 0x2000;
    StandardSave collection;
    collection.name = "SAMMLUNG";
    collection.nameLength = 16;
    collection.blocks = {{0x4000, AllSamples()}};
    collection.run = 0x4000;
    collection.wrongChecksums = {2};
    const MachineTiming timing;
    files.files[kRecording] =
        RecordTape({{SaveStandard(game, timing)}, {Tone(2000, 0.0005)}, {SaveStandard(collection, timing)}}, {}, {});
  }

  void Start(PlatformStyle style) {
    viewer = std::make_unique<Viewer>(state, window, files, printer,
                                      Startup(state, window, files, {FetchCode::Found, kRecording}, style));
    viewer->OnInitDialog();
  }
};

// After half a second of silence the game's 4.66 s (863 bytes of 5.4 ms), half a second, the
// tone's second, half a second: the collection's lead tone at 7.2 s, its third record's data 4.25 s
// (786 bytes) and two records of 1.41 s later, at 14.2 s. The collection ends 2029 bytes, 11 s,
// after it began, and the recording 0.3 s later, at 18.4 s.
const std::vector<std::string> kListLines = {
    "  1  AC1    SPIEL            2000h 204Eh 2000h      1      0  0:00",
    "     unbekanntes Signal bei 0:05",
    "  2  AC1    SAMMLUNG         4000h 44BEh 4000h      5      1  0:07",
    "     fehlerhafter Block 4200h bei 0:14",
};

TEST_F(RecordingViewer, RecordingShowsTheListOfItsFiles) {
  Start(PlatformStyle::Linux);
  EXPECT_EQ(window.shownLines, kListLines);
  EXPECT_EQ(window.Field(StatusField::FileName), "BAND.WAV");
  EXPECT_EQ(window.Field(StatusField::KindLine), "Dateityp  : Kassettenaufnahme");
  EXPECT_EQ(window.Field(StatusField::CrcLine), "Dateien: 2, fehlerhafte Bl\366cke: 1, L\344nge: 0:18");
  EXPECT_EQ(window.Field(StatusField::ColumnHeader),
            "Nr.  Format Name             Laden Ende  Start Bl\366cke Fehler  Zeit");
  EXPECT_EQ(window.Field(StatusField::LineCount), "4 Zeilen");
  // No views while the list is shown; a file can be saved from it.
  EXPECT_FALSE(window.Enabled(command::HexDump));
  EXPECT_FALSE(window.Enabled(command::TextView));
  EXPECT_TRUE(window.Enabled(command::SaveZ80File));
  EXPECT_FALSE(window.Enabled(command::RecordingFiles));
  EXPECT_TRUE(files.IsHeld(kRecording));
}

TEST_F(RecordingViewer, EnterShowsTheFileOfTheLineAndTheMenuGoesBack) {
  Start(PlatformStyle::Linux);
  viewer->OnListActivated(1);  // the unknown signal: no file
  EXPECT_EQ(window.shownLines, kListLines);
  viewer->OnListActivated(3);  // the bad block's line belongs to its file
  EXPECT_EQ(window.Field(StatusField::FileName), "SAMMLUNG.z80");
  // The start view, the hex dump, from the load address: the z80 header's first bytes, in AC1 umlauts.
  ASSERT_FALSE(window.shownLines.empty());
  EXPECT_EQ(window.shownLines.front().substr(0, 18), "4\330\330\330h: \330\330 4\330 BE 44");
  EXPECT_TRUE(window.Enabled(command::RecordingFiles));
  EXPECT_TRUE(window.Enabled(command::TextView));

  viewer->OnCommand(command::TextView, 0, false);
  ASSERT_GE(window.shownLines.size(), 2u);
  EXPECT_EQ(window.shownLines[0], ";z80-Headerdaten:");
  EXPECT_EQ(window.shownLines[1], ";AADR = 4000");  // the header block as it is

  viewer->OnCommand(command::RecordingFiles, 0, false);
  EXPECT_EQ(window.shownLines, kListLines);
  EXPECT_EQ(window.shownSelection, 2);  // the file shown before
  EXPECT_TRUE(files.IsHeld(kRecording));
}

TEST_F(RecordingViewer, ViewCommandsLeaveTheListAsItIs) {
  Start(PlatformStyle::Linux);
  viewer->OnCommand(command::StartViewText, 0, false);
  viewer->OnCommand(command::HexDump, 0, false);
  EXPECT_EQ(window.shownLines, kListLines);
  EXPECT_FALSE(window.Enabled(command::HexDump));
}

TEST_F(RecordingViewer, SaveAsZ80FileWritesTheFileOfTheSelectedLine) {
  Start(PlatformStyle::Linux);
  viewer->OnListSelectionChanged(0);
  window.ChooseNextSave("/band/SPIEL.z80");
  viewer->OnCommand(command::SaveZ80File, 0, false);
  ASSERT_EQ(window.saveRequests.size(), 1u);
  EXPECT_EQ(window.saveRequests[0].title, "Als z80-Datei sichern");
  EXPECT_EQ(window.saveRequests[0].proposedName, "SPIEL.z80");
  const std::vector<std::uint8_t> game = SampleBytes("SPIEL_2000_27FF_2000.BIN");
  EXPECT_EQ(files.files.at("/band/SPIEL.z80"), std::string("\000\040\116\040\000\040QUARNLM\323\323\323SPIEL", 21) +
                                                   std::string(11, '\0') + std::string(game.begin(), game.end()));
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(window.messages.back().caption, "Datei wurde als z80-Datei gespeichert");

  // Never over the recording; an existing file only when the question is answered Yes.
  window.ChooseNextSave(kRecording);
  viewer->OnCommand(command::SaveZ80File, 0, false);
  EXPECT_EQ(window.messages.back().text, "Dateierzeugung schlug fehl");
  files.files["/band/SAMMLUNG.z80"] = "alt";
  viewer->OnListSelectionChanged(2);
  window.ChooseNextSave("/band/SAMMLUNG.z80");
  viewer->OnCommand(command::SaveZ80File, 0, false);  // the question is answered No
  EXPECT_EQ(files.files.at("/band/SAMMLUNG.z80"), "alt");
  // A line without a file.
  viewer->OnListSelectionChanged(1);
  viewer->OnCommand(command::SaveZ80File, 0, false);
  EXPECT_EQ(window.messages.back().text, "In dieser Zeile steht keine Datei.");
}

// Each file not written is said with its reason, over the main window, and leaves nothing behind.
TEST_F(RecordingViewer, SaveAsZ80FileSaysWhyTheFileWasNotWritten) {
  Start(PlatformStyle::Linux);
  viewer->OnListSelectionChanged(0);
  const std::string recording = files.files.at(kRecording);
  files.writeProtected.insert("/band/SCHUTZ.z80");
  files.failingWrites.insert("/band/VOLL.z80");
  files.failingCommit.insert("/band/UMBENANNT.z80");
  const auto box = [](const char* text, const char* reason) {
    MessageBoxRequest told{text, "Fehler!", MessageButtons::Ok, MessageOwner::MainWindow};
    told.reason = reason;
    return told;
  };
  const struct {
    const char* path;
    MessageBoxRequest told;
  } cases[] = {
      {kRecording, box("Dateierzeugung schlug fehl", "Die Datei ist die angezeigte Datei.")},
      {"/band/SCHUTZ.z80", box("Dateierzeugung schlug fehl", "Die Datei ist schreibgesch\374tzt.")},
      {"/fehlt/SPIEL.z80", box("Dateierzeugung schlug fehl", "Der Ordner wurde nicht gefunden.")},
      {"/band/VOLL.z80", box("Schreiben der Datei fehlgeschlagen", "")},
      {"/band/UMBENANNT.z80", box("Schreiben der Datei fehlgeschlagen", "")},
  };
  for (const auto& c : cases) {
    window.messages.clear();
    window.ChooseNextSave(c.path);
    viewer->OnCommand(command::SaveZ80File, 0, false);
    EXPECT_EQ(window.messages, std::vector<MessageBoxRequest>{c.told}) << c.path;
    if (c.path != std::string(kRecording)) {
      EXPECT_EQ(files.files.count(c.path), 0u) << c.path;
    }
  }
  EXPECT_EQ(files.files.at(kRecording), recording);
}

TEST_F(RecordingViewer, TheWin32ProgramTakesARecordingAsAnyFile) {
  Start(PlatformStyle::Windows);
  EXPECT_EQ(window.Field(StatusField::KindLine), " ");  // refused: too long
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(window.messages.back().text, "Datei zu lang (max. 64KB)!");
  EXPECT_EQ(window.enabled.count(command::SaveZ80File), 0u);
}

TEST(RecordingOpenDialog, WavFilesAreSupportedWhereRecordingsAreOpened) {
  const FileDialogRequest recordings = OpenFileRequest(false, true);
  EXPECT_EQ(recordings.filters.front().description, "unterst\374tzte Dateien (*.BIN, *.ASM, *.TXT, *.z80, *.wav)");
  EXPECT_EQ(recordings.filters.front().pattern, "*.BIN;*.ASM;*.TXT;*.z80;*.wav");
  EXPECT_EQ(recordings.filters[recordings.filters.size() - 2].description, "Kassettenaufnahmen (*.wav)");
  const FileDialogRequest desktop = OpenFileRequest(true, true);
  EXPECT_EQ(desktop.filters.front().pattern, "*.BIN;*.ASM;*.TXT;*.z80;*.ROM;*.wav");
  EXPECT_EQ(desktop.filters.size(), 8u);
  // The Win32 program's list as its template has it.
  EXPECT_EQ(OpenFileRequest().filters.size(), 6u);
  EXPECT_EQ(OpenFileRequest().filters.front().pattern, "*.BIN;*.ASM;*.TXT;*.z80");
}

}  // namespace
}  // namespace quarnel

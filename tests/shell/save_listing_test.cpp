/*
 * Runs SaveListing against a scripted window and an in-memory file port, then checks the boxes
 * shown and the bytes stored. The fixture puts lines into a ViewState, queues the dialog's answer
 * and calls the command, so a test reads its outcome from the window's messages and the port's
 * files. The cases go from the proposed name and the trimming of lines to the overwrite question
 * and the failures. Answers have to be queued before the save, because SaveListing asks for them
 * while it runs.
 */
#include "shell/save_listing.h"

#include <gtest/gtest.h>

#include "core/char_convert.h"
#include "support/fake_window.h"
#include "support/memory_file_port.h"
#include "support/recording_host.h"
#include "views/hex_dump.h"

namespace quarnel {
namespace {

const char kTarget[] = "C:\\AC1\\SPIEL.TXT";

struct NameCase {
  std::string displayName;
  std::string proposed;
};

class ProposedNameTest : public ::testing::TestWithParam<NameCase> {};

// The cut is by length, not at the dot: README loses DME and becomes REATXT, and A.B is used up
// whole, leaving TXT. With fewer than three characters nothing is cut and .TXT is appended, but an
// empty name gives TXT without a dot.
TEST_P(ProposedNameTest, ReplacesTheLastThreeCharacters) {
  EXPECT_EQ(ProposedSaveName(GetParam().displayName), GetParam().proposed);
}

INSTANTIATE_TEST_SUITE_P(Names, ProposedNameTest,
                         ::testing::Values(NameCase{"SPIEL.BIN", "SPIEL.TXT"}, NameCase{"prog.z80", "prog.TXT"},
                                           NameCase{"SPIEL_2000_27FF_2000.BIN", "SPIEL_2000_27FF_2000.TXT"},
                                           NameCase{"README", "REATXT"}, NameCase{"A.B", "TXT"},
                                           // Too short to lose three characters: kept, with the extension behind.
                                           NameCase{"AB", "AB.TXT"}, NameCase{"X", "X.TXT"}, NameCase{"", "TXT"}));

struct SaveFixture : ::testing::Test {
  ViewState state;
  testing::FakeWindow window;
  // Declared after state, so destroyed before it. A handle that state got from this port has to be
  // reset by the test itself, or it would outlive the port.
  testing::MemoryFilePort files;

  SaveFixture() {
    state.File.DisplayName = "SPIEL.BIN";
    files.directories.insert("C:\\AC1");  // where the listings are saved
  }

  // Replaces the whole listing, so a test may call it again and again in a loop without older
  // lines staying in front.
  void Lines(std::initializer_list<std::string> lines) {
    state.Lines.Clear();
    for (const std::string& line : lines) state.Lines.AppendLine(line);
    state.Lines.SelectFirstLine();
  }
  // A text view's lines as its renderer builds them: converted while built.
  void TextView(UmlautMode umlauts) {
    state.Prefs.Umlauts = umlauts;
    // The { and the 0 are what the AC1 mode changes, to \344 and \330; the OEM mode leaves both.
    // The blank at the end shows that converted lines are trimmed too.
    std::string line = "M{rz 0815 ";
    ConvertText(line, umlauts);
    Lines({line});
  }
  // The renderer reads bytes, size, address and umlaut mode from state, so all of them are set
  // before it is called.
  void HexDumpOf(std::string_view bytes, std::uint32_t address, UmlautMode umlauts) {
    state.File.Bytes.assign(bytes.begin(), bytes.end());
    state.File.Size = static_cast<std::uint32_t>(bytes.size());
    state.File.Loaded = true;
    state.DisplayAddress = address;
    state.Prefs.Umlauts = umlauts;
    testing::RecordingHost host;
    RenderHexDump(state, host);
  }
  void SaveTo(const std::string& path) {
    // Without a queued path the fake dialog counts as cancelled, so this has to come before
    // SaveListing.
    window.ChooseNextSave(path);
    SaveListing(state, window, files);
  }
  MessageBoxRequest SavedBox(const std::string& path) const {
    MessageBoxRequest box{path, "Listing wurde als ASCII-Text gespeichert", MessageButtons::Ok,
                          MessageOwner::MainWindow};
    box.textIsPath = true;  // the platform's name, shown as the platform spells it
    return box;
  }
};

// The refusal comes before the dialog: a path is queued, yet no save request is made.
TEST_F(SaveFixture, EmptyListingIsRefused) {
  SaveTo(kTarget);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0],
            (MessageBoxRequest{"Nichts da zum Sichern :-)", "Fehler!", MessageButtons::Ok, MessageOwner::MainWindow}));
  EXPECT_TRUE(window.saveRequests.empty());
  EXPECT_TRUE(files.files.empty());
}

TEST_F(SaveFixture, DialogGetsTitleFilterProposedNameAndFlags) {
  Lines({"x"});
  SaveListing(state, window, files);
  ASSERT_EQ(window.saveRequests.size(), 1u);
  const FileDialogRequest& request = window.saveRequests[0];
  EXPECT_EQ(request.title, "Speichern als ASCII-Text");
  EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"Textdateien (*.TXT)", "*.txt"}}));
  EXPECT_EQ(request.proposedName, "SPIEL.TXT");
  EXPECT_FALSE(request.mustExist);
  EXPECT_FALSE(request.promptOverwrite) << "the save command asks itself";
  EXPECT_EQ(request.owner, MessageOwner::MainWindow);
}

TEST_F(SaveFixture, CancelledDialogWritesNothingAndSaysNothing) {
  Lines({"x"});
  SaveListing(state, window, files);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_TRUE(files.files.empty());
  EXPECT_EQ(files.writeCalls, 0);
  state.File.Handle.reset();  // before the fixture's file port goes
}

// Blanks and tabs go at the end of a line only; those in front stay. Lines that are empty after
// trimming still get their CR LF, so five lines give five line ends.
TEST_F(SaveFixture, EveryLineTrimmedWithCrLfNoneLeftOut) {
  Lines({"  text   ", "   ", "", "\tTab\t", "last"});
  SaveTo(kTarget);
  EXPECT_EQ(files.files.at(kTarget), "  text\r\n\r\n\r\n\tTab\r\nlast\r\n");
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], SavedBox(kTarget));
}

TEST_F(SaveFixture, NameWithoutExtensionIsSavedAsTyped) {
  Lines({"x"});
  SaveTo("C:\\AC1\\LISTE");
  EXPECT_EQ(files.files.at("C:\\AC1\\LISTE"), "x\r\n");
}

// Saved as the list shows it: the text view's and the hex dump's converted characters stay.
TEST_F(SaveFixture, EveryViewIsSavedAsShown) {
  // A row has room for 16 bytes. With nine shown, seven are missing at three characters each,
  // which makes 21, and one more blank stands before the bar: 22. The tail has no digit 0, so the
  // same text fits both umlaut modes.
  const std::string hexTail = std::string(22, ' ') + "| 123456789\r\n\r\nPr\374fsumme : CRC (SDLC) = 29B1\r\n";
  const struct {
    const char* name;
    void (*show)(SaveFixture&);
    std::string file;
  } cases[] = {
      {"text view, AC1 umlauts", [](SaveFixture& f) { f.TextView(UmlautMode::Ac1Umlauts); }, "M\344rz \330815\r\n"},
      {"text view, OEM umlauts", [](SaveFixture& f) { f.TextView(UmlautMode::OemUmlauts); }, "M{rz 0815\r\n"},
      {"hex dump, OEM umlauts", [](SaveFixture& f) { f.HexDumpOf("123456789", 0x1000, UmlautMode::OemUmlauts); },
       "1000h: 31 32 33 34 35 36 37 38  39" + hexTail},
      {"hex dump, AC1 umlauts: the digits stay converted",
       [](SaveFixture& f) { f.HexDumpOf("123456789", 0x1000, UmlautMode::Ac1Umlauts); },
       "1\330\330\330h: 31 32 33 34 35 36 37 38  39" + hexTail},
  };
  for (const auto& c : cases) {
    // A file left from the round before would bring up the overwrite question, which is answered
    // No when nothing is queued, and the old content would then be compared.
    files.files.clear();
    c.show(*this);
    SaveTo(kTarget);
    ASSERT_EQ(files.files.count(kTarget), 1u) << c.name;
    EXPECT_EQ(files.files.at(kTarget), c.file) << c.name;
  }
}

// Overwriting.

const MessageBoxRequest kOverwriteQuestion{"Datei schon vorhanden, \374berschreiben?", "Fehler!", MessageButtons::YesNo,
                                           MessageOwner::MainWindow};

// After No the question stays the only box: neither a success nor a failure follows, and the port
// sees no write.
TEST_F(SaveFixture, OverwriteNoLeavesTheFileAndSaysNothingMore) {
  files.files[kTarget] = "alt";
  Lines({"neu"});
  window.AnswerNext(MessageAnswer::No);
  SaveTo(kTarget);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], kOverwriteQuestion);
  EXPECT_EQ(files.files.at(kTarget), "alt");
  EXPECT_EQ(files.writeCalls, 0);
  state.File.Handle.reset();  // before the fixture's file port goes
}

TEST_F(SaveFixture, OverwriteYesReplacesTheFile) {
  files.files[kTarget] = "alt";
  Lines({"neu"});
  window.AnswerNext(MessageAnswer::Yes);
  SaveTo(kTarget);
  EXPECT_EQ(files.files.at(kTarget), "neu\r\n");
  ASSERT_EQ(window.messages.size(), 2u);
  EXPECT_EQ(window.messages[0], kOverwriteQuestion);
  EXPECT_EQ(window.messages[1], SavedBox(kTarget));
}

// Failures.

MessageBoxRequest CreateFailedBox(std::string reason) {
  // The failure boxes have no owner, unlike the question and the success box, which belong to the
  // main window. The cause is kept apart from the text, in reason.
  MessageBoxRequest box{"Dateierzeugung schlug fehl", "Fehler!", MessageButtons::Ok, MessageOwner::None};
  box.reason = std::move(reason);
  return box;
}

// The target does not exist yet, so no overwrite question comes first and the failure is the only
// box.
TEST_F(SaveFixture, CreateFailureIsReportedWithoutOwner) {
  files.uncreatable.insert(kTarget);
  Lines({"x"});
  SaveTo(kTarget);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], CreateFailedBox("Der Zugriff wurde verweigert."));
  EXPECT_FALSE(files.files.count(kTarget));
}

// Answered Yes at the overwrite question, the file on show would be replaced
// by its own listing; by any name that reaches it, it is refused instead.
TEST_F(SaveFixture, TheFileOnShowIsNeverReplaced) {
  const std::string shown = "C:\\AC1\\SPIEL.BIN";
  files.files[shown] = "ABC";
  files.aliases["C:\\AC1\\VERWEIS.TXT"] = shown;
  files.aliases["c:\\ac1\\spiel.bin"] = shown;
  // File.Path stays unset here, so the refusal cannot rest on comparing it with the target; what
  // state knows of the shown file's identity comes with this handle.
  state.File.Handle = files.OpenForReading(shown, FileHold::Exclusive).file;
  ASSERT_TRUE(state.File.Handle);
  Lines({"listing"});
  for (const std::string& target : {shown, std::string("C:\\AC1\\VERWEIS.TXT"), std::string("c:\\ac1\\spiel.bin")}) {
    // Cleared for each name, so that index 0 is the question and index 1 the refusal in every
    // round.
    window.messages.clear();
    window.AnswerNext(MessageAnswer::Yes);
    SaveTo(target);
    ASSERT_EQ(window.messages.size(), 2u) << target;
    EXPECT_EQ(window.messages[1], CreateFailedBox("Die Datei ist die angezeigte Datei.")) << target;
    EXPECT_EQ(files.files.at(shown), "ABC") << target;
  }
  EXPECT_EQ(files.writeCalls, 0);
  state.File.Handle.reset();  // before the fixture's file port goes
}

const MessageBoxRequest kWriteFailed{"Schreiben der Datei fehlgeschlagen", "Fehler!", MessageButtons::Ok,
                                     MessageOwner::None};

// Exactly two boxes, the question and the failure, prove that no success box follows. The old
// content has to survive although the user agreed to its replacement.
TEST_F(SaveFixture, FullDiskLeavesTheOldFileAndShowsNoSuccess) {
  files.files[kTarget] = "alt";
  files.failingWrites.insert(kTarget);
  Lines({"neu"});
  window.AnswerNext(MessageAnswer::Yes);
  SaveTo(kTarget);
  EXPECT_EQ(files.files.at(kTarget), "alt");
  ASSERT_EQ(window.messages.size(), 2u);
  EXPECT_EQ(window.messages[1], kWriteFailed);
}

// What was begun for a new file must not stay behind as a partial listing.
TEST_F(SaveFixture, FailedWriteOfANewFileLeavesNoFile) {
  files.failingWrites.insert(kTarget);
  Lines({"neu"});
  SaveTo(kTarget);
  EXPECT_FALSE(files.files.count(kTarget));
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], kWriteFailed);
}

// Here the failure comes at the commit, after the writing. The user gets the same box as for a
// failed write, and the old file is still whole.
TEST_F(SaveFixture, FailedRenameIsAWriteFailure) {
  files.files[kTarget] = "alt";
  files.failingCommit.insert(kTarget);
  Lines({"neu"});
  window.AnswerNext(MessageAnswer::Yes);
  SaveTo(kTarget);
  EXPECT_EQ(files.files.at(kTarget), "alt");
  ASSERT_EQ(window.messages.size(), 2u);
  EXPECT_EQ(window.messages[1], kWriteFailed);
}

}  // namespace
}  // namespace quarnel

// The save command (button 1007) aimed at targets on a real disk that cannot
// take the listing: what the user is told, and that no success box follows
// and nothing is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/posix/posix_file_port.h"
#include "shell/save_listing.h"
#include "shell/source_file.h"
#include "support/fake_window.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

// The expected box when the target is refused. A failure during writing has its own box below,
// without a reason, so the tests can tell the two stages apart.
MessageBoxRequest CreateFailedBox(std::string reason) {
  MessageBoxRequest box{"Dateierzeugung schlug fehl", "Fehler!", MessageButtons::Ok, MessageOwner::None};
  box.reason = std::move(reason);
  return box;
}
const MessageBoxRequest kWriteFailedBox{"Schreiben der Datei fehlgeschlagen", "Fehler!", MessageButtons::Ok,
                                        MessageOwner::None};
const MessageBoxRequest kOverwriteQuestion{"Datei schon vorhanden, \374berschreiben?", "Fehler!", MessageButtons::YesNo,
                                           MessageOwner::MainWindow};

// Members are destroyed in reverse order: state with its open handle goes first, then the port,
// and the folder last. No test has to reset the handle by hand.
struct SaveTargetOnDisk : ::testing::Test {
  testing::RealFolder folder{"quarnel-save"};
  PosixFilePort files;
  testing::FakeWindow window;
  ViewState state;

  SaveTargetOnDisk() {
    state.File.DisplayName = "ABC.BIN";
    // Both lines end in blanks. Trimmed and with CR LF they make 15 + 2 and 0 + 2 bytes, 19 in
    // all, which matters for the size limit further down.
    state.Lines.AppendLine("1000h: 41 42 43   ");
    state.Lines.AppendLine(" ");
  }
};

TEST_F(SaveTargetOnDisk, FolderWithoutWritePermission) {
  const std::string locked = folder.LockedFolder("gesperrt");
  const std::string target = locked + "/ABC.TXT";
  // Root is not bound by permission bits, so the save has to run as an ordinary user. It gets its
  // own port and window, and the verdict comes back as a number: 0 if exactly the one expected box
  // was shown.
  const int result = testing::AsOrdinaryUser([&] {
    PosixFilePort childFiles;
    testing::FakeWindow childWindow;
    childWindow.ChooseNextSave(target);
    SaveListing(state, childWindow, childFiles);
    return childWindow.messages == std::vector<MessageBoxRequest>{CreateFailedBox("Der Zugriff wurde verweigert.")} ? 0
                                                                                                                    : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::is_empty(locked));
}

// The listing and the source alike: a file its user may not write is not
// replaced, though the folder would let it be; the box says why.
TEST_F(SaveTargetOnDisk, AWriteProtectedFileIsRefusedWithItsReason) {
  const fs::path open = folder.Path() / "offen";
  fs::create_directory(open);
  // Anyone may create, rename and delete in this folder, so a refusal can come only from the mode
  // of the file itself.
  fs::permissions(open, fs::perms::all);
  const std::string target = (open / "ABC.TXT").string();
  // SaveAssemblerSource refuses to start when nothing is loaded, so it needs a file of at least
  // one byte; SaveListing works from the lines alone.
  state.File.Loaded = true;
  state.File.Bytes = {0xC9};
  state.File.Size = 1;
  using Save = void (*)(const ViewState&, WindowPort&, FilePort&);
  for (const Save save : {Save{SaveListing}, Save{SaveAssemblerSource}}) {
    folder.Write("offen/ABC.TXT", "alt");
    // The user's own file, which only its permissions protect.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(target.c_str(), testing::kNobody, testing::kNobody), 0);
    }
    // Set after the writing and the change of owner: without root rights, a file with mode 0444
    // could no longer be filled.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const int result = testing::AsOrdinaryUser([&] {
      PosixFilePort childFiles;
      testing::FakeWindow childWindow;
      childWindow.ChooseNextSave(target);
      childWindow.AnswerNext(MessageAnswer::Yes);
      save(state, childWindow, childFiles);
      return childWindow.messages ==
                     std::vector<MessageBoxRequest>{kOverwriteQuestion,
                                                    CreateFailedBox("Die Datei ist schreibgesch\374tzt.")}
                 ? 0
                 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(testing::RealFolder::Read(target), "alt");
    // The one entry is the target itself, so no temporary file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(open), fs::directory_iterator()), 1);
    // Removed so that the next round writes a fresh file; the read-only one could not be
    // overwritten by an ordinary user.
    fs::remove(target);
  }
}

TEST_F(SaveTargetOnDisk, FullDiskIsAWriteFailureNotASuccess) {
  const std::string target = folder.Write("ABC.TXT", "alt");
  // The limit of 4 stands in for the full disk: the old content of 3 bytes fits below it, the
  // listing of 19 does not, so the write breaks off part of the way.
  const int result = testing::WithFileSizeLimit(4, [&] {
    PosixFilePort childFiles;
    testing::FakeWindow childWindow;
    childWindow.ChooseNextSave(target);
    childWindow.AnswerNext(MessageAnswer::Yes);
    SaveListing(state, childWindow, childFiles);
    return childWindow.messages == std::vector<MessageBoxRequest>{kOverwriteQuestion, kWriteFailedBox} ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(testing::RealFolder::Read(target), "alt");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// The Qt viewer's save dialog may be given any name; what is not a regular
// file is refused at once, and a pipe without a reader does not freeze the window.
TEST_F(SaveTargetOnDisk, TargetsThatAreNoRegularFile) {
  const std::string fifo = (folder.Path() / "ROHR.TXT").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for writing normally waits for a reader, and /dev/full accepts being opened but
  // fails each write with "no space". The expected box is the refusal, not the write failure, so
  // the kind of file has to be found out before any writing.
  for (const std::string& target : {fifo, std::string("/dev/full")}) {
    window.messages.clear();
    window.ChooseNextSave(target);
    window.AnswerNext(MessageAnswer::Yes);
    SaveListing(state, window, files);
    EXPECT_EQ(window.messages,
              (std::vector<MessageBoxRequest>{kOverwriteQuestion,
                                              CreateFailedBox("Der Name bezeichnet keine gew\366hnliche Datei.")}))
        << target;
  }
}

// The file on show, reached by a link, a hard link or another spelling of its path.
TEST_F(SaveTargetOnDisk, TheShownFileByAnyOfItsNames) {
  const std::string shown = folder.Write("ABC.BIN", "ABC");
  // Needed only so that sub/../ABC.BIN can be resolved; the system looks up each folder on the
  // way.
  fs::create_directory(folder.Path() / "sub");
  fs::create_symlink(shown, folder.Path() / "LINK.TXT");
  fs::create_hard_link(shown, folder.Path() / "HART.TXT");
  state.File.Handle = files.OpenForReading(shown, FileHold::Exclusive).file;
  ASSERT_TRUE(state.File.Handle);
  // Comparing path texts would catch only the first name. Resolving paths would also settle the
  // second spelling and the symbolic link, but a hard link is a full second name, which only the
  // identity of the file itself gives away.
  for (const fs::path& target : {fs::path(shown), folder.Path() / "sub" / ".." / "ABC.BIN", folder.Path() / "LINK.TXT",
                                 folder.Path() / "HART.TXT"}) {
    window.messages.clear();
    window.ChooseNextSave(target.string());
    window.AnswerNext(MessageAnswer::Yes);
    SaveListing(state, window, files);
    EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{kOverwriteQuestion,
                                                               CreateFailedBox("Die Datei ist die angezeigte Datei.")}))
        << target;
    EXPECT_EQ(testing::RealFolder::Read(shown), "ABC") << target;
  }
  // The link has to be a link still, neither replaced by a listing nor removed.
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "LINK.TXT"));
}

// A folder counts as existing, so the question comes first here too, and the refusal with its own
// reason only after Yes.
TEST_F(SaveTargetOnDisk, FolderOfTheChosenNameCannotBeReplaced) {
  const fs::path target = folder.Path() / "ABC.TXT";
  fs::create_directory(target);
  window.ChooseNextSave(target.string());
  window.AnswerNext(MessageAnswer::Yes);
  SaveListing(state, window, files);
  EXPECT_EQ(window.messages,
            (std::vector<MessageBoxRequest>{kOverwriteQuestion, CreateFailedBox("Der Name bezeichnet einen Ordner.")}));
  EXPECT_TRUE(fs::is_directory(target) && fs::is_empty(target));
}

TEST_F(SaveTargetOnDisk, ExistingFileAnsweredNoIsUntouched) {
  const std::string target = folder.Write("ABC.TXT", "alt\r\n");
  window.ChooseNextSave(target);
  window.AnswerNext(MessageAnswer::No);
  SaveListing(state, window, files);
  EXPECT_EQ(window.messages, std::vector<MessageBoxRequest>{kOverwriteQuestion});
  EXPECT_EQ(testing::RealFolder::Read(target), "alt\r\n");
  // Counts the entries to show that answering No leaves no temporary file either.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(SaveTargetOnDisk, PathLongerThanAThousandCharacters) {
  fs::path deep = folder.Path();
  // Five names of 220 characters give over 1100 in all, while each single name stays below the
  // usual limit of 255. Each level has its own letter, a to e.
  for (int level = 0; level < 5; ++level) deep /= std::string(220, static_cast<char>('a' + level));
  fs::create_directories(deep);
  const std::string target = (deep / "ABC.TXT").string();
  ASSERT_GT(target.size(), 1000u);
  window.ChooseNextSave(target);
  SaveListing(state, window, files);
  ASSERT_EQ(window.messages.size(), 1u);
  // The box has to carry the whole path, not a shortened one.
  EXPECT_EQ(window.messages[0].text, target);
  EXPECT_EQ(window.messages[0].caption, "Listing wurde als ASCII-Text gespeichert");
  EXPECT_EQ(testing::RealFolder::Read(target), "1000h: 41 42 43\r\n\r\n");
}

}  // namespace
}  // namespace quarnel

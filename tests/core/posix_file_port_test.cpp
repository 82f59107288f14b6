/*
 * Runs PosixFilePort against real files: opening with and without an exclusive hold, the reason
 * given for each refusal, replacing a file through a pending write that needs Commit, and telling
 * whether two paths name one file. The fixture gives each test a new folder and a port, while
 * Write creates files without the port, so reading is tested apart from replacing. Two tests go a
 * layer higher and run LoadFile over the port, with a recording host that catches the messages.
 * Holds and pending writes last as long as the returned file object, so the point at which an
 * object is dropped matters in several tests.
 */
#include "platform/posix/posix_file_port.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/file_loading.h"
#include "support/recording_host.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

struct PosixFiles : ::testing::Test {
  fs::path dir;
  PosixFilePort files;

  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test name keeps
    // the tests of one process apart.
    dir = fs::temp_directory_path() / ("quarnel-posix-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed leaves its folder behind, and process ids come round again, so old
    // content is removed first; the entry counts below rely on an empty folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // With an error_code these calls report failure instead of throwing, so tidying up cannot fail
    // a test. The owner's rights come back first because remove_all must be able to list and
    // change the folder.
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned. An existing file of that name is truncated.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

TEST_F(PosixFiles, HoldsAnOpenFileExclusively) {
  const std::string path = Write("held.bin", "abc");
  auto first = files.OpenForReading(path, FileHold::Exclusive).file;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Size(), 3u);
  // Both opens come from the same process, so the hold has to work between two opens and not just
  // between two processes; classic fcntl record locks would let this one through.
  const OpenedFile second = files.OpenForReading(path, FileHold::Exclusive);
  EXPECT_FALSE(second.file) << "a second viewer cannot open it";
  EXPECT_EQ(second.failure, FileFailure::HeldElsewhere);
  EXPECT_TRUE(files.OpenForReading(path, FileHold::None).file) << "a read without a hold can";
  std::uint8_t bytes[3] = {};
  ASSERT_TRUE(first->ReadAll(bytes, 3));
  EXPECT_EQ(bytes[2], 'c');
  // There is no separate release call: destroying the file object is what ends the hold.
  first.reset();
  EXPECT_TRUE(files.OpenForReading(path, FileHold::Exclusive).file) << "released after closing";
}

TEST_F(PosixFiles, ReadsWithoutAHoldInParallel) {
  const std::string path = Write("shared.bin", "abc");
  auto first = files.OpenForReading(path, FileHold::None).file;
  auto second = files.OpenForReading(path, FileHold::None).file;
  ASSERT_TRUE(first && second);
  // Both readers are still alive here, so this shows that reading without a hold does not block a
  // later exclusive open.
  EXPECT_TRUE(files.OpenForReading(path, FileHold::Exclusive).file) << "and neither stops a viewer";
}

TEST_F(PosixFiles, RefusalsSayWhy) {
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    FileFailure failure;
  };
  const Case table[] = {
      {(dir / "missing").string(), FileFailure::NotFound},
      {(dir / "missing" / "below").string(), FileFailure::NotFound},
      {dir.string(), FileFailure::Folder},
      {"", FileFailure::NotFound},
      {fifo, FileFailure::NotRegular},  // and without waiting for a writer
      {"/dev/null", FileFailure::NotRegular},
  };
  for (const Case& c : table) {
    // The reason must not depend on the hold asked for, so each path is tried both ways, twelve
    // opens in all.
    for (const FileHold hold : {FileHold::Exclusive, FileHold::None}) {
      const OpenedFile opened = files.OpenForReading(c.path, hold);
      EXPECT_FALSE(opened.file) << c.path;
      EXPECT_EQ(opened.failure, c.failure) << c.path;
    }
  }
}

TEST_F(PosixFiles, RefusesAFileWithoutReadPermission) {
  const std::string path = Write("secret.bin", "abc");
  ::chmod(path.c_str(), 0);
  // Permission bits do not stop root, so with user id 0 the open would succeed and the check has
  // to run under another id.
  if (::geteuid() != 0) {
    EXPECT_EQ(files.OpenForReading(path, FileHold::Exclusive).failure, FileFailure::NoPermission);
    return;
  }
  // Root reads everything; check as an ordinary user in a child process.
  ::chmod(dir.c_str(), 0755);
  // Only the child gives up its rights. The parent stays root and can still clean up the folder
  // and run the remaining tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, because after setuid the process may no longer change it.
    // Exit code 3 means the ids could not be dropped, 1 means the port gave another answer. _exit
    // skips the exit handlers and the buffered output inherited from the parent.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    PosixFilePort childFiles;
    ::_exit(childFiles.OpenForReading(path, FileHold::Exclusive).failure == FileFailure::NoPermission ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit code has a meaning only if the child ended by itself, not if a signal killed it.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PosixFiles, LoadFileReportsEachFailureAndHoldsNothing) {
  // One byte more than the 65536 that the next test expects to load.
  const std::string tooLong = Write("long.bin", std::string(65537, 'x'));
  const std::string held = Write("held.bin", "x");
  // Has to stay alive until the loop is done; dropping it earlier would let the held.bin case
  // load.
  auto holder = files.OpenForReading(held, FileHold::Exclusive).file;
  struct Case {
    std::string path;
    const char* message;
    const char* reason;
  };
  const Case table[] = {
      {(dir / "missing.bin").string(), kOpenFailed, "Die Datei wurde nicht gefunden."},
      {dir.string(), kOpenFailed, "Der Name bezeichnet einen Ordner."},
      {held, kOpenFailed, "Die Datei ist in einem anderen Fenster ge\366ffnet."},
      {tooLong, kFileTooLong, ""},
  };
  for (const Case& c : table) {
    // State and host are new for each case, so the count of one message covers this load alone.
    ViewState state;
    testing::RecordingHost host;
    state.File.Path = c.path;
    EXPECT_FALSE(LoadFile(state, files, host)) << c.path;
    ASSERT_EQ(host.messages.size(), 1u) << c.path;
    EXPECT_EQ(host.messages[0].text, c.message) << c.path;
    EXPECT_EQ(host.messages[0].reason, c.reason) << c.path;
    EXPECT_FALSE(state.File.Loaded);
  }
  // An exclusive open succeeds only if LoadFile let go of the file when it gave up on the length.
  EXPECT_TRUE(files.OpenForReading(tooLong, FileHold::Exclusive).file) << "the refused file is not left held";
}

TEST_F(PosixFiles, LoadFileAcceptsSixtyFourKilobytesAndSplitsBothSeparators) {
  const std::string path = Write("FULL_1000_FFFF_1000.BIN", std::string(65536, '\x5A'));
  ViewState state;
  testing::RecordingHost host;
  state.File.Path = path;
  ASSERT_TRUE(LoadFile(state, files, host));
  EXPECT_EQ(state.File.Size, 65536u);
  // The last of the 65536 bytes shows that the file was read to its end and not merely sized.
  EXPECT_EQ(state.File.Bytes.back(), 0x5A);
  EXPECT_EQ(state.File.DisplayName, "FULL_1000_FFFF_1000.BIN");
  EXPECT_EQ(state.DisplayAddress, 0x1000u);
}

TEST_F(PosixFiles, ReplacingWritesOnlyOnCommit) {
  const std::string path = Write("out.txt", "old");
  {
    // The inner scope destroys the pending file after a successful Write but before any Commit, so
    // the old text has to survive.
    auto pending = files.CreateReplacing(path).file;
    ASSERT_TRUE(pending);
    ASSERT_TRUE(pending->Write("new"));
    // dropped without Commit
  }
  EXPECT_EQ(files.ReadText(path), "old");
  // Counts the folder's entries: out.txt alone gives 1, and a forgotten temporary file would make
  // it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";
  auto pending = files.CreateReplacing(path).file;
  ASSERT_TRUE(pending->Write("new "));
  ASSERT_TRUE(pending->Write("text"));
  ASSERT_TRUE(pending->Commit());
  EXPECT_EQ(files.ReadText(path), "new text");
}

TEST_F(PosixFiles, ReplacingRefusesWhatIsNoRegularFileAtOnce) {
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The link shows that the target's kind decides, not that of the link itself.
  ASSERT_EQ(::symlink(fifo.c_str(), (dir / "to-pipe").c_str()), 0);
  struct Case {
    std::string path;
    FileFailure failure;
  };
  const Case table[] = {
      {dir.string(), FileFailure::Folder},
      {(dir / "no" / "such" / "dir.txt").string(), FileFailure::FolderNotFound},
      {fifo, FileFailure::NotRegular},  // opening it to write would wait for a reader
      {(dir / "to-pipe").string(), FileFailure::NotRegular},
      {"/dev/full", FileFailure::NotRegular},
      {"/dev/null", FileFailure::NotRegular},
      {"", FileFailure::NotFound},
  };
  for (const Case& c : table) {
    // The refusal has to come from CreateReplacing itself, before the caller has written anything.
    const CreatedFile created = files.CreateReplacing(c.path);
    EXPECT_FALSE(created.file) << c.path;
    EXPECT_EQ(created.failure, c.failure) << c.path;
  }
  struct stat info {};
  ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  // The two entries are pipe and to-pipe, both made by this test.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no temporary file left";
}

TEST_F(PosixFiles, ReplacingANameOfTwoHundredFiftyFiveBytes) {
  // Common file systems limit a name to 255 bytes, so a temporary name made by lengthening the
  // target's name can run out of room. A name of 243 leaves 12 bytes for an addition, 244 leaves
  // 11 and 255 none.
  for (const std::size_t length : {243u, 244u, 250u, 255u}) {
    const std::string path = (dir / std::string(length, 'n')).string();
    auto pending = files.CreateReplacing(path).file;
    ASSERT_TRUE(pending) << length;
    ASSERT_TRUE(pending->Write("x") && pending->Commit()) << length;
    EXPECT_EQ(files.ReadText(path), "x") << length;
  }
}

TEST_F(PosixFiles, ReplacingKeepsPermissionBitsButNoSpecialBits) {
  const std::string path = Write("modes.txt", "old");
  struct Case {
    mode_t before;
    mode_t after;
  };
  const Case table[] = {
      {0640, 0640},  {0604, 0604},  // wider than the umask lets a new file be
      {04755, 0755},                // set-user-ID
      {02750, 0750},                // set-group-ID
      {01777, 0777},                // sticky
  };
  for (const Case& c : table) {
    // chmod ignores the umask, so the file gets exactly this mode. It is set again for each case
    // because the previous replacement has changed it.
    ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
    auto pending = files.CreateReplacing(path).file;
    ASSERT_TRUE(pending && pending->Write("new") && pending->Commit());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask 07777 keeps the three special bits in the comparison, so 04755 coming back
    // unchanged would fail against 0755.
    EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before;
  }
}

TEST_F(PosixFiles, ANewFileTakesTheUmask) {
  // The umask belongs to the whole process, so it is put back before the first assertion can leave
  // the test. The pending file must therefore take its mode in CreateReplacing, not in Commit.
  const mode_t old = ::umask(027);
  const std::string path = (dir / "new.txt").string();
  auto pending = files.CreateReplacing(path).file;
  ::umask(old);
  ASSERT_TRUE(pending && pending->Write("new") && pending->Commit());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // A new file starts from 0666, and taking away 027 leaves 0640.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(PosixFiles, TheSameFileByEveryName) {
  const std::string path = Write("shown.bin", "abc");
  const std::string other = Write("other.bin", "abc");
  ASSERT_EQ(::symlink(path.c_str(), (dir / "link.bin").c_str()), 0);
  ASSERT_EQ(::link(path.c_str(), (dir / "hard.bin").c_str()), 0);
  fs::create_directory(dir / "sub");
  auto shown = files.OpenForReading(path, FileHold::None).file;
  ASSERT_TRUE(shown);
  struct Case {
    std::string path;
    bool same;
  };
  // Identity counts, not spelling or content: a detour through sub, a symbolic link and a hard
  // link all match, while other.bin holds the same three bytes and does not. A missing path is
  // simply not the same file.
  const Case table[] = {
      {path, true},
      {(dir / "sub" / ".." / "shown.bin").string(), true},
      {(dir / "link.bin").string(), true},
      {(dir / "hard.bin").string(), true},
      {other, false},
      {(dir / "missing.bin").string(), false},
  };
  for (const Case& c : table) EXPECT_EQ(shown->IsSameFile(c.path), c.same) << c.path;
}

TEST_F(PosixFiles, ExistsAndReadText) {
  const std::string path = Write("prefs.ini", "[Prefs]\n");
  EXPECT_TRUE(files.Exists(path));
  EXPECT_TRUE(files.Exists(dir.string()));
  EXPECT_FALSE(files.Exists((dir / "none").string()));
  EXPECT_EQ(files.ReadText(path), "[Prefs]\n");
  EXPECT_FALSE(files.ReadText((dir / "none").string()));
  // A folder counts for Exists but has no text to read, so the two calls differ on the same path.
  EXPECT_FALSE(files.ReadText(dir.string()));
  EXPECT_FALSE(files.ProgramPath().empty());
}

}  // namespace
}  // namespace quarnel

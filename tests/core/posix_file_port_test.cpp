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
    dir = fs::temp_directory_path() / ("quarnel-posix-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

TEST_F(PosixFiles, HoldsAnOpenFileExclusively) {
  const std::string path = Write("held.bin", "abc");
  auto first = files.OpenExclusive(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Size(), 3u);
  EXPECT_FALSE(files.OpenExclusive(path)) << "a second Quarnel cannot open it";
  std::uint8_t bytes[3] = {};
  ASSERT_TRUE(first->ReadAll(bytes, 3));
  EXPECT_EQ(bytes[2], 'c');
  first.reset();
  EXPECT_TRUE(files.OpenExclusive(path)) << "released after closing";
}

TEST_F(PosixFiles, RefusesMissingPathsAndDirectories) {
  EXPECT_FALSE(files.OpenExclusive((dir / "missing").string()));
  EXPECT_FALSE(files.OpenExclusive(dir.string()));
  EXPECT_FALSE(files.OpenExclusive(""));
}

TEST_F(PosixFiles, RefusesAFileWithoutReadPermission) {
  const std::string path = Write("secret.bin", "abc");
  ::chmod(path.c_str(), 0);
  if (::geteuid() != 0) {
    EXPECT_FALSE(files.OpenExclusive(path));
    return;
  }
  // Root reads everything; check as an ordinary user in a child process.
  ::chmod(dir.c_str(), 0755);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    PosixFilePort childFiles;
    ::_exit(childFiles.OpenExclusive(path) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PosixFiles, LoadFileReportsEachFailureAndHoldsNothing) {
  const std::string tooLong = Write("long.bin", std::string(65537, 'x'));
  const std::string held = Write("held.bin", "x");
  auto holder = files.OpenExclusive(held);
  struct Case {
    std::string path;
    const char* message;
  };
  const Case table[] = {
      {(dir / "missing.bin").string(), kOpenFailed},
      {dir.string(), kOpenFailed},
      {held, kOpenFailed},
      {tooLong, kFileTooLong},
  };
  for (const Case& c : table) {
    ViewState state;
    testing::RecordingHost host;
    state.File.Path = c.path;
    EXPECT_FALSE(LoadFile(state, files, host)) << c.path;
    ASSERT_EQ(host.messages.size(), 1u) << c.path;
    EXPECT_EQ(host.messages[0].text, c.message) << c.path;
    EXPECT_FALSE(state.File.Loaded);
  }
  EXPECT_TRUE(files.OpenExclusive(tooLong)) << "the refused file is not left held";
}

TEST_F(PosixFiles, LoadFileAcceptsSixtyFourKilobytesAndSplitsBothSeparators) {
  const std::string path = Write("FULL_1000_FFFF_1000.BIN", std::string(65536, '\x5A'));
  ViewState state;
  testing::RecordingHost host;
  state.File.Path = path;
  ASSERT_TRUE(LoadFile(state, files, host));
  EXPECT_EQ(state.File.Size, 65536u);
  EXPECT_EQ(state.File.Bytes.back(), 0x5A);
  EXPECT_EQ(state.File.DisplayName, "FULL_1000_FFFF_1000.BIN");
  EXPECT_EQ(state.DisplayAddress, 0x1000u);
}

TEST_F(PosixFiles, ReplacingWritesOnlyOnCommit) {
  const std::string path = Write("out.txt", "old");
  {
    auto pending = files.CreateReplacing(path);
    ASSERT_TRUE(pending);
    ASSERT_TRUE(pending->Write("new"));
    // dropped without Commit
  }
  EXPECT_EQ(files.ReadText(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";
  auto pending = files.CreateReplacing(path);
  ASSERT_TRUE(pending->Write("new "));
  ASSERT_TRUE(pending->Write("text"));
  ASSERT_TRUE(pending->Commit());
  EXPECT_EQ(files.ReadText(path), "new text");
}

TEST_F(PosixFiles, ReplacingFailsCleanly) {
  EXPECT_FALSE(files.CreateReplacing(dir.string())) << "a directory is not replaced";
  EXPECT_FALSE(files.CreateReplacing((dir / "no" / "such" / "dir.txt").string()));
  auto full = files.CreateReplacing("/dev/full");
  ASSERT_TRUE(full) << "a device is written in place";
  EXPECT_FALSE(full->Write(std::string(1 << 16, 'x')) && full->Commit());
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device itself is untouched";
}

TEST_F(PosixFiles, ExistsAndReadText) {
  const std::string path = Write("prefs.ini", "[Prefs]\n");
  EXPECT_TRUE(files.Exists(path));
  EXPECT_TRUE(files.Exists(dir.string()));
  EXPECT_FALSE(files.Exists((dir / "none").string()));
  EXPECT_EQ(files.ReadText(path), "[Prefs]\n");
  EXPECT_FALSE(files.ReadText((dir / "none").string()));
  EXPECT_FALSE(files.ReadText(dir.string()));
  EXPECT_FALSE(files.ProgramPath().empty());
}

}  // namespace
}  // namespace quarnel

// Writing through the POSIX file port on a real disk: what the user protected
// stays as it was, a replaced file keeps its owner and its links, the new file
// has no name while it is written, and a file-size limit is a failed write.
// Permissions are tried as the user nobody without root's groups, as CI runs
// as root; the owner cases need root and run only as root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/posix/posix_file_port.h"
#include "support/file_systems.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using testing::AsOrdinaryUser;
using testing::kNobody;
using testing::RealFolder;

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

bool Replace(FilePort& files, const std::string& path, const std::string& bytes) {
  const CreatedFile created = files.CreateReplacing(path);
  return created.file && created.file->Write(bytes) && created.file->Commit();
}

struct PosixWriting : ::testing::Test {
  RealFolder folder{"quarnel-writing"};
  PosixFilePort files;

  // A folder everyone may write into, so that only the file's own permissions can stop a save.
  std::string OpenFolder(const std::string& name) const {
    const fs::path open = folder.Path() / name;
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    return open.string();
  }
};

TEST_F(PosixWriting, AFileItsUserMayNotWriteIsRefusedAndStaysAsItWas) {
  const std::string open = OpenFolder("offen");
  struct Case {
    mode_t mode;
    bool usersOwn;  // else root's: nobody writes it only through the bits for others
    bool refused;
  };
  const Case table[] = {
      {0444, true, true},  {0400, true, true},  {0555, true, true},  {0000, true, true},   {0644, true, false},
      {0444, false, true}, {0644, false, true}, {0000, false, true}, {0666, false, false}, {0646, false, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.usersOwn ? " own" : " root's"));
    if (!c.usersOwn && ::geteuid() != 0) continue;  // only root makes a file of another user
    const std::string path = folder.Write("offen/GESCHUETZT.TXT", "alt");
    if (c.usersOwn && ::geteuid() == 0) {
      ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const struct stat before = StatOf(path);
    const int result = AsOrdinaryUser([&] {
      PosixFilePort childFiles;
      const CreatedFile created = childFiles.CreateReplacing(path);
      if (c.refused) return !created.file && created.failure == FileFailure::WriteProtected ? 0 : 1;
      return created.file && created.file->Write("neu") && created.file->Commit() ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    const struct stat after = StatOf(path);
    EXPECT_EQ(RealFolder::Read(path), c.refused ? "alt" : "neu");
    EXPECT_EQ(after.st_mode & 07777, c.mode) << "the permissions stay";
    EXPECT_EQ(after.st_uid, before.st_uid) << "and the owner";
    if (c.refused) {
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "not even touched";
    }
    EXPECT_EQ(EntriesIn(open), 1u) << "no temporary file left";
    fs::remove(path);
  }
}

// chattr +i: not even root may write the file.
TEST_F(PosixWriting, AnImmutableFileIsRefusedEvenToRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes a file immutable";
  const std::string path = folder.Write("FEST.TXT", "alt");
  const int fd = ::open(path.c_str(), O_RDONLY);
  int flags = 0;
  if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) GTEST_SKIP() << "no file flags here";
  flags |= FS_IMMUTABLE_FL;
  if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) GTEST_SKIP() << "no immutable files on this file system";
  const CreatedFile created = files.CreateReplacing(path);
  EXPECT_FALSE(created.file);
  EXPECT_EQ(created.failure, FileFailure::WriteProtected);
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  EXPECT_EQ(RealFolder::Read(path), "alt");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST_F(PosixWriting, RootReplacesAnotherUsersFileAndItStaysThatUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
  struct Case {
    uid_t owner;
    gid_t group;
    mode_t mode;
  };
  const Case table[] = {
      {kNobody, kNobody, 0600},  // only its owner may read it
      {kNobody, 0, 0640},
      {0, kNobody, 0664},
      {0, 0, 0644},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.owner) + ":" + std::to_string(c.group));
    const std::string path = folder.Write("FREMD.TXT", "alt");
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const ino_t old = StatOf(path).st_ino;
    ASSERT_TRUE(Replace(files, path, "neu"));
    const struct stat after = StatOf(path);
    EXPECT_EQ(RealFolder::Read(path), "neu");
    EXPECT_NE(after.st_ino, old) << "replaced, not written in place";
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
  }
}

// A user cannot give a new file to another: the old file itself is written, and stays its owner's.
TEST_F(PosixWriting, AnotherUsersFileThatTheUserMayWriteIsWrittenInPlace) {
  const std::string open = OpenFolder("offen");
  const std::string path = folder.Write("offen/FREMD.TXT", "alter Text");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  const struct stat before = StatOf(path);
  if (::geteuid() != 0 && before.st_uid == ::geteuid()) GTEST_SKIP() << "needs a file of another user";
  EXPECT_EQ(AsOrdinaryUser([&] {
              PosixFilePort childFiles;
              return Replace(childFiles, path, "neu") ? 0 : 1;
            }),
            0);
  const struct stat after = StatOf(path);
  EXPECT_EQ(RealFolder::Read(path), "neu");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(EntriesIn(open), 1u);
}

TEST_F(PosixWriting, AHardLinkedFileIsWrittenInPlaceAndKeepsItsLinks) {
  const std::string path = folder.Write("quarnel.INI", "[Prefs]\r\nTXT=1\r\n");
  const std::string other = (folder.Path() / "ZWEITER.INI").string();
  fs::create_hard_link(path, other);
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  const ino_t inode = StatOf(path).st_ino;
  // Longer, then shorter than before: the rest of the old text must go.
  for (const std::string& text : {std::string("[Prefs]\r\nTXT=1\r\nHG=16777215\r\n"), std::string("[Prefs]\r\n")}) {
    ASSERT_TRUE(Replace(files, path, text));
    EXPECT_EQ(RealFolder::Read(path), text);
    EXPECT_EQ(RealFolder::Read(other), text) << "the other name sees it too";
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0604u);
  }
  // Dropped uncommitted, it has changed nothing.
  ASSERT_TRUE(files.CreateReplacing(path).file->Write("halb"));
  EXPECT_EQ(RealFolder::Read(path), "[Prefs]\r\n");
  EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}

TEST_F(PosixWriting, TheNewFileHasNoNameUntilItIsWhole) {
  for (const fs::path& base : testing::FileSystemFolders()) {
    const fs::path here = base / ("quarnel-unnamed-" + std::to_string(::getpid()));
    fs::create_directories(here);
    const std::string path = (here / "LISTING.TXT").string();
    {
      const CreatedFile created = files.CreateReplacing(path);
      ASSERT_TRUE(created.file) << base;
      ASSERT_TRUE(created.file->Write(std::string(100000, 'x')));
      EXPECT_EQ(EntriesIn(here), 0u) << base << ": nothing to see while it is written";
      ASSERT_TRUE(created.file->Commit());
    }
    EXPECT_EQ(EntriesIn(here), 1u) << base;
    EXPECT_EQ(RealFolder::Read(path).size(), 100000u);
    // Where the system cannot, a named temporary file is there while it is written, and then gone.
    PosixFilePort named(posix::UnnamedTemporaries::Never);
    {
      const CreatedFile created = named.CreateReplacing(path);
      ASSERT_TRUE(created.file && created.file->Write("kurz"));
      EXPECT_EQ(EntriesIn(here), 2u) << base;
    }
    EXPECT_EQ(EntriesIn(here), 1u) << base;
    EXPECT_EQ(RealFolder::Read(path).size(), 100000u);
    // A user names the file through /proc, as root could through its descriptor.
    fs::permissions(here, fs::perms::all);
    const std::string users = (here / "NOBODY.TXT").string();
    EXPECT_EQ(AsOrdinaryUser([&] {
                PosixFilePort childFiles;
                const CreatedFile created = childFiles.CreateReplacing(users);
                if (!created.file || !created.file->Write("x") || EntriesIn(here) != 1) return 1;
                return created.file->Commit() ? 0 : 2;
              }),
              0)
        << base;
    EXPECT_EQ(RealFolder::Read(users), "x");
    fs::remove_all(here);
  }
}

// Without the test ignoring SIGXFSZ: the port itself turns the limit into a failed write.
TEST_F(PosixWriting, AFileSizeLimitIsAFailedWriteNotTheEndOfTheProgram) {
  for (const posix::UnnamedTemporaries unnamed :
       {posix::UnnamedTemporaries::WherePossible, posix::UnnamedTemporaries::Never}) {
    const std::string path = folder.Write("GROSS.TXT", "alt");
    const std::string linked = folder.Write("VERKNUEPFT.TXT", "alt");
    fs::create_hard_link(linked, folder.Path() / "ZWEITER.TXT");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      const struct rlimit limit { 4096, 4096 };
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(99);
      PosixFilePort childFiles(unnamed);
      const bool replaced = Replace(childFiles, path, std::string(10000, 'x'));
      const bool inPlace = Replace(childFiles, linked, std::string(10000, 'x'));
      ::_exit(!replaced && !inPlace ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(RealFolder::Read(path), "alt");
    EXPECT_EQ(RealFolder::Read(linked), "alt") << "not even begun in place";
    EXPECT_EQ(EntriesIn(folder.Path()), 3u) << "no temporary file left";
    fs::remove(path);
    fs::remove(linked);
    fs::remove(folder.Path() / "ZWEITER.TXT");
  }
}

TEST_F(PosixWriting, ATextLargerThanAskedIsNotRead) {
  const std::string path = folder.Write("quarnel.INI", std::string(1000, 'x'));
  EXPECT_EQ(files.ReadTextUpTo(path, 1000).text, std::string(1000, 'x'));
  const TextRead large = files.ReadTextUpTo(path, 999);
  EXPECT_FALSE(large.text);
  EXPECT_EQ(large.failure, FileFailure::TooLarge);
  EXPECT_EQ(files.ReadTextUpTo((folder.Path() / "FEHLT.INI").string(), 999).failure, FileFailure::NotFound);
  EXPECT_EQ(files.ReadTextUpTo(folder.Path().string(), 999).failure, FileFailure::Folder);
}

}  // namespace
}  // namespace quarnel

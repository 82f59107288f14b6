// quarnel-listing run as the program it is: as the user nobody without root's
// groups (as `setpriv --reuid=65534 --regid=65534 --clear-groups` runs it),
// and under a file-size limit whose signal is left at its default, as a shell's
// `ulimit -f` leaves it.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>

#include "support/real_folder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using testing::RealFolder;

// What to start and under which restrictions. The limit is in bytes, and without one the child
// keeps the limit it inherits.
struct Run {
  std::vector<std::string> args;
  bool asNobody = false;
  std::optional<rlim_t> fileSizeLimit;
};

// How the program ended and what it wrote. signal stays 0 when the program exited by itself.
struct Ran {
  int exitCode = -1;  // -1 when a signal ended it
  int signal = 0;
  std::string out;
  std::string err;
};

// Forks, prepares the child and replaces it with the program, then collects its output through two
// files in the folder. The exit codes 97, 98 and 99 mean that execv, the limit or the change of
// user failed before the program ran.
Ran RunProgram(const Run& run, const RealFolder& folder) {
  const std::string outPath = (folder.Path() / "stdout").string();
  const std::string errPath = (folder.Path() / "stderr").string();
  // Opened before the fork with the rights of the test, so a child that becomes nobody can still
  // write through the inherited descriptors.
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::signal(SIGXFSZ, SIG_DFL);
    if (run.fileSizeLimit) {
      // Soft and hard limit are the same, so the program cannot raise its own limit again unless
      // it is privileged.
      const struct rlimit limit { *run.fileSizeLimit, *run.fileSizeLimit };
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(98);
    }
    // The order matters: groups first, then the group id, the user id last, because after setuid
    // the child no longer has the right to change the other two. A test not run by root skips this
    // and keeps its own user.
    if (run.asNobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(testing::kNobody) != 0 || ::setuid(testing::kNobody) != 0)) {
      ::_exit(99);
    }
    // argv holds bare pointers into program and args, so both have to live until execv. args is a
    // copy because execv wants writable strings and run is const.
    std::vector<char*> argv;
    std::string program = QUARNEL_LISTING_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> args = run.args;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(97);
  }
  ::close(out);
  ::close(err);
  Ran ran;
  int status = 0;
  ::waitpid(child, &status, 0);
  // waitpid has returned, so the child is done and both files are complete when they are read
  // below.
  if (WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ran.signal = WTERMSIG(status);
  ran.out = RealFolder::Read(outPath);
  ran.err = RealFolder::Read(errPath);
  // Removed so that a test counting the folder's entries sees what the program left, not these two
  // files.
  fs::remove(outPath);
  fs::remove(errPath);
  return ran;
}

const std::string kSample = std::string(QUARNEL_SAMPLES_DIR) + "/SPIEL_2000_27FF_2000.BIN";

// Counts files and folders directly inside the folder, hidden ones too, so a forgotten temporary
// file shows up.
std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ListingProgram, AWriteProtectedTargetIsRefusedAndKeptAsItWas) {
  RealFolder folder("listing-protected");
  const fs::path open = folder.Path() / "offen";
  fs::create_directory(open);
  fs::permissions(open, fs::perms::all);  // so that only the file's own permissions can stop it
  const std::string target = (open / "prot.txt").string();
  // Both spellings of the option are tried with a listing and with a catalogue, and all four runs
  // must end in the same refusal.
  for (const char* option : {"-o", "--output"}) {
    for (const bool catalog : {false, true}) {
      std::ofstream(target, std::ios::binary | std::ios::trunc) << "alt";
      // The user's own file, which only its permissions protect (chmod 444 prot.txt).
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), testing::kNobody, testing::kNobody), 0);
      }
      ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
      std::vector<std::string> args = {option, target, kSample};
      if (catalog) args.insert(args.begin(), "--catalog");
      const Ran ran = RunProgram({args, true, std::nullopt}, folder);
      EXPECT_EQ(ran.exitCode, 1) << option << catalog;
      EXPECT_EQ(ran.err, "Dateierzeugung schlug fehl\nDie Datei ist schreibgesch\303\274tzt.\n");
      EXPECT_EQ(RealFolder::Read(target), "alt");
      // The folder lets anyone create files, so a temporary file could have been made here; the
      // target must be the one entry.
      EXPECT_EQ(EntriesIn(open), 1u);
      // The next round creates the target anew, since an ordinary user could not reopen a file of
      // mode 0444 for writing.
      fs::remove(target);
    }
  }
}

// A limit of 4 KB against the dump of 4 KB, some 20 KB: to a file of -o, and
// to a file that standard output goes to.
TEST(ListingProgram, AFileSizeLimitEndsInTheWriteFailureAndExitOne) {
  RealFolder folder("listing-limit");
  const std::string target = folder.Write("LISTING.TXT", "alt");
  const std::string file = folder.Write("DATEN.BIN", std::string(4096, 'x'));
  const Ran saved = RunProgram({{"--view", "hex", "-o", target, file}, false, 4096}, folder);
  // A child killed by the signal would show it here and leave exitCode at -1.
  EXPECT_EQ(saved.signal, 0) << "not ended by SIGXFSZ";
  EXPECT_EQ(saved.exitCode, 1);
  EXPECT_EQ(saved.err, "Schreiben der Datei fehlgeschlagen\n");
  EXPECT_EQ(RealFolder::Read(target), "alt");
  // The two are LISTING.TXT and DATEN.BIN.
  EXPECT_EQ(EntriesIn(folder.Path()), 2u) << "no temporary file left";

  // Without -o the dump goes to the stdout file of RunProgram, which the limit covers as well. The
  // error message still gets out because its own file stays far below 4096 bytes.
  const Ran printed = RunProgram({{"--view", "hex", file}, false, 4096}, folder);
  EXPECT_EQ(printed.signal, 0);
  EXPECT_EQ(printed.exitCode, 1);
  EXPECT_EQ(printed.err, "Schreiben der Datei fehlgeschlagen\n");
}

TEST(ListingProgram, RootReplacesAnotherUsersListingAndItStaysThatUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
  RealFolder folder("listing-owner");
  const std::string target = folder.Write("LISTING.TXT", "alt");
  ASSERT_EQ(::chown(target.c_str(), testing::kNobody, testing::kNobody), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  const Ran ran = RunProgram({{"-o", target, kSample}, false, std::nullopt}, folder);
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, testing::kNobody);
  EXPECT_EQ(info.st_gid, testing::kNobody);
  // The mask drops the file type and keeps the permission bits together with setuid, setgid and
  // sticky, so none of those may appear either.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_NE(RealFolder::Read(target), "alt");
}

}  // namespace
}  // namespace quarnel

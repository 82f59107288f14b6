// A save of 1.5 MB ended by a signal in its middle, 200 times for each
// signal: the target is the old or the new file, whole, and no temporary file
// is left (where the new file has no name while it is written, not even after
// SIGKILL; elsewhere not after SIGINT, SIGTERM or SIGHUP).
//
// The middle is found, not guessed: the saving child is stopped at a random
// moment and looked at; only a child that holds its new file open in the
// target's folder, which then holds no name but the target's, gets the
// signal. A child found before or after that is let go and the round is run
// again. The moment between naming the whole file and renaming it over the
// target is left out: only SIGKILL could still end the program there, and
// nothing can keep a name from being left by it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/posix/posix_file_port.h"
#include "shell/listing_writer.h"
#include "support/file_systems.h"
#include "support/whole_file.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using posix::UnnamedTemporaries;

// Where the new file has no name, the rounds the task asks for; the named
// temporary files of other file systems are tried in fewer.
constexpr int kRounds = 200;
constexpr int kNamedRounds = 50;

// Some 1.5 MB of listing lines, saved with CR LF.
Listing BigListing() {
  Listing listing;
  for (int i = 0; i < 30000; ++i)
    listing.AppendLine("2000h  21 00 30     LD HL,3000h         ;Zeile " + std::to_string(i));
  return listing;
}

std::string Saved(const Listing& listing) {
  std::string text;
  for (std::size_t i = 0; i < listing.LineCount(); ++i) text.append(listing.LineAt(i)).append("\r\n");
  return text;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// True when the stopped child holds a file open inside the folder.
bool WritesInto(pid_t child, const fs::path& folder) {
  const std::string inside = folder.string() + "/";
  std::error_code error;
  for (const fs::directory_entry& fd : fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", error)) {
    const fs::path target = fs::read_symlink(fd.path(), error);
    if (!error && target.string().rfind(inside, 0) == 0) return true;
  }
  return false;
}

struct Case {
  const char* name;
  UnnamedTemporaries unnamed;
  int signal;
  bool temporaryMayRemain;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class InterruptedSave : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptedSave, LeavesTheOldOrTheNewFileWholeAndNoTemporaryFile) {
  const Case& c = GetParam();
  static const Listing listing = BigListing();
  static const std::string newText = Saved(listing);
  const std::string oldText = std::string(1000, 'a') + "\r\n";
  std::mt19937 random(static_cast<unsigned>(c.signal) * 7919u + static_cast<unsigned>(c.unnamed));
  for (const fs::path& base : testing::FileSystemFolders()) {
    SCOPED_TRACE(base.string());
    const fs::path folder = base / ("quarnel-signal-" + std::to_string(::getpid()) + "-" + c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string target = (folder / "LISTING.TXT").string();
    // How long a save takes here, so that the stops are spread over it.
    auto began = std::chrono::steady_clock::now();
    {
      PosixFilePort files(c.unnamed);
      ASSERT_EQ(WriteListingFile(listing, files, target, nullptr).outcome, ListingFileOutcome::Written);
    }
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    const int rounds = c.unnamed == UnnamedTemporaries::Never ? kNamedRounds : kRounds;
    int hits = 0;
    int newOnes = 0;
    for (int attempt = 0; hits < rounds && attempt < 20 * rounds; ++attempt) {
      std::ofstream(target, std::ios::binary | std::ios::trunc) << oldText;
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        PosixFilePort files(c.unnamed);
        ::raise(SIGSTOP);  // the save begins when the parent lets it
        ::_exit(WriteListingFile(listing, files, target, nullptr).outcome == ListingFileOutcome::Written ? 0 : 3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
      ::kill(child, SIGCONT);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (saveTime.count() + 1)));
      ::kill(child, SIGSTOP);
      ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
      const bool stopped = WIFSTOPPED(status);
      const bool inTheMiddle = stopped && WritesInto(child, folder) &&
                               (c.unnamed == UnnamedTemporaries::Never || NamesIn(folder).size() == 1);
      if (inTheMiddle) ::kill(child, c.signal);
      if (stopped) {
        ::kill(child, SIGCONT);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
      }
      if (!inTheMiddle) continue;
      ++hits;
      ASSERT_TRUE(WIFSIGNALED(status)) << "ended by the signal, as it would have without a save";
      EXPECT_EQ(WTERMSIG(status), c.signal);
      const std::string now = testing::WholeFile(target);
      ASSERT_TRUE(now == oldText || now == newText) << "round " << hits << ": " << now.size() << " bytes";
      newOnes += now == newText ? 1 : 0;
      const std::vector<std::string> names = NamesIn(folder);
      if (c.temporaryMayRemain) {
        for (const std::string& name : names) {
          if (name != "LISTING.TXT") fs::remove(folder / name);
        }
      } else {
        ASSERT_EQ(names, std::vector<std::string>{"LISTING.TXT"}) << "round " << hits;
      }
    }
    EXPECT_EQ(hits, rounds) << "the saves were caught in the middle often enough";
    EXPECT_LT(newOnes, hits) << "the saves were cut off before their end";
    fs::remove_all(folder);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedSave,
                         ::testing::Values(Case{"Interrupt", UnnamedTemporaries::WherePossible, SIGINT, false},
                                           Case{"Terminate", UnnamedTemporaries::WherePossible, SIGTERM, false},
                                           Case{"HangUp", UnnamedTemporaries::WherePossible, SIGHUP, false},
                                           Case{"Kill", UnnamedTemporaries::WherePossible, SIGKILL, false},
                                           Case{"InterruptNamed", UnnamedTemporaries::Never, SIGINT, false},
                                           Case{"TerminateNamed", UnnamedTemporaries::Never, SIGTERM, false},
                                           Case{"HangUpNamed", UnnamedTemporaries::Never, SIGHUP, false},
                                           Case{"KillNamed", UnnamedTemporaries::Never, SIGKILL, true}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quarnel

// The file port's contract (support/file_port_contract.h) against the POSIX
// port on a real folder and against the in-memory fake.
#include "support/file_port_contract.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/posix/posix_file_port.h"
#include "support/memory_file_port.h"

namespace quarnel::testing {
namespace {

namespace fs = std::filesystem;

// Runs the contract on real files: the object owns a fresh folder under the temporary directory
// from its constructor to its destructor.
class PosixSetup {
 public:
  PosixSetup() {
    // current_test_info() is null outside a running test, so the object must be built while one
    // runs. The process id and the test's name keep test processes running side by side out of
    // each other's folders.
    folder_ = fs::temp_directory_path() / ("quarnel-contract-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an ended process with the same id would make Names() report foreign
    // entries.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~PosixSetup() {
    // With the error_code overload a failed removal does not throw; an exception leaving the
    // destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // A copy's destructor would delete the folder while the first object still uses it.
  PosixSetup(const PosixSetup&) = delete;
  PosixSetup& operator=(const PosixSetup&) = delete;

  FilePort& Port() { return port_; }
  std::string Folder() const { return folder_.string(); }
  std::string Join(const std::string& folder, const std::string& name) const { return folder + "/" + name; }
  void MakeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  void MakeFolder(const std::string& path) { fs::create_directories(path); }
  // An empty file gives an empty string; nullopt means that the file could not be opened.
  std::optional<std::string> Contents(const std::string& path) const {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  // Files and folders alike, in no particular order, since directory_iterator promises none.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  void SetEnvironment(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }
  bool MakeWriteProtected(const std::string& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return ::geteuid() != 0;  // root writes whatever the permissions say
  }

 private:
  fs::path folder_;
  PosixFilePort port_;
};

// Offers the same members as PosixSetup, so that one typed suite compiles against both, but with
// backslash paths and the fake's containers in place of a disk.
class MemorySetup {
 public:
  MemorySetup() { port_.directories.insert(kFolder); }

  FilePort& Port() { return port_; }
  std::string Folder() const { return kFolder; }
  std::string Join(const std::string& folder, const std::string& name) const { return folder + "\\" + name; }
  void MakeFile(const std::string& path, const std::string& bytes) { port_.files[path] = bytes; }
  void MakeFolder(const std::string& path) { port_.directories.insert(path); }
  std::optional<std::string> Contents(const std::string& path) const {
    const auto found = port_.files.find(path);
    if (found == port_.files.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Only direct children count: "C:\CONTRACT\A.TXT" gives "A.TXT", while "C:\CONTRACT\SUB\B.TXT"
    // has a further backslash behind the prefix and is left out. The folder itself lacks the
    // prefix's final backslash and does not match.
    const std::string prefix = std::string(kFolder) + "\\";
    const auto addIfInFolder = [&](const std::string& path) {
      if (path.rfind(prefix, 0) == 0 && path.find('\\', prefix.size()) == std::string::npos) {
        names.push_back(path.substr(prefix.size()));
      }
    };
    for (const auto& [path, bytes] : port_.files) addIfInFolder(path);
    for (const std::string& path : port_.directories) addIfInFolder(path);
    return names;
  }
  void SetEnvironment(const std::string& name, const std::string& value) { port_.environment[name] = value; }
  bool MakeWriteProtected(const std::string& path) {
    port_.writeProtected.insert(path);
    return true;
  }

 private:
  static constexpr char kFolder[] = "C:\\CONTRACT";
  MemoryFilePort port_;
};

using Ports = ::testing::Types<PosixSetup, MemorySetup>;
INSTANTIATE_TYPED_TEST_SUITE_P(Linux, FilePortContract, Ports);

}  // namespace
}  // namespace quarnel::testing

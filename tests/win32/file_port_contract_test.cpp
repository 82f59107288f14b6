// The file port's contract (support/file_port_contract.h) against the Win32
// port on Wine's file system.
#include "support/file_port_contract.h"

#include "win32/test_files.h"
#include "win32/win32_file_port.h"
#include "win32/windows_api.h"

namespace quarnel::win32::testing {
namespace {

// The names in a folder, "." and ".." left out.
std::vector<WIN32_FIND_DATAA> Entries(const std::string& folder) {
  // Keeps the whole find data, not just the names, because EmptyFolder needs the attributes.
  std::vector<WIN32_FIND_DATAA> entries;
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  // A folder that cannot be searched gives an empty list, and there is no handle to close.
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") entries.push_back(found);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return entries;
}

// Empties a folder, its folders too.
void EmptyFolder(const std::string& folder) {
  // Entries has finished and closed its search before the first deletion, so nothing is removed
  // under a running search.
  for (const WIN32_FIND_DATAA& entry : Entries(folder)) {
    const std::string path = folder + "\\" + entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      // RemoveDirectoryA takes only an empty folder, so the contents go first.
      EmptyFolder(path);
      ::RemoveDirectoryA(path.c_str());
    } else {
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file is not deleted
      ::DeleteFileA(path.c_str());
    }
  }
}

// The set of operations the typed suite FilePortContract is run with, here carried out by direct
// Win32 calls beside the port under test.
class Win32Setup {
 public:
  Win32Setup() = default;
  // The body runs before the members are destroyed, so the scratch folder still exists while it is
  // emptied.
  ~Win32Setup() { EmptyFolder(Folder()); }
  Win32Setup(const Win32Setup&) = delete;
  Win32Setup& operator=(const Win32Setup&) = delete;

  FilePort& Port() { return port_; }
  // Cuts the separator at the end of the scratch path, since Join and Entries put in their own.
  std::string Folder() const { return scratch_.Path().substr(0, scratch_.Path().size() - 1); }
  std::string Join(const std::string& folder, const std::string& name) const { return folder + "\\" + name; }
  // A failed ASSERT leaves this helper alone; it is recorded as a failure, but the calling test
  // goes on.
  void MakeFile(const std::string& path, const std::string& bytes) { ASSERT_TRUE(WriteFileBytes(path, bytes)); }
  void MakeFolder(const std::string& path) { ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)); }
  std::optional<std::string> Contents(const std::string& path) const { return ReadFileBytes(path); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const WIN32_FIND_DATAA& entry : Entries(Folder())) names.emplace_back(entry.cFileName);
    return names;
  }
  void SetEnvironment(const std::string& name, const std::string& value) {
    ::SetEnvironmentVariableA(name.c_str(), value.c_str());
  }
  bool MakeWriteProtected(const std::string& path) {
    return ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
  }

 private:
  ScratchFolder scratch_;
  Win32FilePort port_;
};

}  // namespace
}  // namespace quarnel::win32::testing

namespace quarnel::testing {
// A typed suite is instantiated in the namespace that declares it, hence the second namespace
// block.
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FilePortContract, win32::testing::Win32Setup);
}  // namespace quarnel::testing

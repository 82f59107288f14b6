// Where the tests of real writes try them: the folders of both file systems of
// the machine, the disk's and, where the machine has one, the memory's.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace quarnel::testing {

inline std::vector<std::filesystem::path> FileSystemFolders() {
  std::vector<std::filesystem::path> found = {std::filesystem::temp_directory_path()};
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) {
    found.emplace_back("/dev/shm");
  }
  return found;
}

}  // namespace quarnel::testing

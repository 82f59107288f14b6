// Test programs run in parallel processes, and a loaded file is held
// exclusively, so a test lists its own copy of a sample, not the shared file.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quarnel::testing {

class SampleCopies {
 public:
  // The path of this process's copy of the sample `name` (made on first use).
  static std::string Of(const std::string& name) {
    static SampleCopies copies;
    const std::filesystem::path copy = copies.folder_ / name;
    if (!std::filesystem::exists(copy)) {
      std::filesystem::copy_file(std::filesystem::path(QUARNEL_SAMPLES_DIR) / name, copy);
    }
    return copy.string();
  }

 private:
  SampleCopies() : folder_(std::filesystem::temp_directory_path() / ("quarnel-samples-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~SampleCopies() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
};

}  // namespace quarnel::testing

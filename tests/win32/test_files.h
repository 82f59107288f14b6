// Files for the Wine tests: Unix paths as Wine sees them, a scratch folder
// per test, and a file port that places the program in that folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/win32_file_port.h"

namespace quarnel::win32::testing {

// A Unix path as a Windows path through Wine's drive Z:.
std::string WindowsPath(std::string_view unixPath);

std::string SamplePath(std::string_view name);  // a file of samples/
std::string ProgramPath();                      // the built quarnel.exe

bool WriteFileBytes(const std::string& path, std::string_view bytes);
std::optional<std::string> ReadFileBytes(const std::string& path);

// A new empty folder under the temporary folder, removed with what it holds.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }  // with a trailing backslash
  std::string File(std::string_view name) const { return path_ + std::string(name); }
  // The names of the files it holds, not of its folders, in the order the search finds them.
  std::vector<std::string> FileNames() const;

 private:
  std::string path_;
};

// The real Win32 file port, with the program's own file in a folder of the test's choosing.
class ProgramInFolder final : public FilePort {
 public:
  explicit ProgramInFolder(std::string programPath) : programPath_(std::move(programPath)) {}
  OpenedFile OpenForReading(const std::string& path, FileHold hold) override {
    return files_.OpenForReading(path, hold);
  }
  std::string_view PathSeparators() const override { return files_.PathSeparators(); }
  bool Exists(const std::string& path) override { return files_.Exists(path); }
  std::optional<std::string> ReadText(const std::string& path) override { return files_.ReadText(path); }
  TextRead ReadTextUpTo(const std::string& path, std::size_t most) override { return files_.ReadTextUpTo(path, most); }
  CreatedFile CreateReplacing(const std::string& path) override { return files_.CreateReplacing(path); }
  OpenedFolder OpenFolder(const std::string& path) override { return files_.OpenFolder(path); }
  bool CreateDirectories(const std::string& path) override { return files_.CreateDirectories(path); }
  std::string ProgramPath() override { return programPath_; }
  std::optional<std::string> Environment(const std::string& name) override { return files_.Environment(name); }

 private:
  Win32FilePort files_;
  std::string programPath_;
};

}  // namespace quarnel::win32::testing

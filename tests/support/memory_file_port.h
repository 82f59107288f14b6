// An in-memory file system for tests: files are byte strings by path; holds,
// failures and the program's path are set by the test.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/file_port.h"

namespace quarnel::testing {

class MemoryFilePort : public FilePort {
 public:
  OpenedFile OpenForReading(const std::string& path, FileHold hold) override;
  std::string_view PathSeparators() const override { return separators; }
  bool Exists(const std::string& path) override {
    return files.count(FileNamedBy(path)) > 0 || directories.count(path) > 0;
  }
  std::optional<std::string> ReadText(const std::string& path) override;
  TextRead ReadTextUpTo(const std::string& path, std::size_t most) override;
  CreatedFile CreateReplacing(const std::string& path) override;
  CreatedFile CreateNew(const std::string& path) override;
  OpenedFolder OpenFolder(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  std::string ProgramPath() override { return programPath; }
  std::optional<std::string> Environment(const std::string& name) override;

  bool IsHeld(const std::string& path) const { return held.count(path) > 0; }
  // The file a path names: itself, or the file an alias stands for.
  std::string FileNamedBy(const std::string& path) const;
  // True for a folder that is there: one made, or one that holds a file or folder.
  bool HasFolder(const std::string& folder) const;
  // What a folder holds directly, its files and folders.
  std::vector<FolderEntry> EntriesOf(const std::string& folder) const;

  std::map<std::string, std::string> files;
  std::set<std::string> directories;
  std::set<std::string> unreadable;      // open and read fail
  std::set<std::string> uncreatable;     // CreateReplacing fails
  std::set<std::string> writeProtected;  // CreateReplacing refuses them as the user's protected files
  std::set<std::string> failingWrites;   // every write fails
  std::set<std::string> failingCommit;   // the final rename fails
  // Files that another program puts there after CreateNew checked the name and before Commit.
  std::map<std::string, std::string> appearing;
  std::set<std::string> held;                  // held by this or another program
  std::map<std::string, std::string> aliases;  // a link or another spelling, and the file it names
  int unheldOpens = 0;                         // reads that took no hold
  std::map<std::string, std::string> environment;
  std::string programPath = "C:\\QUARNEL\\quarnel.exe";
  std::string separators = "\\";
  int writeCalls = 0;
};

}  // namespace quarnel::testing

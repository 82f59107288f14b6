// The file port on Linux and other POSIX systems. The viewer holds its file
// with an advisory exclusive lock (flock), so a second viewer cannot open it
// while the first shows it; a read without a hold takes no lock.
#pragma once

#include "core/file_port.h"

namespace quarnel {

class PosixFilePort final : public FilePort {
 public:
  OpenedFile OpenForReading(const std::string& path, FileHold hold) override;
  std::string_view PathSeparators() const override { return "/\\"; }
  bool Exists(const std::string& path) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  CreatedFile CreateReplacing(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  std::string ProgramPath() override;
  std::optional<std::string> Environment(const std::string& name) override;
};

}  // namespace quarnel

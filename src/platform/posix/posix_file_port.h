// The file port on Linux and other POSIX systems. A loaded file is held with
// an advisory exclusive lock (flock), so a second Quarnel cannot open it while
// the first shows it.
#pragma once

#include "core/file_port.h"

namespace quarnel {

class PosixFilePort final : public FilePort {
 public:
  std::unique_ptr<HeldFile> OpenExclusive(const std::string& path) override;
  std::string_view PathSeparators() const override { return "/\\"; }
  bool Exists(const std::string& path) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  std::unique_ptr<PendingFile> CreateReplacing(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  std::string ProgramPath() override;
  std::optional<std::string> Environment(const std::string& name) override;
};

}  // namespace quarnel

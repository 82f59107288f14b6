// The file port on Linux and other POSIX systems. The viewer holds its file
// with an advisory exclusive lock (flock), so a second viewer cannot open it
// while the first shows it; a read without a hold takes no lock. Writing is
// described in posix_pending_file.h.
#pragma once

#include "core/file_port.h"
#include "platform/posix/posix_pending_file.h"

namespace quarnel {

class PosixFilePort final : public FilePort {
 public:
  // Tests ask for named temporary files, which other systems' file systems get.
  explicit PosixFilePort(posix::UnnamedTemporaries unnamed = posix::UnnamedTemporaries::WherePossible)
      : unnamed_(unnamed) {}

  OpenedFile OpenForReading(const std::string& path, FileHold hold) override;
  std::string_view PathSeparators() const override { return "/\\"; }
  bool Exists(const std::string& path) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  TextRead ReadTextUpTo(const std::string& path, std::size_t most) override;
  CreatedFile CreateReplacing(const std::string& path) override;
  CreatedFile CreateNew(const std::string& path) override;
  OpenedFolder OpenFolder(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  std::string ProgramPath() override;
  std::optional<std::string> Environment(const std::string& name) override;

 private:
  posix::UnnamedTemporaries unnamed_;
};

}  // namespace quarnel

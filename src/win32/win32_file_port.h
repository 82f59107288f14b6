// The file port on Windows. The viewer opens its file without sharing, so no
// other program (and no second Quarnel) can open it while it is shown.
#pragma once

#include "core/file_port.h"

namespace quarnel {

class Win32FilePort final : public FilePort {
 public:
  OpenedFile OpenForReading(const std::string& path, FileHold hold) override;
  std::string_view PathSeparators() const override { return "\\"; }
  bool Exists(const std::string& path) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  TextRead ReadTextUpTo(const std::string& path, std::size_t most) override;
  CreatedFile CreateReplacing(const std::string& path) override;
  CreatedFile CreateNew(const std::string& path) override;
  OpenedFolder OpenFolder(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  std::string ProgramPath() override;
  std::optional<std::string> Environment(const std::string& name) override;
};

}  // namespace quarnel

// The file port in the browser. A file to show is handed over by the page (a
// chosen, dropped or fetched file) and kept in memory; the preference file
// lives in the browser's local storage; a saved listing becomes a download.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/file_port.h"

namespace quarnel::web {

// The program's own place: bare names and the preference file are taken from here.
inline constexpr char kProgramPath[] = "/quarnel";
// Where files handed over by the page are kept, and the key of the preferences in local storage.
inline constexpr char kFileFolder[] = "/";

class WebFilePort final : public FilePort {
 public:
  // Keeps the file's first bytes (at most one more than a file may hold) under
  // "/" + name; size is the whole file's. Only the latest file is kept.
  void PutFile(const std::string& name, std::vector<std::uint8_t> bytes, std::uint64_t size);
  // The same for a file of the page's own site, fetched for this relative path ("?file=").
  void PutLinkedFile(const std::string& link, const std::string& name, std::vector<std::uint8_t> bytes,
                     std::uint64_t size);
  // A file of the page's own site that could not be fetched: opening it fails for that reason.
  void PutLinkedFailure(const std::string& link, const std::string& name, FileFailure failure);
  // The site path a kept file was fetched for; empty for a file of the user's own.
  std::string LinkOf(const std::string& path) const;

  // FilePort API
  OpenedFile OpenForReading(const std::string& path, FileHold hold) override;
  std::string_view PathSeparators() const override { return "/"; }
  bool Exists(const std::string& path) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  CreatedFile CreateReplacing(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  std::string ProgramPath() override { return kProgramPath; }
  std::optional<std::string> Environment(const std::string& name) override;

 private:
  struct StoredFile {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // nothing for a file that did not come
    std::uint64_t size = 0;
    FileFailure failure = FileFailure::None;
  };
  std::map<std::string, StoredFile> files_;
  std::map<std::string, std::string> links_;
};

}  // namespace quarnel::web

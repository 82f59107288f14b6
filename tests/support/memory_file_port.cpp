#include "support/memory_file_port.h"

#include <cstring>

namespace quarnel::testing {
namespace {

class MemoryHeldFile final : public HeldFile {
 public:
  MemoryHeldFile(MemoryFilePort& port, std::string path, FileHold hold)
      : port_(port), path_(std::move(path)), hold_(hold) {
    if (hold_ == FileHold::Exclusive) port_.held.insert(path_);
  }
  ~MemoryHeldFile() override {
    if (hold_ == FileHold::Exclusive) port_.held.erase(path_);
  }

  std::optional<std::uint64_t> Size() override { return port_.files.at(path_).size(); }
  bool ReadAll(std::uint8_t* into, std::size_t size) override {
    const std::string& bytes = port_.files.at(path_);
    if (size != bytes.size()) return false;
    std::memcpy(into, bytes.data(), size);
    return true;
  }
  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
    const std::string& bytes = port_.files.at(path_);
    if (offset > bytes.size() || size > bytes.size() - offset) return false;
    if (size > 0) std::memcpy(into, bytes.data() + offset, size);
    return true;
  }
  bool IsSameFile(const std::string& path) override { return port_.FileNamedBy(path) == path_; }

 private:
  MemoryFilePort& port_;
  std::string path_;
  FileHold hold_;
};

class MemoryPendingFile final : public PendingFile {
 public:
  MemoryPendingFile(MemoryFilePort& port, std::string path) : port_(port), path_(std::move(path)) {}

  bool Write(std::string_view bytes) override {
    ++port_.writeCalls;
    if (port_.failingWrites.count(path_)) failed_ = true;
    if (!failed_) content_.append(bytes);
    return !failed_;
  }
  bool Commit() override {
    if (failed_ || port_.failingCommit.count(path_)) return false;
    port_.files[port_.FileNamedBy(path_)] = content_;
    return true;
  }

 private:
  MemoryFilePort& port_;
  std::string path_;
  std::string content_;
  bool failed_ = false;
};

}  // namespace

std::string MemoryFilePort::FileNamedBy(const std::string& path) const {
  const auto alias = aliases.find(path);
  return alias == aliases.end() ? path : alias->second;
}

OpenedFile MemoryFilePort::OpenForReading(const std::string& name, FileHold hold) {
  const std::string path = FileNamedBy(name);
  if (directories.count(path)) return {nullptr, FileFailure::Folder};
  if (!files.count(path)) return {nullptr, FileFailure::NotFound};
  if (unreadable.count(path)) return {nullptr, FileFailure::NoPermission};
  if (hold == FileHold::Exclusive && held.count(path)) return {nullptr, FileFailure::HeldElsewhere};
  if (hold == FileHold::None) ++unheldOpens;
  return {std::make_unique<MemoryHeldFile>(*this, path, hold), FileFailure::None};
}

std::optional<std::string> MemoryFilePort::ReadText(const std::string& path) {
  if (!files.count(path) || unreadable.count(path)) return std::nullopt;
  return files.at(path);
}

CreatedFile MemoryFilePort::CreateReplacing(const std::string& path) {
  if (directories.count(path)) return {nullptr, FileFailure::Folder};
  if (uncreatable.count(path)) return {nullptr, FileFailure::NoPermission};
  return {std::make_unique<MemoryPendingFile>(*this, path), FileFailure::None};
}

bool MemoryFilePort::CreateDirectories(const std::string& path) {
  directories.insert(path);
  return true;
}

std::optional<std::string> MemoryFilePort::Environment(const std::string& name) {
  const auto found = environment.find(name);
  if (found == environment.end()) return std::nullopt;
  return found->second;
}

}  // namespace quarnel::testing

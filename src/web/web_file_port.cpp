#include "web/web_file_port.h"

#include <algorithm>
#include <utility>

#include "shell/startup.h"
#include "shell/steering_file.h"
#include "web/page_bridge.h"

namespace quarnel::web {
namespace {

// The preference file's path, as start-up makes it from the program's place.
std::string PreferencePath() { return std::string(kFileFolder) + kPreferenceFileName; }
// Its key in local storage.
constexpr char kPreferenceKey[] = "quarnel.INI";
// A file's steering file lives in local storage too, one key per file name.
constexpr char kSteeringKeyPrefix[] = "quarnel.steuer:";

// The key of a steering file beside a file of the page's store, or empty for any other path.
std::string SteeringKeyOf(const std::string& path) {
  const std::string folder = kFileFolder;
  const std::string extension = kSteeringExtension;
  if (!path.starts_with(folder) || !path.ends_with(extension) || path.size() <= folder.size() + extension.size()) {
    return {};
  }
  return kSteeringKeyPrefix + path.substr(folder.size());
}

class StoredHeldFile final : public HeldFile {
 public:
  StoredHeldFile(std::string path, std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::uint64_t size)
      : path_(std::move(path)), bytes_(std::move(bytes)), size_(size) {}

  std::optional<std::uint64_t> Size() override { return size_; }

  bool ReadAll(std::uint8_t* into, std::size_t size) override {
    if (size != bytes_->size()) return false;
    std::copy(bytes_->begin(), bytes_->end(), into);
    return true;
  }

  // The kept first bytes, or else a slice the page reads from the file it holds.
  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
    if (offset > size_ || size > size_ - offset) return false;
    if (offset + size <= bytes_->size()) {
      std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(offset), size, into);
      return true;
    }
    return page::ReadSlice(offset, into, size);
  }

  // A download can never be the file on show: that one lives in the page's store alone.
  bool IsSameFile(const std::string& path) override { return path == path_; }

 private:
  std::string path_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::uint64_t size_;
};

// Collects the bytes; Commit hands them on whole, so a half-written file never appears.
class CollectedFile final : public PendingFile {
 public:
  enum class Target { Storage, Download };
  CollectedFile(Target target, std::string name, std::string key = kPreferenceKey)
      : target_(target), name_(std::move(name)), key_(std::move(key)) {}

  bool Write(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }

  bool Commit() override {
    return target_ == Target::Storage ? page::WriteStorage(key_, bytes_) : page::Download(name_, bytes_);
  }

 private:
  Target target_;
  std::string name_;
  std::string key_;
  std::string bytes_;
};

}  // namespace

void WebFilePort::PutFile(const std::string& name, std::vector<std::uint8_t> bytes, std::uint64_t size) {
  files_.clear();
  links_.clear();
  files_[kFileFolder + name] = {std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), size};
}

void WebFilePort::PutLinkedFile(const std::string& link, const std::string& name, std::vector<std::uint8_t> bytes,
                                std::uint64_t size) {
  PutFile(name, std::move(bytes), size);
  links_[kFileFolder + name] = link;
}

void WebFilePort::PutLinkedFailure(const std::string& link, const std::string& name, FileFailure failure) {
  files_.clear();
  links_.clear();
  files_[kFileFolder + name] = {nullptr, 0, failure};
  links_[kFileFolder + name] = link;
}

std::string WebFilePort::LinkOf(const std::string& path) const {
  const auto found = links_.find(path);
  return found == links_.end() ? std::string() : found->second;
}

// Nothing else can reach a file in the page's store, so every hold is granted.
OpenedFile WebFilePort::OpenForReading(const std::string& path, FileHold) {
  const auto found = files_.find(path);
  if (found == files_.end()) return {nullptr, FileFailure::NotFound};
  if (!found->second.bytes) return {nullptr, found->second.failure};
  return {std::make_unique<StoredHeldFile>(path, found->second.bytes, found->second.size), FileFailure::None};
}

bool WebFilePort::Exists(const std::string& path) {
  if (path == PreferencePath()) return page::ReadStorage(kPreferenceKey).has_value();
  if (const std::string key = SteeringKeyOf(path); !key.empty()) return page::ReadStorage(key).has_value();
  // A download never replaces anything the page could see, so the save asks no overwrite question.
  const auto found = files_.find(path);
  return found != files_.end() && found->second.bytes != nullptr;
}

std::optional<std::string> WebFilePort::ReadText(const std::string& path) {
  if (const std::string key = SteeringKeyOf(path); !key.empty()) return page::ReadStorage(key);
  if (path != PreferencePath()) return std::nullopt;
  return page::ReadStorage(kPreferenceKey);
}

CreatedFile WebFilePort::CreateReplacing(const std::string& path) {
  if (path == PreferencePath()) {
    return {std::make_unique<CollectedFile>(CollectedFile::Target::Storage, path), FileFailure::None};
  }
  if (const std::string key = SteeringKeyOf(path); !key.empty()) {
    return {std::make_unique<CollectedFile>(CollectedFile::Target::Storage, path, key), FileFailure::None};
  }
  // The file on show and its folder are the page's, not the user's: only a bare name downloads.
  if (path.empty() || path.find('/') != std::string::npos) return {nullptr, FileFailure::FolderNotFound};
  return {std::make_unique<CollectedFile>(CollectedFile::Target::Download, path), FileFailure::None};
}

bool WebFilePort::CreateDirectories(const std::string&) { return true; }

std::optional<std::string> WebFilePort::Environment(const std::string&) { return std::nullopt; }

}  // namespace quarnel::web

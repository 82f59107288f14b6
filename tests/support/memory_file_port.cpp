/*
 * Keeps a whole file system in the port's public maps and sets and hands out small objects that
 * work on it by path. Opening or creating checks the path first and returns either a failure or an
 * object, the first check that matches deciding which. Held files fetch their bytes from the map
 * at the time of the read, while pending files gather their own and reach the map only in Commit.
 * The objects keep a reference to the port, so it must outlive them.
 */
#include "support/memory_file_port.h"

#include <cstring>

namespace quarnel::testing {
namespace {

class MemoryHeldFile final : public HeldFile {
 public:
  // The path arrives with its alias resolved, and OpenForReading has already turned down a second
  // exclusive hold. That matters because held is a set: with two holders of one path, the first to
  // go would release it for both.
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
    // An empty file may be read into no buffer at all, which memcpy must not see.
    if (size != 0) std::memcpy(into, bytes.data(), size);
    return true;
  }
  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
    const std::string& bytes = port_.files.at(path_);
    // Subtracting after the first test cannot wrap, where offset + size could. In a 10-byte file,
    // offset 8 leaves 2 bytes, so a size of 3 is refused.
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

// A folder of the map: its entries are the paths under it, up to the next separator.
class MemoryHeldFolder final : public HeldFolder {
 public:
  MemoryHeldFolder(MemoryFilePort& port, std::string path) : port_(port), path_(std::move(path)) {}

  std::optional<std::vector<FolderEntry>> Entries(FileFailure& failure) override {
    failure = FileFailure::None;
    return port_.EntriesOf(path_);
  }
  OpenedFolder OpenFolder(const std::string& name) override { return port_.OpenFolder(Inside(name)); }
  OpenedFile OpenFile(const std::string& name, FileHold hold) override {
    return port_.OpenForReading(Inside(name), hold);
  }

 private:
  std::string Inside(const std::string& name) const { return path_ + port_.separators.substr(0, 1) + name; }

  MemoryFilePort& port_;
  std::string path_;
};

class MemoryPendingFile final : public PendingFile {
 public:
  MemoryPendingFile(MemoryFilePort& port, std::string path, bool replacing = true)
      : port_(port), path_(std::move(path)), replacing_(replacing) {}

  bool Write(std::string_view bytes) override {
    ++port_.writeCalls;
    // A failure sticks: once one write has failed, later ones fail too and Commit refuses, even if
    // the test has since emptied failingWrites.
    if (port_.failingWrites.count(path_)) failed_ = true;
    if (!failed_) content_.append(bytes);
    return !failed_;
  }
  bool Commit() override {
    if (failed_ || port_.failingCommit.count(path_)) return false;
    if (!replacing_) {
      // Plays the other program once: for a path without an alias, its file enters the map just
      // before the emplace below, which then finds the name taken, returns false and leaves those
      // bytes alone.
      const auto appeared = port_.appearing.find(path_);
      if (appeared != port_.appearing.end()) {
        port_.files[path_] = appeared->second;
        port_.appearing.erase(appeared);
      }
      // One step with the check, as a link is made: a name taken stays as it is.
      return port_.files.emplace(port_.FileNamedBy(path_), content_).second;
    }
    // The failure sets are matched against the path as given; the alias is followed only here, so
    // the bytes land in the file it names.
    port_.files[port_.FileNamedBy(path_)] = content_;
    return true;
  }

 private:
  MemoryFilePort& port_;
  std::string path_;
  bool replacing_;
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
  // Only an exclusive request is refused here; FileHold::None opens even a held file.
  if (hold == FileHold::Exclusive && held.count(path)) return {nullptr, FileFailure::HeldElsewhere};
  if (hold == FileHold::None) ++unheldOpens;
  return {std::make_unique<MemoryHeldFile>(*this, path, hold), FileFailure::None};
}

std::optional<std::string> MemoryFilePort::ReadText(const std::string& path) {
  if (!files.count(path) || unreadable.count(path)) return std::nullopt;
  return files.at(path);
}

bool MemoryFilePort::HasFolder(const std::string& folder) const {
  // The root, and a drive's, are always there.
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':') || directories.count(folder)) return true;
  // A folder holds what lies under it; the first of those is the first name behind its own.
  const auto inside = [&](const std::string& path) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           separators.find(path[folder.size()]) != std::string::npos;
  };
  // Names sharing a prefix lie together in sorted order, so the scan may stop at the first that
  // lacks it. It cannot judge by the first alone: for C:\A, the file C:\A.TXT sorts before C:\A\B
  // and shares the prefix, but only the second lies inside.
  for (auto file = files.upper_bound(folder); file != files.end() && file->first.compare(0, folder.size(), folder) == 0;
       ++file) {
    if (inside(file->first)) return true;
  }
  for (auto dir = directories.upper_bound(folder);
       dir != directories.end() && dir->compare(0, folder.size(), folder) == 0; ++dir) {
    if (inside(*dir)) return true;
  }
  return false;
}

std::vector<FolderEntry> MemoryFilePort::EntriesOf(const std::string& folder) const {
  std::vector<FolderEntry> entries;
  const auto add = [&](const std::string& path, FolderEntry::Kind kind) {
    if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
        separators.find(path[folder.size()]) == std::string::npos) {
      return;
    }
    const std::string rest = path.substr(folder.size() + 1);
    // For C:\A, the path C:\A\B.TXT leaves B.TXT and is listed, while C:\A\B\C.TXT leaves B\C.TXT,
    // which belongs to a deeper folder.
    if (rest.find_first_of(separators) == std::string::npos) entries.push_back({rest, kind});
  };
  for (const auto& [path, bytes] : files) add(path, FolderEntry::Kind::Other);
  for (const std::string& path : directories) add(path, FolderEntry::Kind::Folder);
  return entries;
}

OpenedFolder MemoryFilePort::OpenFolder(const std::string& path) {
  if (path.empty() || files.count(path) || !HasFolder(path)) return {nullptr, FileFailure::NotFound};
  return {std::make_unique<MemoryHeldFolder>(*this, path), FileFailure::None};
}

TextRead MemoryFilePort::ReadTextUpTo(const std::string& path, std::size_t most) {
  if (directories.count(path)) return {std::nullopt, FileFailure::Folder};
  if (!files.count(path)) return {std::nullopt, FileFailure::NotFound};
  if (unreadable.count(path)) return {std::nullopt, FileFailure::NoPermission};
  if (files.at(path).size() > most) return {std::nullopt, FileFailure::TooLarge};
  return {files.at(path), FileFailure::None};
}

CreatedFile MemoryFilePort::CreateReplacing(const std::string& path) {
  if (directories.count(path)) return {nullptr, FileFailure::Folder};
  if (uncreatable.count(path)) return {nullptr, FileFailure::NoPermission};
  if (writeProtected.count(path)) return {nullptr, FileFailure::WriteProtected};
  const std::size_t separator = path.find_last_of(separators);
  // C:\X.TXT asks for the folder C:, which HasFolder accepts as a drive; a bare name has no
  // separator and skips the check.
  if (separator != std::string::npos && !HasFolder(path.substr(0, separator))) {
    return {nullptr, FileFailure::FolderNotFound};
  }
  return {std::make_unique<MemoryPendingFile>(*this, path), FileFailure::None};
}

CreatedFile MemoryFilePort::CreateNew(const std::string& path) {
  if (Exists(path)) return {nullptr, directories.count(path) ? FileFailure::Folder : FileFailure::Other};
  // Run for its refusals alone: the pending file it makes is dropped uncommitted, which leaves the
  // map untouched, and one that does not replace takes its place.
  CreatedFile created = CreateReplacing(path);
  if (!created.file) return created;
  return {std::make_unique<MemoryPendingFile>(*this, path, false), FileFailure::None};
}

bool MemoryFilePort::CreateDirectories(const std::string& path) {
  // The folder and each of its parents, as the real ports make them.
  for (std::size_t at = path.find_first_of(separators); at != std::string::npos;
       at = path.find_first_of(separators, at + 1)) {
    // C:\A\B adds C: and C:\A here and the full path below. A leading separator is skipped, as it
    // would add an empty name.
    if (at > 0) directories.insert(path.substr(0, at));
  }
  directories.insert(path);
  return true;
}

std::optional<std::string> MemoryFilePort::Environment(const std::string& name) {
  const auto found = environment.find(name);
  if (found == environment.end()) return std::nullopt;
  return found->second;
}

}  // namespace quarnel::testing

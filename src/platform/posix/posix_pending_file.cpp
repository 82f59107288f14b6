#include "platform/posix/posix_pending_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <utility>

#include "platform/posix/interrupted_writes.h"
#include "platform/posix/posix_errors.h"

namespace quarnel::posix {
namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // True when it closed without an error (or was closed already).
  bool Close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    return closed;
  }

 private:
  int fd_ = -1;
};

bool WriteAllAt(int fd, std::string_view bytes, std::optional<off_t> offset) {
  off_t at = offset.value_or(0);
  while (!bytes.empty()) {
    const ssize_t put = offset ? ::pwrite(fd, bytes.data(), bytes.size(), at) : ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
    at += put;
  }
  return true;
}

bool Flushed(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

// A short name, so that a target whose own name takes all 255 bytes still
// gets its temporary file: "." and six letters or digits, made unique by
// O_EXCL as mkstemp makes it.
std::string TemporaryName() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<std::uint64_t> counter{0};
  thread_local std::mt19937_64 random(std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32));
  std::uint64_t bits = random() ^ counter++;
  std::string name = ".";
  for (int i = 0; i < 6; ++i, bits /= 62) name.push_back(kLetters[bits % 62]);
  return name;
}

constexpr int kNameAttempts = 100;

// An unnamed file gets its name through /proc, which any user may do; root
// could use the descriptor itself.
bool CanNameUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0 || ::geteuid() == 0; }

bool LinkUnnamed(int file, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;
  return ::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// The errno values by which a file system says that it makes no unnamed files.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Written into a temporary file beside the target, which replaces the target on Commit.
class ReplacingFile final : public PendingFile {
 public:
  ReplacingFile(Descriptor folder, std::string leaf, Descriptor temporary, std::string temporaryName,
                RegisteredTemporary registered, bool replacing = true)
      : folder_(std::move(folder)),
        leaf_(std::move(leaf)),
        temporary_(std::move(temporary)),
        temporaryName_(std::move(temporaryName)),
        registered_(std::move(registered)),
        replacing_(replacing) {}
  ~ReplacingFile() override {
    temporary_.Close();
    RemoveTemporaryName();
  }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool Write(std::string_view bytes) override {
    if (!temporary_.Valid() || failed_) return false;
    failed_ = !WriteAllAt(temporary_.Get(), bytes, std::nullopt);
    return !failed_;
  }

  bool Commit() override {
    if (!temporary_.Valid() || failed_) return false;
    failed_ = true;
    if (!Flushed(temporary_.Get())) return false;
    // From the name to the rename nothing may end the program but SIGKILL.
    const EndingSignalsHeld held;
    if (!replacing_) return CommitNew();
    if (temporaryName_.empty() && !NameTheFile()) return false;
    if (!temporary_.Close()) return false;
    if (::renameat(folder_.Get(), temporaryName_.c_str(), folder_.Get(), leaf_.c_str()) != 0) return false;
    registered_.Unregister();
    temporaryName_.clear();
    failed_ = false;
    return true;
  }

 private:
  bool NameTheFile() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      std::string name = TemporaryName();
      if (LinkUnnamed(temporary_.Get(), folder_.Get(), name)) {
        temporaryName_ = std::move(name);
        registered_.Register(folder_.Get(), temporaryName_);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  // The file gets its name only where the name is free: a link fails on a
  // name taken, where a rename would replace it.
  bool CommitNew() {
    if (temporaryName_.empty()) {
      if (!LinkUnnamed(temporary_.Get(), folder_.Get(), leaf_)) return false;
    } else if (::linkat(folder_.Get(), temporaryName_.c_str(), folder_.Get(), leaf_.c_str(), 0) != 0) {
      return false;
    }
    RemoveTemporaryName();
    if (!temporary_.Close()) return false;
    failed_ = false;
    return true;
  }

  void RemoveTemporaryName() {
    if (temporaryName_.empty()) return;
    ::unlinkat(folder_.Get(), temporaryName_.c_str(), 0);
    registered_.Unregister();
    temporaryName_.clear();
  }

  Descriptor folder_;
  std::string leaf_;
  Descriptor temporary_;
  std::string temporaryName_;  // empty while the file has no name
  RegisteredTemporary registered_;
  bool replacing_;
  bool failed_ = false;
};

// Held in memory and written over the target on Commit: the target keeps its
// inode, and with it its hard links, owner, group and permissions.
class InPlaceFile final : public PendingFile {
 public:
  explicit InPlaceFile(Descriptor target) : target_(std::move(target)) {}

  bool Write(std::string_view bytes) override {
    if (failed_) return false;
    try {
      bytes_.append(bytes);
    } catch (const std::bad_alloc&) {
      failed_ = true;
    }
    return !failed_;
  }

  bool Commit() override {
    if (failed_ || !target_.Valid()) return false;
    failed_ = true;
    const int fd = target_.Get();
    const auto size = static_cast<off_t>(bytes_.size());
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && bytes_.size() > limit.rlim_cur) {
      return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    // The room first: once the disk has given it, writing the bytes cannot run
    // out of it. A file system that reserves no room is written all the same.
    if (size > info.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
      return false;
    }
    // Cut short by no signal but SIGKILL.
    const EndingSignalsHeld held;
    if (!WriteAllAt(fd, bytes_, 0) || ::ftruncate(fd, size) != 0 || !Flushed(fd) || !target_.Close()) return false;
    failed_ = false;
    return true;
  }

 private:
  Descriptor target_;
  std::string bytes_;
  bool failed_ = false;
};

struct PathParts {
  std::string folder;  // "." for a bare name
  std::string leaf;
};

PathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// A symbolic link is followed, so the file it names is replaced, not the link.
std::string ResolvedTarget(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

struct Temporary {
  Descriptor file;
  std::string name;  // empty for an unnamed file
  int error = 0;
  RegisteredTemporary registered;  // the name, for the handlers
};

// The new file in the folder, with the target's permission bits when there
// is one (set afterwards, so that the umask does not narrow them), else 0666
// less the umask.
Temporary CreateTemporary(int folder, const std::optional<mode_t>& keptMode, UnnamedTemporaries unnamed) {
  const mode_t mode = keptMode ? 0600 : 0666;
  const auto withMode = [&keptMode](Temporary made) {
    if (keptMode && ::fchmod(made.file.Get(), *keptMode) != 0) made.error = errno;
    return made;
  };
  if (unnamed == UnnamedTemporaries::WherePossible && CanNameUnnamedFiles()) {
    Descriptor file(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.Valid()) return withMode({std::move(file), {}, 0, {}});
    if (!NoUnnamedFiles(errno)) return {{}, {}, errno, {}};
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = TemporaryName();
    // Named and registered before a signal may end the program.
    const EndingSignalsHeld held;
    Descriptor file(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (file.Valid()) {
      RegisteredTemporary registered;
      registered.Register(folder, name);
      Temporary made = withMode({std::move(file), std::move(name), 0, std::move(registered)});
      if (made.error != 0) ::unlinkat(folder, made.name.c_str(), 0);
      return made;
    }
    if (errno != EEXIST) return {{}, {}, errno, {}};
  }
  return {{}, {}, EEXIST, {}};
}

// Gives the new file the old one's owner and group where they are not the
// user's own: as root, a replaced file of another user stays that user's.
bool KeepsOwner(int file, const struct stat& old) {
  struct stat made {};
  if (::fstat(file, &made) != 0) return false;
  if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return true;
  return ::fchown(file, old.st_uid, old.st_gid) == 0;
}

CreatedFile Refused(FileFailure failure) { return {nullptr, failure}; }

// A folder that is not there, or a name that is no folder's, for a new file.
FileFailure CreateFailureOfErrno(int error) {
  const FileFailure failure = FailureOfErrno(error);
  return failure == FileFailure::NotFound ? FileFailure::FolderNotFound : failure;
}

CreatedFile WriteInPlace(const std::string& target, const struct stat& old) {
  // O_NONBLOCK: a lease on the file is not waited for.
  Descriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!file.Valid()) return Refused(WriteFailureOfErrno(errno));
  struct stat opened {};
  if (::fstat(file.Get(), &opened) != 0 || opened.st_dev != old.st_dev || opened.st_ino != old.st_ino ||
      !S_ISREG(opened.st_mode)) {
    return Refused(FileFailure::Other);
  }
  return {std::make_unique<InPlaceFile>(std::move(file)), FileFailure::None};
}

}  // namespace

CreatedFile CreatePendingFile(const std::string& path, UnnamedTemporaries unnamed) {
  if (path.empty()) return Refused(FileFailure::NotFound);
  PrepareForWrites();
  const std::string target = ResolvedTarget(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT && errno != ENOTDIR) return Refused(CreateFailureOfErrno(errno));
  std::optional<mode_t> keptMode;
  if (exists) {
    // Opening a device or a pipe to write could wait for ever, and renaming over it would not write into it.
    if (const FileFailure failure = FailureOfMode(old.st_mode); failure != FileFailure::None) return Refused(failure);
    // What the user may not write is not replaced either: a rename would never ask the file.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Refused(WriteFailureOfErrno(errno));
    // The permission bits, but never set-user-ID, set-group-ID or sticky.
    keptMode = old.st_mode & 0777;
    if (old.st_nlink > 1) return WriteInPlace(target, old);
  }
  const PathParts parts = SplitPath(target);
  Descriptor folder(::open(parts.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) return Refused(CreateFailureOfErrno(errno));
  Temporary temporary = CreateTemporary(folder.Get(), keptMode, unnamed);
  if (!temporary.file.Valid() || temporary.error != 0) return Refused(CreateFailureOfErrno(temporary.error));
  if (exists && !KeepsOwner(temporary.file.Get(), old)) {
    // Only the old file itself still has that owner: it is written in place.
    if (!temporary.name.empty()) ::unlinkat(folder.Get(), temporary.name.c_str(), 0);
    return WriteInPlace(target, old);
  }
  return {std::make_unique<ReplacingFile>(std::move(folder), parts.leaf, std::move(temporary.file),
                                          std::move(temporary.name), std::move(temporary.registered)),
          FileFailure::None};
}

CreatedFile CreatePendingNewFile(const std::string& path, UnnamedTemporaries unnamed) {
  if (path.empty()) return Refused(FileFailure::NotFound);
  PrepareForWrites();
  // The name itself, not where a link would lead: a link of that name is an entry taken too.
  struct stat taken {};
  if (::lstat(path.c_str(), &taken) == 0)
    return Refused(S_ISDIR(taken.st_mode) ? FileFailure::Folder : FileFailure::Other);
  if (errno != ENOENT) return Refused(CreateFailureOfErrno(errno));
  const PathParts parts = SplitPath(path);
  Descriptor folder(::open(parts.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) return Refused(CreateFailureOfErrno(errno));
  Temporary temporary = CreateTemporary(folder.Get(), std::nullopt, unnamed);
  if (!temporary.file.Valid() || temporary.error != 0) return Refused(CreateFailureOfErrno(temporary.error));
  return {std::make_unique<ReplacingFile>(std::move(folder), parts.leaf, std::move(temporary.file),
                                          std::move(temporary.name), std::move(temporary.registered), false),
          FileFailure::None};
}

}  // namespace quarnel::posix

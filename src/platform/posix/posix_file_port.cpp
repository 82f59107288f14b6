#include "platform/posix/posix_file_port.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

namespace quarnel {
namespace {

FileFailure FailureOfErrno(int error) {
  switch (error) {
    case ENOENT: return FileFailure::NotFound;
    case ENOTDIR: return FileFailure::NotFound;
    case EACCES: return FileFailure::NoPermission;
    case EPERM: return FileFailure::NoPermission;
    case EROFS: return FileFailure::NoPermission;
    case EISDIR: return FileFailure::Folder;
    case ENXIO: return FileFailure::NotRegular;
    case EWOULDBLOCK: return FileFailure::HeldElsewhere;
    case EIO: return FileFailure::ReadError;
    default: return FileFailure::Other;
  }
}

FileFailure FailureOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return FileFailure::Folder;
  return S_ISREG(mode) ? FileFailure::None : FileFailure::NotRegular;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

class PosixHeldFile final : public HeldFile {
 public:
  explicit PosixHeldFile(int fd) : fd_(fd) {}
  ~PosixHeldFile() override { ::close(fd_); }  // closing drops the lock
  PosixHeldFile(const PosixHeldFile&) = delete;
  PosixHeldFile& operator=(const PosixHeldFile&) = delete;

  std::optional<std::uint64_t> Size() override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
  }

  bool ReadAll(std::uint8_t* into, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(fd_, into + done, size - done, static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;  // an error, or the file shrank under us
      done += static_cast<std::size_t>(got);
    }
    return true;
  }

  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(fd_, into + done, size - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      done += static_cast<std::size_t>(got);
    }
    return true;
  }

  bool IsSameFile(const std::string& path) override {
    struct stat mine {};
    struct stat other {};
    return ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &other) == 0 && SameFile(mine, other);
  }

 private:
  int fd_;
};

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Writes beside the target and renames over it on Commit.
class PosixPendingFile final : public PendingFile {
 public:
  PosixPendingFile(int fd, std::string temporary, std::string target)
      : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
  ~PosixPendingFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }
  PosixPendingFile(const PosixPendingFile&) = delete;
  PosixPendingFile& operator=(const PosixPendingFile&) = delete;

  bool Write(std::string_view bytes) override {
    if (fd_ < 0 || failed_) return false;
    failed_ = !WriteAllTo(fd_, bytes);
    return !failed_;
  }

  bool Commit() override {
    if (fd_ < 0 || failed_) return false;
    const bool flushed = ::fsync(fd_) == 0 || errno == EINVAL;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed) return false;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporary_.clear();
    return true;
  }

 private:
  int fd_;
  std::string temporary_;
  std::string target_;
  bool failed_ = false;
};

// The folder part of a path, with its trailing slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A short name, so that a target whose own name takes all 255 bytes still
// gets its temporary file: "." and six letters or digits, made unique by
// O_EXCL as mkstemp makes it. The mode is the target's, set afterwards so that
// the umask does not narrow it; a new file gets 0666 less the umask.
int CreateTemporaryBeside(const std::string& target, const std::optional<mode_t>& keptMode, std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<std::uint64_t> counter{0};
  thread_local std::mt19937_64 random(std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32));
  const std::string folder = FolderOf(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::uint64_t bits = random() ^ counter++;
    std::string leaf = ".";
    for (int i = 0; i < 6; ++i, bits /= 62) leaf.push_back(kLetters[bits % 62]);
    name = folder + leaf;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, keptMode ? 0600 : 0666);
    if (fd >= 0) {
      if (keptMode && ::fchmod(fd, *keptMode) != 0) {
        ::close(fd);
        ::unlink(name.c_str());
        return -1;
      }
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

OpenedFile PosixFilePort::OpenForReading(const std::string& path, FileHold hold) {
  if (path.empty()) return {nullptr, FileFailure::NotFound};
  // O_NONBLOCK: a pipe without a writer must not stop the window.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {nullptr, FailureOfErrno(errno)};
  struct stat info {};
  FileFailure failure = ::fstat(fd, &info) != 0 ? FailureOfErrno(errno) : FailureOfMode(info.st_mode);
  if (failure == FileFailure::None && hold == FileHold::Exclusive && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    failure = FailureOfErrno(errno);
  }
  if (failure != FileFailure::None) {
    ::close(fd);
    return {nullptr, failure};
  }
  return {std::make_unique<PosixHeldFile>(fd), FileFailure::None};
}

bool PosixFilePort::Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> PosixFilePort::ReadText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

CreatedFile PosixFilePort::CreateReplacing(const std::string& path) {
  if (path.empty()) return {nullptr, FileFailure::NotFound};
  // A symbolic link is followed, so the file it names is replaced, not the link.
  std::string target = path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  std::optional<mode_t> keptMode;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    // Opening a device or a pipe to write could wait for ever, and renaming over it would not write into it.
    if (const FileFailure failure = FailureOfMode(info.st_mode); failure != FileFailure::None)
      return {nullptr, failure};
    // The permission bits, but never set-user-ID, set-group-ID or sticky.
    keptMode = info.st_mode & 0777;
  }
  std::string temporary;
  const int fd = CreateTemporaryBeside(target, keptMode, temporary);
  if (fd < 0) {
    const FileFailure failure = FailureOfErrno(errno);
    return {nullptr, failure == FileFailure::NotFound ? FileFailure::FolderNotFound : failure};
  }
  return {std::make_unique<PosixPendingFile>(fd, std::move(temporary), std::move(target)), FileFailure::None};
}

bool PosixFilePort::CreateDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

std::string PosixFilePort::ProgramPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::optional<std::string> PosixFilePort::Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace quarnel

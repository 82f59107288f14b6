/*
 * Opens, reads and lists files and folders through descriptors. A file to be held, whether opened
 * by path or out of a held folder, passes through TakeOpenedFile, which checks its type and takes
 * the lock before a PosixHeldFile owns the descriptor. ReadTextUpTo makes the same type check but
 * takes no lock and closes the file before it returns. Writing is handed on to the pending-file
 * functions.
 */
#include "platform/posix/posix_file_port.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/posix/posix_errors.h"

namespace quarnel {
namespace {

using posix::FailureOfErrno;
using posix::FailureOfMode;

// Inode numbers are unique only within one device, so both must match; two hard links to a file
// count as the same.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Owns its descriptor. Reads go through pread, which leaves the file position alone, so they may
// come in any order and be repeated.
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
      // pread may deliver less than asked: of 10 bytes, a first read of 4 leaves 6 to be read at
      // offset 4.
      const ssize_t got = ::pread(fd_, into + done, size - done, static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;  // an error, or the file shrank under us
      done += static_cast<std::size_t>(got);
    }
    return true;
  }

  // A range that runs past the file's end fails as a whole, though the bytes before the end may
  // already be in the buffer.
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

  // stat follows links, so a link to the held file is the same file; a path that cannot be looked
  // up answers false.
  bool IsSameFile(const std::string& path) override {
    struct stat mine {};
    struct stat other {};
    return ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &other) == 0 && SameFile(mine, other);
  }

 private:
  int fd_;
};

// The descriptor, just opened, as a file to read: a regular file, held as asked.
OpenedFile TakeOpenedFile(int fd, FileHold hold) {
  // errno is still that of the caller's open, so no other call may come before this line.
  if (fd < 0) return {nullptr, FailureOfErrno(errno)};
  struct stat info {};
  FileFailure failure = ::fstat(fd, &info) != 0 ? FailureOfErrno(errno) : FailureOfMode(info.st_mode);
  // The lock is asked for without waiting: one held elsewhere fails at once with EWOULDBLOCK,
  // which becomes HeldElsewhere.
  if (failure == FileFailure::None && hold == FileHold::Exclusive && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    failure = FailureOfErrno(errno);
  }
  // The failure is already worked out here, because close may overwrite errno.
  if (failure != FileFailure::None) {
    ::close(fd);
    return {nullptr, failure};
  }
  return {std::make_unique<PosixHeldFile>(fd), FileFailure::None};
}

// O_NONBLOCK: a pipe without a writer must not stop the window.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// What a name in the folder is, its links not followed, and for a link what it leads to.
FolderEntry::Kind KindOf(int folder, const char* name, unsigned char type) {
  struct stat info {};
  // Some file systems leave the type out of the folder entry, so the name itself is looked up;
  // only a link goes on to the checks below.
  if (type == DT_UNKNOWN) {
    if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntry::Kind::Other;
    if (S_ISDIR(info.st_mode)) return FolderEntry::Kind::Folder;
    if (!S_ISLNK(info.st_mode)) return FolderEntry::Kind::Other;
    type = DT_LNK;
  }
  if (type == DT_DIR) return FolderEntry::Kind::Folder;
  if (type != DT_LNK) return FolderEntry::Kind::Other;
  // A broken link and a loop of links are no folders: they are listed, and opening them says why they fail.
  const bool leadsToFolder = ::fstatat(folder, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
  return leadsToFolder ? FolderEntry::Kind::LinkToFolder : FolderEntry::Kind::Other;
}

// Entries are looked up and opened relative to the descriptor, so they are still found when the
// folder is renamed meanwhile.
class PosixHeldFolder final : public HeldFolder {
 public:
  explicit PosixHeldFolder(int fd) : fd_(fd) {}
  ~PosixHeldFolder() override { ::close(fd_); }
  PosixHeldFolder(const PosixHeldFolder&) = delete;
  PosixHeldFolder& operator=(const PosixHeldFolder&) = delete;

  std::optional<std::vector<FolderEntry>> Entries(FileFailure& failure) override {
    // The stream takes a descriptor of its own, so that this one stays for opening the entries.
    const int own = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    // The duplicate shares its read position with fd_, which an earlier listing leaves at the end;
    // without the rewind below a second call would find nothing.
    DIR* stream = own < 0 ? nullptr : ::fdopendir(own);
    if (stream == nullptr) {
      failure = FailureOfErrno(errno);
      // fdopendir takes the descriptor over only when it succeeds, so after a failure it must be
      // closed here.
      if (own >= 0) ::close(own);
      return std::nullopt;
    }
    ::rewinddir(stream);
    std::vector<FolderEntry> entries;
    for (;;) {
      // readdir returns null both at the end and on an error, and only errno tells them apart. It
      // is cleared each time round because KindOf may have set it for the entry before.
      errno = 0;
      const struct dirent* entry = ::readdir(stream);
      if (entry == nullptr) break;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      entries.push_back({std::string(name), KindOf(fd_, entry->d_name, entry->d_type)});
    }
    const int error = errno;
    ::closedir(stream);
    if (error != 0) {
      // An error midway drops the names gathered so far, so a partial list never passes for the
      // whole folder.
      failure = error == EACCES ? FileFailure::NoPermission : FileFailure::ReadError;
      return std::nullopt;
    }
    failure = FileFailure::None;
    return entries;
  }

  OpenedFolder OpenFolder(const std::string& name) override {
    // O_NOFOLLOW refuses a link even when it leads to a folder, so going down entry by entry
    // cannot run round a loop of links.
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {nullptr, FailureOfErrno(errno)};
    return {std::make_unique<PosixHeldFolder>(fd), FileFailure::None};
  }

  OpenedFile OpenFile(const std::string& name, FileHold hold) override {
    return TakeOpenedFile(::openat(fd_, name.c_str(), kReadFlags), hold);
  }

 private:
  int fd_;
};

}  // namespace

OpenedFile PosixFilePort::OpenForReading(const std::string& path, FileHold hold) {
  if (path.empty()) return {nullptr, FileFailure::NotFound};
  return TakeOpenedFile(::open(path.c_str(), kReadFlags), hold);
}

// lstat looks at the name itself, so a broken link counts as existing.
bool PosixFilePort::Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> PosixFilePort::ReadText(const std::string& path) {
  return ReadTextUpTo(path, std::string().max_size()).text;
}

TextRead PosixFilePort::ReadTextUpTo(const std::string& path, std::size_t most) {
  const int fd = ::open(path.c_str(), kReadFlags);
  if (fd < 0) return {std::nullopt, FailureOfErrno(errno)};
  struct stat info {};
  FileFailure failure = ::fstat(fd, &info) != 0 ? FailureOfErrno(errno) : FailureOfMode(info.st_mode);
  // Refused by its size before anything is read; a file of exactly the allowed size passes.
  if (failure == FileFailure::None && static_cast<std::uint64_t>(info.st_size) > most) failure = FileFailure::TooLarge;
  std::string text;
  char chunk[4096];
  // Counted as it is read too, for a file that grows meanwhile.
  while (failure == FileFailure::None) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failure = FileFailure::ReadError;
    if (got <= 0) break;
    // The text never grows beyond the limit, so the subtraction cannot wrap. With a limit of 5000
    // and 4096 bytes read, 904 more still fit and 905 are too many.
    if (static_cast<std::size_t>(got) > most - text.size()) {
      failure = FileFailure::TooLarge;
      break;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (failure != FileFailure::None) return {std::nullopt, failure};
  return {std::move(text), FileFailure::None};
}

CreatedFile PosixFilePort::CreateReplacing(const std::string& path) { return posix::CreatePendingFile(path, unnamed_); }

CreatedFile PosixFilePort::CreateNew(const std::string& path) { return posix::CreatePendingNewFile(path, unnamed_); }

// Unlike the held folder's method of this name, this one follows a link at the end of the path.
OpenedFolder PosixFilePort::OpenFolder(const std::string& path) {
  if (path.empty()) return {nullptr, FileFailure::NotFound};
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {nullptr, FailureOfErrno(errno)};
  return {std::make_unique<PosixHeldFolder>(fd), FileFailure::None};
}

bool PosixFilePort::CreateDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // The answer rests on the folder being there, since create_directories also returns false when
  // it already existed.
  return std::filesystem::is_directory(path, error);
}

std::string PosixFilePort::ProgramPath() {
  std::error_code error;
  // Where there is no such link to read, the result is an empty string.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::optional<std::string> PosixFilePort::Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // A variable set to nothing gives an empty string, and only an unset one gives nullopt.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace quarnel

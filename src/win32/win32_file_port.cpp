/*
 * Gives the shell its files and folders through the ANSI calls of Win32, with errors translated to
 * FileFailure. Reading opens a handle that the returned object owns until it is destroyed. Saving
 * writes to a temporary file beside the target: Write may be called repeatedly, then Commit moves
 * the file into place, and an object destroyed without a successful Commit deletes it. Folders are
 * held by path and listed afresh on each call.
 */
#include "win32/win32_file_port.h"

#include <windows.h>

#include <limits>
#include <optional>

namespace quarnel {
namespace {

// Owns one handle and closes it at the end of its life. INVALID_HANDLE_VALUE is the empty state,
// as CreateFile returns it on failure. Copying is ruled out because two owners would close the
// same handle twice.
class Win32Handle {
 public:
  explicit Win32Handle(HANDLE handle) : handle_(handle) {}
  ~Win32Handle() { Close(); }
  Win32Handle(const Win32Handle&) = delete;
  Win32Handle& operator=(const Win32Handle&) = delete;

  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    // An empty handle counts as closed, so the destructor can follow an explicit Close. The handle
    // is forgotten even if CloseHandle fails, and the result lets Commit notice that failure.
    if (!Valid()) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// ReadFile takes a DWORD count; a file of any size is read in pieces that fit.
bool ReadExactly(HANDLE file, std::uint8_t* into, std::size_t size) {
  // Pieces of 1 MiB: 2,500,000 bytes are asked for as 1,048,576 twice and then 402,848, if each
  // read is filled.
  constexpr std::size_t kPiece = 1u << 20;
  while (size > 0) {
    const DWORD want = static_cast<DWORD>(size < kPiece ? size : kPiece);
    DWORD got = 0;
    // A successful read of 0 bytes is the end of the file. It has to fail here, or a file shorter
    // than asked for would keep the loop running forever.
    if (!::ReadFile(file, into, want, &got, nullptr) || got == 0) return false;
    into += got;
    size -= got;
  }
  return true;
}

// Must run before another system call can overwrite the thread's last error.
FileFailure FailureOfLastError() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND: return FileFailure::NotFound;
    // A missing folder on the way is reported like a missing file; OpenTemporaryBeside turns this
    // into FolderNotFound for saves.
    case ERROR_PATH_NOT_FOUND: return FileFailure::NotFound;
    case ERROR_INVALID_NAME: return FileFailure::NotFound;
    case ERROR_ACCESS_DENIED: return FileFailure::NoPermission;
    case ERROR_SHARING_VIOLATION: return FileFailure::HeldElsewhere;
    case ERROR_LOCK_VIOLATION: return FileFailure::HeldElsewhere;
    case ERROR_DIRECTORY: return FileFailure::FolderNotFound;
    default: return FileFailure::Other;
  }
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would pass
  // for a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Opened only to ask what it is: no access asked, so even a file held without sharing answers.
HANDLE OpenToQuery(const std::string& path) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder as well as a file.
  return ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  // Volume serial number and file index together identify a file, so two spellings of a path, or
  // two hard links, compare as equal. If either query fails, the answer is false.
  return ::GetFileInformationByHandle(a, &first) && ::GetFileInformationByHandle(b, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

// Takes over an open handle. ReadAll and ReadAt share its single file pointer, so each one
// positions it before reading and they may be called in any order.
class Win32HeldFile final : public HeldFile {
 public:
  explicit Win32HeldFile(HANDLE handle) : handle_(handle) {}

  std::optional<std::uint64_t> Size() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_.Get(), &size) || size.QuadPart < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  bool ReadAll(std::uint8_t* into, std::size_t size) override {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handle_.Get(), start, nullptr, FILE_BEGIN)) return false;
    return ReadExactly(handle_.Get(), into, size);
  }

  bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    // Moving beyond the end succeeds; the read that follows then gets 0 bytes and fails.
    if (!::SetFilePointerEx(handle_.Get(), at, nullptr, FILE_BEGIN)) return false;
    return ReadExactly(handle_.Get(), into, size);
  }

  bool IsSameFile(const std::string& path) override {
    // The second handle lives only for this comparison. A path that cannot be opened is not the
    // same file.
    Win32Handle other(OpenToQuery(path));
    return other.Valid() && SameFile(handle_.Get(), other.Get());
  }

 private:
  Win32Handle handle_;
};

// A path and a name in it.
std::string Inside(const std::string& folder, const std::string& name) {
  // "C:\data" and "a.txt" give "C:\data\a.txt", while "C:" gives "C:a.txt": a backslash after the
  // colon would change the drive's current folder into its root.
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/' || folder.back() == ':')) return folder + name;
  return folder + "\\" + name;
}

// A folder by its path: Windows walks by paths.
class Win32HeldFolder final : public HeldFolder {
 public:
  explicit Win32HeldFolder(std::string path) : path_(std::move(path)) {}

  std::optional<std::vector<FolderEntry>> Entries(FileFailure& failure) override {
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA(Inside(path_, "*").c_str(), &found);
    std::vector<FolderEntry> entries;
    if (search == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      // The root of an empty drive has no "." or ".." entries, so finding nothing there is an
      // empty list and not a failure.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) {
        failure = FileFailure::None;
        return entries;
      }
      failure = error == ERROR_ACCESS_DENIED ? FileFailure::NoPermission : FileFailure::ReadError;
      return std::nullopt;
    }
    do {
      const std::string name = found.cFileName;
      // Following these two would lead a walk back to the same folder or up out of it. In a
      // do-while loop, continue still runs the condition, so the search moves on.
      if (name == "." || name == "..") continue;
      FolderEntry::Kind kind = FolderEntry::Kind::Other;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A folder that is a reparse point, such as a junction or symbolic link, is told apart
        // from a real one. Files, linked or not, stay Other.
        kind = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FolderEntry::Kind::LinkToFolder
                                                                            : FolderEntry::Kind::Folder;
      }
      entries.push_back({name, kind});
    } while (::FindNextFileA(search, &found));
    // Read before FindClose can change it. ERROR_NO_MORE_FILES is the normal end; after any other
    // error the partial list is dropped.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
      failure = FileFailure::ReadError;
      return std::nullopt;
    }
    failure = FileFailure::None;
    return entries;
  }

  OpenedFolder OpenFolder(const std::string& name) override {
    const std::string path = Inside(path_, name);
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {nullptr, FailureOfLastError()};
    // Links to folders are refused like files, so a walk downwards cannot circle through a link.
    // The starting folder, opened by Win32FilePort::OpenFolder, may itself be a link.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      return {nullptr, FileFailure::NotFound};
    }
    return {std::make_unique<Win32HeldFolder>(path), FileFailure::None};
  }

  OpenedFile OpenFile(const std::string& name, FileHold hold) override {
    // Goes through the port, so the same checks for folders and devices and the same sharing
    // apply.
    return Win32FilePort().OpenForReading(Inside(path_, name), hold);
  }

 private:
  std::string path_;
};

bool WriteAllTo(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile counts in a DWORD, so 5 GiB is asked for as 4,294,967,295 bytes and then the
    // remaining 1,073,741,825.
    const DWORD want = static_cast<DWORD>(
        bytes.size() < std::numeric_limits<DWORD>::max() ? bytes.size() : std::numeric_limits<DWORD>::max());
    DWORD put = 0;
    // A write that succeeds with 0 bytes makes no progress and would repeat forever, so it counts
    // as a failure.
    if (!::WriteFile(file, bytes.data(), want, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

// Writes beside the target and moves it over the target on Commit, so a
// failed save never leaves half a file in the place of a good one.
class Win32PendingFile final : public PendingFile {
 public:
  // `replacing`: false for a new file, which the move puts only where no file of its name is.
  Win32PendingFile(HANDLE handle, std::string temporary, std::string target, bool replacing = true)
      : handle_(handle), temporary_(std::move(temporary)), target_(std::move(target)), replacing_(replacing) {}
  ~Win32PendingFile() override {
    // The file is open without sharing, so it has to be closed before it can be deleted. An empty
    // temporary_ means that Commit has already moved it.
    handle_.Close();
    if (!temporary_.empty()) ::DeleteFileA(temporary_.c_str());
  }
  Win32PendingFile(const Win32PendingFile&) = delete;
  Win32PendingFile& operator=(const Win32PendingFile&) = delete;

  bool Write(std::string_view bytes) override {
    if (!handle_.Valid() || failed_) return false;
    // The failure sticks: later writes and Commit are refused, so a file with a gap in it never
    // reaches the target.
    failed_ = !WriteAllTo(handle_.Get(), bytes);
    return !failed_;
  }

  bool Commit() override {
    if (!handle_.Valid() || failed_) return false;
    // The order matters: the bytes are flushed to disk before the target's name points to them,
    // and the unshared handle must be closed before the move. If a step fails, the target stays as
    // it was and the destructor removes the temporary file.
    const bool flushed = ::FlushFileBuffers(handle_.Get()) != 0;
    const bool closed = handle_.Close();
    if (!flushed || !closed) return false;
    // Without the replace flag the move fails if a file of that name has appeared since CreateNew
    // looked.
    const DWORD replace = replacing_ ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!::MoveFileExA(temporary_.c_str(), target_.c_str(), replace | MOVEFILE_WRITE_THROUGH)) {
      return false;
    }
    // Tells the destructor that there is nothing left to delete.
    temporary_.clear();
    return true;
  }

 private:
  Win32Handle handle_;
  std::string temporary_;
  std::string target_;
  bool replacing_;
  bool failed_ = false;
};

// A short name in the target's folder, made and created by the system, so
// that a target whose own name is as long as names may be still gets one.
std::optional<std::string> CreateTemporaryBeside(const std::string& target) {
  // The separator stays with the folder: "C:\docs\a.txt" gives "C:\docs\", "C:a.txt" gives "C:",
  // and a bare name gives ".". Staying in the target's folder lets Commit rename the file and not
  // copy it.
  const std::size_t cut = target.find_last_of("\\/:");
  std::string directory = cut == std::string::npos ? std::string(".") : target.substr(0, cut + 1);
  char name[MAX_PATH] = {};
  // With 0 as the number the system picks a free name and creates an empty file under it, which
  // reserves the name.
  if (::GetTempFileNameA(directory.c_str(), "qrn", 0, name) == 0) return std::nullopt;
  return std::string(name);
}

// The temporary file beside a target, opened for writing; where it cannot be
// made, the failure (a missing folder said as such) and no file left behind.
struct OpenedTemporary {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string path;
  FileFailure failure = FileFailure::None;
};

OpenedTemporary OpenTemporaryBeside(const std::string& target) {
  const std::optional<std::string> temporary = CreateTemporaryBeside(target);
  if (!temporary) {
    const FileFailure failure = FailureOfLastError();
    // The system chooses the file's name, so something not found here can only be the folder.
    return {INVALID_HANDLE_VALUE, {}, failure == FileFailure::NotFound ? FileFailure::FolderNotFound : failure};
  }
  // CREATE_ALWAYS, because the empty file already exists and CREATE_NEW would fail on it.
  HANDLE handle =
      ::CreateFileA(temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Read before DeleteFileA can replace the last error with its own.
    const FileFailure failure = FailureOfLastError();
    ::DeleteFileA(temporary->c_str());
    return {INVALID_HANDLE_VALUE, {}, failure};
  }
  return {handle, *temporary, FileFailure::None};
}

}  // namespace

OpenedFile Win32FilePort::OpenForReading(const std::string& path, FileHold hold) {
  if (path.empty()) return {nullptr, FileFailure::NotFound};
  // Checked first, because CreateFile without backup semantics reports a folder as access denied,
  // which would come out as NoPermission.
  if (IsDirectory(path)) return {nullptr, FileFailure::Folder};
  // An exclusive hold shuts out every other open for reading or writing; otherwise others may
  // read, but not write or delete, while the file is held.
  const DWORD sharing = hold == FileHold::Exclusive ? 0 : FILE_SHARE_READ;
  HANDLE handle =
      ::CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, FailureOfLastError()};
  // Devices and pipes can be opened by name too, but they lack the fixed size and position that
  // the held file relies on.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return {nullptr, FileFailure::NotRegular};
  }
  return {std::make_unique<Win32HeldFile>(handle), FileFailure::None};
}

bool Win32FilePort::Exists(const std::string& path) {
  if (path.empty()) return false;
  WIN32_FIND_DATAA found{};
  // Looks at the folder's entry without opening the file, so one that another program has locked
  // is still found. A folder counts as existing too.
  HANDLE search = ::FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return true;
}

std::optional<std::string> Win32FilePort::ReadText(const std::string& path) {
  // The limit is the longest string possible, so in effect there is none. The reason for a failure
  // is dropped.
  return ReadTextUpTo(path, std::string().max_size()).text;
}

TextRead Win32FilePort::ReadTextUpTo(const std::string& path, std::size_t most) {
  if (path.empty()) return {std::nullopt, FileFailure::NotFound};
  if (IsDirectory(path)) return {std::nullopt, FileFailure::Folder};
  Win32Handle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return {std::nullopt, FailureOfLastError()};
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return {std::nullopt, FileFailure::NotRegular};
  LARGE_INTEGER size{};
  // Turns away a file known to be too large before reading it. If the size cannot be had, the
  // count in the loop still keeps the limit.
  if (::GetFileSizeEx(file.Get(), &size) && static_cast<std::uint64_t>(size.QuadPart) > most) {
    return {std::nullopt, FileFailure::TooLarge};
  }
  std::string text;
  char chunk[4096];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr)) return {std::nullopt, FileFailure::ReadError};
    if (got == 0) break;
    // The file may grow while it is read, so the limit is checked again for each chunk. With a
    // limit of 5000, a first chunk of 4096 leaves 904. The text never exceeds the limit, so the
    // subtraction cannot wrap, whereas a sum could.
    if (got > most - text.size()) return {std::nullopt, FileFailure::TooLarge};
    text.append(chunk, got);
  }
  return {std::move(text), FileFailure::None};
}

CreatedFile Win32FilePort::CreateReplacing(const std::string& path) {
  if (path.empty()) return {nullptr, FileFailure::NotFound};
  if (IsDirectory(path)) return {nullptr, FileFailure::Folder};
  {
    // A device (CON, NUL, a port) is no file to replace.
    Win32Handle existing(OpenToQuery(path));
    // A target that does not exist yet cannot be opened and passes. The block closes the handle
    // before the temporary file is made.
    if (existing.Valid() && ::GetFileType(existing.Get()) != FILE_TYPE_DISK) return {nullptr, FileFailure::NotRegular};
  }
  // A read-only file is the user's protection: it is not replaced behind its back.
  if (const DWORD attributes = ::GetFileAttributesA(path.c_str());
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return {nullptr, FileFailure::WriteProtected};
  }
  // From here until Commit only the temporary file changes; the target keeps its old contents.
  const OpenedTemporary temporary = OpenTemporaryBeside(path);
  if (temporary.failure != FileFailure::None) return {nullptr, temporary.failure};
  return {std::make_unique<Win32PendingFile>(temporary.handle, temporary.path, path), FileFailure::None};
}

CreatedFile Win32FilePort::CreateNew(const std::string& path) {
  if (path.empty()) return {nullptr, FileFailure::NotFound};
  if (IsDirectory(path)) return {nullptr, FileFailure::Folder};
  // Anything already bearing the name is refused at once. Commit checks again, as its move does
  // not replace.
  if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return {nullptr, FileFailure::Other};
  const OpenedTemporary temporary = OpenTemporaryBeside(path);
  if (temporary.failure != FileFailure::None) return {nullptr, temporary.failure};
  return {std::make_unique<Win32PendingFile>(temporary.handle, temporary.path, path, false), FileFailure::None};
}

OpenedFolder Win32FilePort::OpenFolder(const std::string& path) {
  // An empty path, a missing one and a file all give the same failure.
  if (path.empty() || !IsDirectory(path)) return {nullptr, FileFailure::NotFound};
  return {std::make_unique<Win32HeldFolder>(path), FileFailure::None};
}

bool Win32FilePort::CreateDirectories(const std::string& path) {
  if (path.empty()) return false;
  // Each prefix that ends before a separator is a directory to make; drive
  // roots and the server part of a UNC path already exist or cannot be made.
  for (std::size_t at = path.find_first_of("\\/", 1); at != std::string::npos; at = path.find_first_of("\\/", at + 1)) {
    // For "C:\a\b" the separators give "C:", which is skipped, and "C:\a", which is made; the
    // whole path follows after the loop.
    const std::string prefix = path.substr(0, at);
    if (!prefix.empty() && prefix.back() != ':' && !IsDirectory(prefix)) ::CreateDirectoryA(prefix.c_str(), nullptr);
  }
  if (!IsDirectory(path)) ::CreateDirectoryA(path.c_str(), nullptr);
  // The results of the single calls are ignored, since a folder may have been made by someone else
  // in the meantime. What counts is whether the full path is a folder now.
  return IsDirectory(path);
}

std::string Win32FilePort::ProgramPath() {
  // A path longer than MAX_PATH fills the buffer without an error on older
  // systems, so the buffer grows until the name fits with room to spare.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // With 260 characters of room, a length up to 258 is accepted; 259 or 260 may mean a cut-off
    // name and leads to another try with 520.
    if (length < path.size() - 1) {
      path.resize(length);
      return path;
    }
    // Doubling from 260 reaches 33,280, which is more than the longest path Windows allows, so a
    // name that does not fit then is given up.
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

std::optional<std::string> Win32FilePort::Environment(const std::string& name) {
  std::string value(256, '\0');
  // The variable can grow between two calls, so the size just learned may be too small again; the
  // number of tries is bounded.
  for (int tries = 0; tries < 4; ++tries) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length = ::GetEnvironmentVariableA(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      // A length of 0 stands for both a missing and an empty variable. The error, cleared before
      // the call, tells them apart: missing gives nullopt, empty an empty string.
      if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    // The length leaves out the NUL when the value fits, but includes it when it does not. A value
    // of 300 characters first returns 301, and with a buffer of 301 then returns 300, which
    // passes.
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);  // the size it needs, terminating NUL included
  }
  // A value that outgrew the buffer on all four tries is reported like a variable that is not set.
  return std::nullopt;
}

}  // namespace quarnel

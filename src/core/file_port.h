// What the program needs from the file system. Each platform implements it
// once (src/platform/posix, src/win32); tests use an in-memory fake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_failure.h"

namespace quarnel {

// A file opened for reading. The viewers hold it exclusively, so that no other
// program (and no other Quarnel) can open it until this object is destroyed;
// quarnel-listing reads without a hold.
class HeldFile {
 public:
  virtual ~HeldFile() = default;
  // The file's size in bytes, or nothing when it cannot be taken.
  virtual std::optional<std::uint64_t> Size() = 0;
  // Reads the whole file, exactly size bytes, into the buffer.
  virtual bool ReadAll(std::uint8_t* into, std::size_t size) = 0;
  // Reads exactly size bytes from offset into the buffer; false when they are
  // not all there or cannot be read. A cassette recording is read this way, a
  // piece at a time, since it may be far longer than any file shown whole.
  // A file that cannot be read in pieces keeps this answer.
  virtual bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t size) {
    (void)offset;
    (void)into;
    (void)size;
    return false;
  }
  // True when path, its symbolic links followed, names this very file: by
  // the same name, another spelling, a link or a hard link.
  virtual bool IsSameFile(const std::string& path) = 0;
};

enum class FileHold { Exclusive, None };

struct OpenedFile {
  std::unique_ptr<HeldFile> file;  // nothing on failure
  FileFailure failure = FileFailure::None;
};

// A file being written. Its bytes go to a temporary file beside the target;
// Commit renames it over the target. Destroying it uncommitted removes the
// temporary file, so a failed or interrupted write never leaves half a file
// and never touches an existing one. Where the system can, the temporary file
// has no name until Commit, so that not even a killed program leaves one
// behind; elsewhere an interrupting signal removes it before the program ends.
// A target with further hard links, or one whose owner the new file could not
// be given, is written in place instead, as editors do, so that it keeps its
// links and its owner: the bytes are held until Commit, which first makes sure
// the disk has room for all of them.
class PendingFile {
 public:
  virtual ~PendingFile() = default;
  // False once any write failed (a full disk, a file-size limit); later writes then fail too.
  virtual bool Write(std::string_view bytes) = 0;
  // False when a write failed or the rename fails; the target is then untouched.
  virtual bool Commit() = 0;
};

// A file's text read whole, or why it was not.
struct TextRead {
  std::optional<std::string> text;          // nothing on failure
  FileFailure failure = FileFailure::None;  // TooLarge when it holds more bytes than asked
};

// What a folder holds under a name, as the name itself says (a link is not followed).
struct FolderEntry {
  enum class Kind { Folder, LinkToFolder, Other };
  std::string name;
  Kind kind = Kind::Other;  // Other: a file, a link to one, a broken link, a pipe, a device
};

class HeldFolder;
struct OpenedFolder {
  std::unique_ptr<HeldFolder> folder;  // nothing on failure
  FileFailure failure = FileFailure::None;
};

// A folder open for a walk through it. Its entries are opened relative to it,
// so that a walk goes as deep as folders go, whatever the length of the path
// that names a file deep down.
class HeldFolder {
 public:
  virtual ~HeldFolder() = default;
  // The entries but "." and "..", in no particular order; nothing when the folder cannot be read (failure says why).
  virtual std::optional<std::vector<FolderEntry>> Entries(FileFailure& failure) = 0;
  // A folder inside it, by its name; a link is never followed.
  virtual OpenedFolder OpenFolder(const std::string& name) = 0;
  // A file inside it, by its name, as FilePort::OpenForReading opens one (a link is followed).
  virtual OpenedFile OpenFile(const std::string& name, FileHold hold) = 0;
};

struct CreatedFile {
  std::unique_ptr<PendingFile> file;  // nothing on failure
  FileFailure failure = FileFailure::None;
};

class FilePort {
 public:
  virtual ~FilePort() = default;

  // Opens an existing regular file for reading, held as asked. It never waits:
  // a file held elsewhere, a pipe or a device is a failure at once.
  virtual OpenedFile OpenForReading(const std::string& path, FileHold hold) = 0;
  // The characters that separate directories in a path: "\" on Windows, "/" and "\" on POSIX.
  virtual std::string_view PathSeparators() const = 0;
  // True when a directory search for the path finds an entry.
  virtual bool Exists(const std::string& path) = 0;
  // Reads a small text file whole; nothing when it cannot be read.
  virtual std::optional<std::string> ReadText(const std::string& path) = 0;
  // Reads a text file whole unless it holds more than `most` bytes (failure
  // TooLarge, no byte read). A port that can ask a file's size first does so,
  // so that a huge file costs neither the time nor the memory to read it.
  virtual TextRead ReadTextUpTo(const std::string& path, std::size_t most) {
    std::optional<std::string> text = ReadText(path);
    if (!text) return {std::nullopt, FileFailure::ReadError};
    if (text->size() > most) return {std::nullopt, FileFailure::TooLarge};
    return {std::move(text), FileFailure::None};
  }
  // Starts writing the regular file at path (replacing it on Commit). A name
  // that is not a regular file's (a folder, a device, a pipe) is refused at
  // once, and so is a file that the user may not write (WriteProtected): a
  // refusal changes nothing. A replaced file keeps its permission bits, and
  // its owner and group where they are not the user's.
  virtual CreatedFile CreateReplacing(const std::string& path) = 0;
  // Starts writing a new file at path that replaces nothing: Commit puts it
  // there only if no entry of that name exists at that moment, in one step
  // with the check, so that a file that appeared since (or a link) is never
  // replaced; Commit then fails and leaves it as it is. A name taken already
  // is refused at once. A port with no such step refuses every name.
  virtual CreatedFile CreateNew(const std::string& path) {
    (void)path;
    return {nullptr, FileFailure::Other};
  }
  // Opens a folder for a walk through it; a link to a folder is followed. A
  // port without folders finds none.
  virtual OpenedFolder OpenFolder(const std::string& path) {
    (void)path;
    return {nullptr, FileFailure::NotFound};
  }
  // Creates the directory and its parents; true when it exists afterwards.
  virtual bool CreateDirectories(const std::string& path) = 0;
  // The full path of the running program's own file.
  virtual std::string ProgramPath() = 0;
  // An environment variable, or nothing when it is not set.
  virtual std::optional<std::string> Environment(const std::string& name) = 0;
};

}  // namespace quarnel

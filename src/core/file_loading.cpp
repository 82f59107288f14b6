/*
 * Brings one file from disk into the ViewState, drops it again, and derives its start and entry
 * addresses from its name. LoadFile opens the path through the FilePort and passes the result to
 * LoadOpenedFile, which checks the size, reads the bytes and fills in state.File. Loaded turns
 * true only after all of that has succeeded; the failure paths end with no handle and NoView.
 * CloseFile and the too-long case share ReleaseFile. The address functions work on text alone, and
 * LoadOpenedFile gives them the bare file name, not the path.
 */
#include "core/file_loading.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <vector>

#include "core/number_format.h"

namespace quarnel {
namespace {

void ShowLoadError(ViewHost& host, const char* text, FileFailure failure = FileFailure::None) {
  MessageBoxRequest box{text, kErrorCaption, MessageButtons::Ok, MessageOwner::None};
  box.reason = FailureReason(failure);
  host.ShowMessage(box);
}

// The handle goes before the message, so the file is already released when the user reads it.
// Unlike ReleaseFile, this leaves the lines, user entries and status fields as they are.
void FailLoad(ViewState& state, ViewHost& host, FileFailure failure) {
  state.File.Handle.reset();
  ShowLoadError(host, kOpenFailed, failure);
  state.CurrentView = ViewMode::NoView;
  host.UpdateMenus();
}

// What CloseFile does, without its precondition: LoadFile uses it for a file
// that turned out to be too long, before any bytes were read.
void ReleaseFile(ViewState& state, ViewHost& host) {
  state.Lines.Clear();
  host.SetStatusText(StatusField::LineCount, " ");
  state.File.DisplayName = kNoFileLoaded;
  host.SetStatusText(StatusField::FileName, state.File.DisplayName);
  host.SetStatusText(StatusField::KindLine, " ");
  host.SetStatusText(StatusField::CrcLine, " ");
  host.SetStatusText(StatusField::ColumnHeader, " ");
  state.File.Bytes = {};
  state.File.Size = 0;
  state.UserEntries.clear();  // they belong to the file; the analysis switch stays
  state.Steering = {};
  state.File.Handle.reset();
  state.File.Loaded = false;
  state.CurrentView = ViewMode::NoView;
  host.UpdateMenus();
}

// Running out of memory counts as a failed read, so LoadOpenedFile reports it instead of letting
// the exception out. An empty file succeeds without ReadAll, since data() of an empty vector may
// be null.
bool ReadWhole(HeldFile& file, std::uint32_t size, std::vector<std::uint8_t>& bytes) {
  try {
    bytes.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return size == 0 || file.ReadAll(bytes.data(), size);
}

// Load, end and start: the most fields a name carries.
constexpr std::size_t kAddressFields = 3;
constexpr std::uint16_t kComLoadAddress = 0x0100;

// The name without its extension, the part from its last dot.
std::string_view Stem(std::string_view name) { return name.substr(0, name.rfind('.')); }

bool IsComFile(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  // toupper is undefined for negative values other than EOF, hence the casts: a name may hold
  // bytes above 7Fh.
  return extension.size() == 3 && std::toupper(static_cast<unsigned char>(extension[0])) == 'C' &&
         std::toupper(static_cast<unsigned char>(extension[1])) == 'O' &&
         std::toupper(static_cast<unsigned char>(extension[2])) == 'M';
}

// The parts of a name between runs of underscores and blanks.
std::vector<std::string_view> NameFields(std::string_view stem) {
  std::vector<std::string_view> fields;
  const auto isSeparator = [](char c) { return c == '_' || c == ' '; };
  std::size_t p = 0;
  while (p < stem.size()) {
    while (p < stem.size() && isSeparator(stem[p])) ++p;
    const std::size_t begin = p;
    while (p < stem.size() && !isSeparator(stem[p])) ++p;
    // Trailing separators leave begin and p both at the end, and the test keeps that from adding
    // an empty field. The fields are views into the caller's name and last only as long as it
    // does.
    if (p > begin) fields.push_back(stem.substr(begin, p - begin));
  }
  return fields;
}

// Exactly four digits: "100" is no address, while a word such as "BEEF" is taken for one.
bool IsHexField(std::string_view field) {
  return field.size() == 4 &&
         std::all_of(field.begin(), field.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

bool LoadFile(ViewState& state, FilePort& files, ViewHost& host, FileHold hold) {
  state.File.Loaded = false;
  return LoadOpenedFile(state, files.OpenForReading(state.File.Path, hold), files.PathSeparators(), host);
}

bool LoadOpenedFile(ViewState& state, OpenedFile opened, std::string_view separators, ViewHost& host) {
  LoadedFile& file = state.File;
  file.Loaded = false;
  file.Handle = std::move(opened.file);
  if (!file.Handle) {
    FailLoad(state, host, opened.failure);
    return false;
  }
  const std::optional<std::uint64_t> size = file.Handle->Size();
  if (!size) {
    FailLoad(state, host, FileFailure::ReadError);
    return false;
  }
  // Compared in 64 bits before the cast to 32, which would turn a size of 4 GB plus one byte into
  // 1.
  if (*size > kMaxFileSize) {
    ShowLoadError(host, kFileTooLong);
    ReleaseFile(state, host);
    return false;
  }
  // A local buffer, so that a failed read leaves file.Bytes as it was.
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(*file.Handle, static_cast<std::uint32_t>(*size), bytes)) {
    FailLoad(state, host, FileFailure::ReadError);
    return false;
  }
  file.Bytes = std::move(bytes);
  file.Size = static_cast<std::uint32_t>(*size);
  file.HasZ80Header = false;
  file.DisplayName = FileNameFromPath(file.Path, separators);
  host.SetStatusText(StatusField::FileName, file.DisplayName);
  state.DisplayAddress = AddressFromFileName(file.DisplayName);
  file.Loaded = true;
  state.CurrentView = static_cast<ViewMode>(state.Prefs.StartView);
  host.UpdateMenus();
  return true;
}

void CloseFile(ViewState& state, ViewHost& host) {
  if (!state.File.Loaded) return;
  ReleaseFile(state, host);
}

std::string FileNameFromPath(std::string_view path, std::string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string FolderFromPath(std::string_view path, std::string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  return std::string(last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1));
}

std::string FolderOf(std::string_view path, std::string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  return std::string(last == std::string_view::npos ? std::string_view() : path.substr(0, last));
}

std::optional<std::uint16_t> AddressInFileName(std::string_view name) {
  if (std::count(name.begin(), name.end(), '_') == 3) {
    const std::size_t first = name.find('_');
    return static_cast<std::uint16_t>(ParseHex(name.substr(first + 1, 4)));
  }
  const std::vector<std::string_view> fields = NameFields(Stem(name));
  std::size_t firstAddress = fields.size();
  // Walks back from the last field over at most three hex fields. "FORTH-AC1  4000 5FFF 0000.BIN"
  // has four fields, so firstAddress goes from 4 down to 1 and the result is 4000h.
  while (firstAddress > 0 && fields.size() - firstAddress < kAddressFields && IsHexField(fields[firstAddress - 1])) {
    --firstAddress;
  }
  if (fields.size() < 2 || firstAddress == fields.size()) return std::nullopt;
  return static_cast<std::uint16_t>(ParseHex(fields[firstAddress]));
}

std::optional<std::uint16_t> EntryInFileName(std::string_view name) {
  const std::vector<std::string_view> fields = NameFields(Stem(name));
  if (std::count(name.begin(), name.end(), '_') == 3) {
    const std::size_t third = name.rfind('_');
    const std::string_view digits = Stem(name.substr(third + 1));
    // Stricter than AddressInFileName: NAME_4000_5FFF_RUN.BIN has the start address 4000h but no
    // entry.
    if (!IsHexField(digits)) return std::nullopt;
    return static_cast<std::uint16_t>(ParseHex(digits));
  }
  std::size_t firstAddress = fields.size();
  while (firstAddress > 0 && fields.size() - firstAddress < kAddressFields && IsHexField(fields[firstAddress - 1])) {
    --firstAddress;
  }
  // Only a full set of three has an entry: "X 4000 5FFF.BIN" stops at two and gives nothing.
  if (fields.size() - firstAddress < kAddressFields) return std::nullopt;
  return static_cast<std::uint16_t>(ParseHex(fields[firstAddress + 2]));
}

std::uint16_t AddressFromFileName(std::string_view name) {
  // An address in the name wins over the extension: TOOL_8000.COM gives 8000h, TOOL.COM 0100h and
  // TOOL.BIN 0.
  if (const std::optional<std::uint16_t> address = AddressInFileName(name)) return *address;
  return IsComFile(name) ? kComLoadAddress : 0;
}

}  // namespace quarnel

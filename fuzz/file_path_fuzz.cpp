// The whole way of one file, as the viewer takes it: loaded through the file
// port, recognised, built in one view and then in the other, saved as text and
// closed. The first two input bytes choose how (see FileRun); the rest is the
// file, up to one byte more than the viewer accepts.
//
// Besides the sanitizers, every build is held to what the user can check by
// eye: the line count shown is the Listing's, no line outgrows the LineBuffer,
// a hex dump has its known shape and CRC, a reassembly starts with its ORG
// line, the saved text is the Listing trimmed line by line, and closing
// releases the file.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/file_kind.h"
#include "core/file_loading.h"
#include "core/line_buffer.h"
#include "fuzz_check.h"
#include "shell/listing_writer.h"
#include "support/memory_file_port.h"
#include "views/listing_error.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

constexpr char kFolder[] = "C:\\AC1\\";
constexpr char kSavedPath[] = "C:\\AC1\\LISTING.TXT";
constexpr char kCrcLinePrefix[] = "Pr\374fsumme : CRC (SDLC) = ";
constexpr char kHexColumnHeader[] = "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F";

// The choices one input makes, from its first two bytes.
struct FileRun {
  ViewMode view = ViewMode::HexDump;            // bit 0: text view
  UmlautMode umlauts = UmlautMode::Ac1Umlauts;  // bit 1: OEM umlauts
  std::int32_t hexRightColumn = 0;              // bit 2
  std::int32_t separatorLines = 0;              // bit 3
  std::int32_t blankAfterKeyword = 0;           // bit 4
  bool reassemble = false;                      // bit 5: the question is answered Yes
  int addressSource = 0;                        // bits 6-7, see StartAddress
  std::uint8_t addressByte = 0;                 // byte 1
};

FileRun ReadRun(std::uint8_t flags, std::uint8_t addressByte) {
  FileRun run;
  run.view = flags & 0x01 ? ViewMode::TextView : ViewMode::HexDump;
  run.umlauts = flags & 0x02 ? UmlautMode::OemUmlauts : UmlautMode::Ac1Umlauts;
  run.hexRightColumn = flags >> 2 & 1;
  run.separatorLines = flags >> 3 & 1;
  run.blankAfterKeyword = flags >> 4 & 1;
  run.reassemble = flags & 0x20;
  run.addressSource = flags >> 6;
  run.addressByte = addressByte;
  return run;
}

// Start addresses near the top of memory, where the dump and the reassembly wrap.
std::string FileName(const FileRun& run) { return run.addressSource == 1 ? "TOP_FFFF_FFFF_FFFF.BIN" : "DATEI.BIN"; }

// The address box's value, for the sources that set one after loading.
std::optional<std::uint32_t> TypedAddress(const FileRun& run) {
  if (run.addressSource == 2) return 0xFF00u | run.addressByte;
  if (run.addressSource == 3) return static_cast<std::uint32_t>(run.addressByte) << 8 | 0xF8u;
  return std::nullopt;
}

// The window as far as the load and the builds reach it.
class FuzzHost final : public ViewHost {
 public:
  explicit FuzzHost(bool reassemble) : reassemble_(reassemble) {}

  void SetStatusText(StatusField field, std::string_view text) override { fields[field] = std::string(text); }
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override {
    FUZZ_CHECK(!box.text.empty() && !box.caption.empty());
    if (box.buttons == MessageButtons::YesNo) return reassemble_ ? MessageAnswer::Yes : MessageAnswer::No;
    if (box.text == kListingError) ++listingErrors;
    lastMessage = box.text;
    return MessageAnswer::Ok;
  }
  void UpdateMenus() override {}

  std::map<StatusField, std::string> fields;
  int listingErrors = 0;
  std::string lastMessage;

 private:
  bool reassemble_;
};

// CRC-16 with polynomial 1021h from FFFFh, bit by bit, as the rule is written.
std::uint16_t BitwiseCrc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1) & 0xFFFF;
  }
  return static_cast<std::uint16_t>(crc);
}

std::string Hex4(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

// A dump line is 56 characters of address and bytes, then "| " and one
// character per byte, or the 13 characters of the checksum column.
void CheckHexDump(const ViewState& state, const FuzzHost& host, const std::string& file) {
  const Listing& lines = state.Lines;
  const std::size_t dumpLines = (file.size() + 15) / 16;
  FUZZ_CHECK(lines.LineCount() == dumpLines + 2);
  for (std::size_t i = 0; i < dumpLines; ++i) {
    const std::size_t bytesInLine = i + 1 < dumpLines || file.size() % 16 == 0 ? 16 : file.size() % 16;
    FUZZ_CHECK(lines.LineAt(i).size() == (state.HexRightColumn ? 69 : 58 + bytesInLine));
  }
  FUZZ_CHECK(lines.LineAt(dumpLines) == " ");
  const std::string crcLine = kCrcLinePrefix + Hex4(BitwiseCrc(file));
  FUZZ_CHECK(lines.LineAt(dumpLines + 1) == crcLine);
  FUZZ_CHECK(host.fields.at(StatusField::CrcLine) == crcLine);
  FUZZ_CHECK(host.fields.at(StatusField::ColumnHeader) == kHexColumnHeader);
}

void CheckReassembly(const ViewState& state) {
  const std::size_t first = state.File.HasZ80Header ? 8 : 0;
  FUZZ_CHECK(state.Lines.LineCount() >= first + 2);
  FUZZ_CHECK(state.Lines.LineAt(first).substr(0, 5) == ";ORG ");
  if (state.File.HasZ80Header) {
    FUZZ_CHECK(state.DisplayAddress == static_cast<std::uint32_t>(state.File.All().WordAt(0)));
  }
}

// What every build leaves, whatever the view and kind.
void CheckBuild(const ViewState& state, const FuzzHost& host, const std::string& file, int errorsBefore) {
  const Listing& lines = state.Lines;
  FUZZ_CHECK(host.fields.at(StatusField::LineCount) == std::to_string(lines.LineCount()) + " Zeilen");
  for (std::size_t i = 0; i < lines.LineCount(); ++i) FUZZ_CHECK(lines.LineAt(i).size() <= LineBuffer::kCapacity);
  const bool failed = host.listingErrors > errorsBefore;
  FUZZ_CHECK(lines.SelectedLine() == (failed || lines.LineCount() == 0 ? Listing::kNoSelection : 0));
  if (state.CurrentView == ViewMode::HexDump) {
    CheckHexDump(state, host, file);
  } else if (state.CurrentKind == FileKind::KindPlainText) {
    // CR and LF end the lines of a text, so none is left inside one (the header block is the header's bytes).
    for (std::size_t i = state.File.HasZ80Header ? 8 : 0; i < lines.LineCount(); ++i) {
      FUZZ_CHECK(lines.LineAt(i).find_first_of("\r\n") == std::string::npos);
    }
  } else if (host.fields.at(StatusField::ColumnHeader) == kReassemblyColumnHeader) {
    CheckReassembly(state);
  }
}

// The saved file, from the rule: every line without its trailing bytes of
// codes 01h to 20h, then CR LF.
std::string ExpectedSavedText(const Listing& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.LineCount(); ++i) {
    std::string_view line = lines.LineAt(i);
    while (!line.empty() && static_cast<std::uint8_t>(line.back()) <= 0x20) line.remove_suffix(1);
    text.append(line).append("\r\n");
  }
  return text;
}

// As the save command and quarnel-listing -o write it.
void SaveAndCompare(const ViewState& state, testing::MemoryFilePort& files) {
  FUZZ_CHECK(WriteListingFile(state.Lines, files, kSavedPath, state.File.Handle.get()).outcome ==
             ListingFileOutcome::Written);
  FUZZ_CHECK(files.files.at(kSavedPath) == ExpectedSavedText(state.Lines));
}

void Build(ViewState& state, FuzzHost& host, const std::string& file) {
  const int errorsBefore = host.listingErrors;
  BuildView(state, host, state.CurrentKind, state.CurrentView);
  CheckBuild(state, host, file, errorsBefore);
}

void RunFile(const FileRun& run, const std::string& file) {
  testing::MemoryFilePort files;
  const std::string path = kFolder + FileName(run);
  files.files[path] = file;

  ViewState state;
  state.Prefs.Umlauts = run.umlauts;
  state.Prefs.StartView = static_cast<std::int32_t>(run.view);
  state.Prefs.HexRightColumn = state.HexRightColumn = run.hexRightColumn;
  state.Prefs.SeparatorLines = state.SeparatorLines = run.separatorLines;
  state.Prefs.BlankAfterKeyword = state.BlankAfterKeyword = run.blankAfterKeyword;
  state.File.Path = path;
  FuzzHost host(run.reassemble);

  if (!LoadFile(state, files, host)) {
    FUZZ_CHECK(file.size() > kMaxFileSize && host.lastMessage == kFileTooLong);
    FUZZ_CHECK(!state.File.Loaded && !files.IsHeld(path) && state.Lines.LineCount() == 0);
    return;
  }
  FUZZ_CHECK(file.size() <= kMaxFileSize && state.File.Size == file.size() && files.IsHeld(path));
  FUZZ_CHECK(state.DisplayAddress == (run.addressSource == 1 ? 0xFFFFu : 0u));

  DetectFileKind(state, host);
  FUZZ_CHECK(host.fields.at(StatusField::KindLine) == kKindLinePrefix + std::string(KindText(state.CurrentKind)));
  // The user picks the view after detection, as with the view commands.
  state.CurrentView = run.view;
  if (const std::optional<std::uint32_t> typed = TypedAddress(run)) state.DisplayAddress = *typed;

  Build(state, host, file);
  SaveAndCompare(state, files);
  state.CurrentView = state.CurrentView == ViewMode::HexDump ? ViewMode::TextView : ViewMode::HexDump;
  Build(state, host, file);

  CloseFile(state, host);
  FUZZ_CHECK(!state.File.Loaded && !files.IsHeld(path) && state.Lines.LineCount() == 0);
  FUZZ_CHECK(state.File.DisplayName == kNoFileLoaded);
}

}  // namespace
}  // namespace quarnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 2 + quarnel::kMaxFileSize + 1) return 0;
  const quarnel::FileRun run = quarnel::ReadRun(data[0], data[1]);
  quarnel::RunFile(run, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  return 0;
}

#include "cli/listing_tool.h"

#include <array>
#include <cstring>
#include <memory>

#include "cli/catalog.h"
#include "cli/listing_options.h"
#include "cli/site.h"
#include "cli/tape_tool.h"
#include "core/file_kind.h"
#include "core/file_loading.h"
#include "shell/cp1252.h"
#include "shell/listing_writer.h"
#include "shell/source_file.h"
#include "shell/steering_store.h"
#include "views/program_analysis.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

// The viewer's window as far as the listing needs it: status lines are kept
// for --info, message boxes go to standard error, and the reassembly question
// is answered by --as-code.
class ToolHost final : public ViewHost {
 public:
  ToolHost(const ListingOptions& options, TextOutput& err) : options_(options), err_(err) { fields_.fill(" "); }

  void SetStatusText(StatusField field, std::string_view text) override { fields_[Slot(field)] = text; }

  MessageAnswer ShowMessage(const MessageBoxRequest& box) override {
    if (box.buttons == MessageButtons::YesNo) return options_.asCode ? MessageAnswer::Yes : MessageAnswer::No;
    Report(box.text, box.reason);
    return MessageAnswer::Ok;
  }

  void UpdateMenus() override {}

  // One write per message, so that the messages of parallel runs on one standard error do not interleave.
  void Report(std::string_view text, std::string_view reason = {}) {
    std::string message = Encode(text);
    message.push_back('\n');
    if (!reason.empty()) message.append(Encode(reason)).push_back('\n');
    err_.Write(message);
    err_.Flush();
  }

  std::string Encode(std::string_view bytes) const {
    return options_.encoding == OutputEncoding::Utf8 ? Cp1252ToUtf8(bytes) : std::string(bytes);
  }

  // The five fields in the order of --info.
  // The file name is the platform's own (UTF-8 on Linux) and is converted at most once; the
  // other fields are Windows-1252. In Windows-1252 output the name keeps the platform's bytes.
  std::string Info() const {
    std::string text;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const bool name = i == Slot(StatusField::FileName);
      text.append(name && options_.encoding == OutputEncoding::Utf8 ? FileNameAsUtf8(fields_[i])
                  : name                                            ? fields_[i]
                                                                    : Encode(fields_[i]));
      text.push_back('\n');
    }
    return text;
  }

 private:
  static std::size_t Slot(StatusField field) {
    switch (field) {
      case StatusField::FileName: return 0;
      case StatusField::KindLine: return 1;
      case StatusField::CrcLine: return 2;
      case StatusField::ColumnHeader: return 3;
      case StatusField::LineCount: return 4;
    }
    return 0;
  }

  const ListingOptions& options_;
  TextOutput& err_;
  std::array<std::string, 5> fields_;
};

void ApplyOptions(const ListingOptions& options, ViewState& state) {
  state.Prefs.Umlauts = options.umlauts;
  state.Prefs.StartView = static_cast<std::int32_t>(options.view);
  state.Prefs.HexRightColumn = state.HexRightColumn = options.checksum ? 1 : 0;
  state.Prefs.SeparatorLines = state.SeparatorLines = options.separators ? 1 : 0;
  state.Prefs.BlankAfterKeyword = state.BlankAfterKeyword = options.keywordBlank ? 1 : 0;
  state.AnalyseFlow = options.analyse;
  state.UserEntries = options.entries;
}

// The steering file beside the file, or the one named; a bad line is
// reported and left out. False when a steering file named cannot be read.
bool ReadSteering(const ListingOptions& options, FilePort& files, ViewState& state, TextOutput& err) {
  if (options.noSteering) return true;
  const std::string path = options.steering.value_or(SteeringPathOf(options.file));
  const std::optional<SteeringReading> reading = ReadSteeringFile(files, path);
  if (!reading) {
    if (!options.steering) return true;
    err.Write("quarnel-listing: " + path + ": Steuerdatei nicht lesbar\n");
    return false;
  }
  for (const SteeringProblem& problem : reading->problems) {
    err.Write("quarnel-listing: " + path + ": Zeile " + std::to_string(problem.line) + ": " +
              Cp1252ToUtf8(problem.reason) + "\n");
  }
  state.Steering = reading->steering;
  // What the user said about the program is shown in its analysis.
  if (!state.Steering.Empty()) state.AnalyseFlow = true;
  return true;
}

constexpr bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The control characters of a line as visible symbols: the control pictures
// from U+2400 (U+2421 for DEL) in UTF-8, "." in Windows-1252.
void AppendForTerminal(std::string& out, std::string_view line, OutputEncoding encoding) {
  while (!line.empty()) {
    std::size_t plain = 0;
    while (plain < line.size() && !IsControl(static_cast<unsigned char>(line[plain]))) ++plain;
    if (encoding == OutputEncoding::Utf8) {
      AppendCp1252AsUtf8(out, line.substr(0, plain));
    } else {
      out.append(line.substr(0, plain));
    }
    if (plain == line.size()) return;
    const auto control = static_cast<unsigned char>(line[plain]);
    if (encoding == OutputEncoding::Utf8) {
      const unsigned picture = control == 0x7F ? 0x2421 : 0x2400 + control;
      out.push_back(static_cast<char>(0xE0 | (picture >> 12)));
      out.push_back(static_cast<char>(0x80 | ((picture >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (picture & 0x3F)));
    } else {
      out.push_back('.');
    }
    line.remove_prefix(plain + 1);
  }
}

// To a file or pipe the listing goes as its text, lines ended by LF: as it is
// in Windows-1252, else converted to UTF-8, slice by slice of a streaming
// Listing's block, into one reused buffer that is written when it holds about
// 64 KB, and at the end by WriteOut. Converting line by line cost more than
// the reassembly, and a write per block of 16 KB cost a system call each,
// some 100 of them for a reassembly.
class FileOrPipePrinter final : public ListingSink {
 public:
  FileOrPipePrinter(OutputEncoding encoding, TextOutput& out) : encoding_(encoding), out_(out) {}

  void Take(std::string_view text) override {
    for (std::size_t at = 0; at < text.size(); at += kSlice) Gather(text.substr(at, kSlice));
  }

  // Writes what is gathered; after the last Take.
  void WriteOut() {
    if (used_ > 0) out_.Write({buffer_.get(), used_});
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSlice = Listing::kStreamBlock;
  static constexpr std::size_t kWritten = 64 * 1024;
  // A slice converted takes at most three bytes per byte.
  static constexpr std::size_t kRoom = kWritten + 3 * kSlice;

  void Gather(std::string_view slice) {
    const bool utf8 = encoding_ == OutputEncoding::Utf8;
    if (kRoom - used_ < (utf8 ? 3 : 1) * slice.size()) WriteOut();
    // Left uninitialised: what the conversion does not reach is never touched.
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kRoom);
    char* const at = buffer_.get() + used_;
    if (utf8) {
      used_ = static_cast<std::size_t>(WriteCp1252AsUtf8(at, slice) - buffer_.get());
    } else {
      std::memcpy(at, slice.data(), slice.size());
      used_ += slice.size();
    }
  }

  OutputEncoding encoding_;
  TextOutput& out_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

void PrintListing(const Listing& listing, OutputEncoding encoding, OutputTarget target, TextOutput& out) {
  if (target == OutputTarget::FileOrPipe) {
    FileOrPipePrinter printer(encoding, out);
    printer.Take(listing.Text());
    printer.WriteOut();
    return;
  }
  WriteInBlocks(
      listing,
      [encoding](std::string& block, std::string_view line) {
        AppendForTerminal(block, line, encoding);
        block.push_back('\n');
      },
      // A failed write shows when the output is flushed, which the caller
      // does once at the end, so every block is offered to the output.
      [&out](std::string_view block) {
        out.Write(block);
        return true;
      });
}

}  // namespace

int RunListingTool(const std::vector<std::string>& args, FilePort& files, TextOutput& out, TextOutput& err,
                   OutputTarget target) {
  const ParsedOptions parsed = ParseListingOptions(args);
  if (!parsed.options) {
    const std::string message = "quarnel-listing: " + parsed.error + "\n" + kListingUsageHint;
    err.Write(message);
    return 2;
  }
  const ListingOptions& options = *parsed.options;
  if (options.help) {
    out.Write(kListingUsage);
    return 0;
  }
  if (options.version) {
    out.Write(kListingVersion);
    return 0;
  }
  if (options.catalog) {
    return RunCatalog(options.catalogPaths, options.format, options.output, files, out, err, options.channel);
  }
  if (options.site) return RunSite(*options.site, options.webPage, options.sitePaths, files, err);
  if (options.tape) return RunTapeContents(options, files, out, err);
  if (options.analyseImplied) err.Write(kEntryImpliesAnalysis);

  FileOrPipePrinter printer(options.encoding, out);  // before the Listing that may stream to it
  ViewState state;
  ApplyOptions(options, state);
  ToolHost host(options, err);
  state.File.Path = options.file;
  // No viewer: the file is read without a hold, so parallel listings and an open window do not stop it.
  if (options.tapeFile ? !LoadTapeFile(options, state, files, host) : !LoadFile(state, files, host, FileHold::None)) {
    return 1;
  }
  if (!ReadSteering(options, files, state, err)) return 1;
  DetectFileKind(state, host);
  // Detection shows an unknown file as hex dump; asking for the text view is
  // then the user's choice of "Textansicht", which brings the question.
  state.CurrentView = options.view;
  if (options.address) state.DisplayAddress = *options.address;
  // A listing that is only printed to a file or pipe is printed as it is
  // built: the text of a whole reassembly would take some 400 fresh pages.
  const bool streams = target == OutputTarget::FileOrPipe && !options.output && !options.info && !options.source;
  if (streams) state.Lines.StreamTo(printer);
  // A listing that stops at a line too long is printed or saved as far as it
  // goes, as the viewer shows it, and the run has failed.
  bool listed = true;
  if (options.source) {
    // The source is UTF-8 wherever it goes, unless cp1252 is asked for the printout.
    BuildAssemblerSource(state, state.Lines);
    if (options.output) state.Lines = Utf8Lines(state.Lines);
  } else {
    listed = BuildView(state, host, state.CurrentKind, state.CurrentView);
    state.Lines.Flush();
    printer.WriteOut();
  }

  if (options.output) {
    // Saved as the viewer's save command saves, never over the file being listed.
    const ListingFileResult saved = WriteListingFile(state.Lines, files, *options.output, state.File.Handle.get());
    if (saved.outcome != ListingFileOutcome::Written) {
      host.ShowMessage(ListingFileFailureBox(saved));
      return 1;
    }
  }
  if (options.info) {
    out.Write(host.Info());
  } else if (!options.output && !streams) {
    PrintListing(state.Lines, options.encoding, target, out);
  }
  if (!out.Flush()) {
    // A full disk or a closed pipe: say so, as the save does, rather than end silently.
    host.Report(kWriteFailed);
    return 1;
  }
  return listed ? 0 : 1;
}

int RunListingTool(const std::vector<std::string>& args, FilePort& files, std::ostream& out, std::ostream& err,
                   OutputTarget target) {
  StreamOutput outText(out);
  StreamOutput errText(err);
  const int status = RunListingTool(args, files, outText, errText, target);
  outText.Flush();
  errText.Flush();
  return status;
}

}  // namespace quarnel

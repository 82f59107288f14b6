#include "views/view_builder.h"

#include <string>

#include "core/number_format.h"
#include "core/z80_header.h"
#include "views/basic_program.h"
#include "views/edas_source.h"
#include "views/hex_dump.h"
#include "views/packed_text.h"
#include "views/plain_text.h"
#include "views/program_analysis.h"
#include "views/z80_header_block.h"
#include "z80/analysed_listing.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

// Reassembles the data. A file with a z80 header is reassembled from its
// AADR, which stays in DisplayAddress for the hex dumps that follow.
void ReassembleData(ViewState& state, ViewHost& host) {
  host.SetStatusText(StatusField::ColumnHeader, kReassemblyColumnHeader);
  const ByteView data = state.File.Data();
  if (state.File.HasZ80Header)
    state.DisplayAddress = static_cast<std::uint32_t>(state.File.All().WordAt(z80_header::kLoad));
  if (state.AnalyseFlow) {
    ReassembleAnalysed(state, AnalyseLoadedProgram(state));
  } else {
    Reassemble(state, data.Data(), data.Data() + data.Size(), state.DisplayAddress & 0xFFFF);
  }
  state.Lines.SelectFirstLine();
}

// The question for a file of unknown kind, asked anew at every build.
bool UserWantsReassembly(ViewHost& host) {
  const MessageBoxRequest question{kReassembleQuestion, kUnknownKindCaption, MessageButtons::YesNo,
                                   MessageOwner::MainWindow};
  return host.ShowMessage(question) == MessageAnswer::Yes;
}

enum class Renderer { None, HexDump, PlainText, PackedText, EdasSource, BasicProgram, Reassembly, AskReassemble };

Renderer ChooseRenderer(FileKind kind, ViewMode view) {
  if (view == ViewMode::HexDump) return Renderer::HexDump;
  if (view != ViewMode::TextView) return Renderer::None;
  switch (kind) {
    case FileKind::KindPlainText: return Renderer::PlainText;
    case FileKind::KindPackedText:
    case FileKind::KindPackedTextFound: return Renderer::PackedText;
    case FileKind::KindEdasSource: return Renderer::EdasSource;
    case FileKind::KindBasic:
    case FileKind::KindBasicAsCode: return Renderer::BasicProgram;
    case FileKind::KindUnknown: return Renderer::AskReassemble;
    default: return Renderer::Reassembly;
  }
}

// Every build starts from an empty Listing and column header; the text views
// and the reassembly keep the z80 header block in front of their lines.
void StartListing(ViewState& state, ViewHost& host) {
  state.Lines.Clear();
  host.SetStatusText(StatusField::ColumnHeader, " ");
  if (state.File.HasZ80Header) AppendZ80HeaderBlock(state.File.All(), state.Lines);
}

void ShowLineCount(const ViewState& state, ViewHost& host) {
  host.SetStatusText(StatusField::LineCount,
                     FormatDecimal(static_cast<std::int32_t>(state.Lines.LineCount())) + " Zeilen");
}

}  // namespace

bool BuildView(ViewState& state, ViewHost& host, FileKind kind, ViewMode view) {
  if (!state.File.Loaded) return true;
  StartListing(state, host);
  Renderer renderer = ChooseRenderer(kind, view);
  if (renderer == Renderer::AskReassemble) {
    if (UserWantsReassembly(host)) {
      renderer = Renderer::Reassembly;
    } else {
      // Declined: the build starts again as the hex dump, and the menus show it.
      state.CurrentView = ViewMode::HexDump;
      host.UpdateMenus();
      StartListing(state, host);
      renderer = Renderer::HexDump;
    }
  }
  bool finished = true;
  switch (renderer) {
    case Renderer::HexDump: RenderHexDump(state, host); break;
    case Renderer::PlainText: finished = RenderPlainText(state, host); break;
    case Renderer::PackedText: RenderPackedText(state); break;
    case Renderer::EdasSource: finished = RenderEdasSource(state, host); break;
    case Renderer::BasicProgram: RenderBasicProgram(state); break;
    case Renderer::Reassembly: ReassembleData(state, host); break;
    case Renderer::None:
    case Renderer::AskReassemble: break;
  }
  ShowLineCount(state, host);
  return finished;
}

}  // namespace quarnel

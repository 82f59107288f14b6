#include "views/program_analysis.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/file_loading.h"
#include "core/z80_header.h"
#include "views/z80_header_block.h"
#include "z80/assembler_source.h"

namespace quarnel {
namespace {

constexpr std::size_t kSadr = 4;

bool KindHoldsCode(FileKind kind) {
  switch (kind) {
    case FileKind::KindPlainText:
    case FileKind::KindEdasSource:
    case FileKind::KindBasic:
    case FileKind::KindBasicAsCode: return false;
    default: return true;
  }
}

}  // namespace

std::uint16_t ReassemblyOrigin(const ViewState& state) {
  if (state.File.HasZ80Header) return static_cast<std::uint16_t>(state.File.All().WordAt(z80_header::kLoad));
  return static_cast<std::uint16_t>(state.DisplayAddress);
}

ProgramFlow AnalyseLoadedProgram(const ViewState& state) { return AnalyseLoadedProgram(state, FlowOptions{}); }

ProgramFlow AnalyseLoadedProgram(const ViewState& state, const FlowOptions& options) {
  const ByteView data = state.File.Data();
  const std::uint16_t origin = ReassemblyOrigin(state);
  std::vector<std::uint16_t> entries;
  if (KindHoldsCode(state.CurrentKind)) {
    std::optional<std::uint16_t> start;
    if (state.File.HasZ80Header) {
      // SADR 0000h is "no autostart": the program is traced from its load address.
      if (const std::int32_t sadr = state.File.All().WordAt(kSadr); sadr != ByteView::kPastEnd && sadr != 0) {
        start = static_cast<std::uint16_t>(sadr);
      }
    }
    // The name's third address is where the program starts, as the first is where it lies.
    if (!state.File.HasZ80Header) start = EntryInFileName(state.File.DisplayName);
    entries = ProgramEntries(data, origin, start);
  }
  entries.insert(entries.end(), state.UserEntries.begin(), state.UserEntries.end());
  return AnalyseProgramFlow(data, origin, entries, state.Steering, options.rules);
}

void BuildAssemblerSource(const ViewState& state, Listing& out) {
  if (state.File.HasZ80Header) {
    // Comments already; its type and name may hold any byte.
    Listing header;
    AppendZ80HeaderBlock(state.File.All(), header);
    for (std::size_t i = 0; i < header.LineCount(); ++i) AppendSourceComment(out, "", header.LineAt(i));
  }
  WriteAssemblerSource(AnalyseLoadedProgram(state), UmlautsInForce(state), out);
}

}  // namespace quarnel

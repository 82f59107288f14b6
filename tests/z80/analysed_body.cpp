/*
 * Runs bytes through entry finding, flow analysis and listing, and returns the listing's lines as
 * strings; Row builds expected lines in the same columns.
 */
#include "analysed_body.h"

#include <algorithm>
#include <memory>

#include "core/view_state.h"
#include "z80/analysed_listing.h"

namespace quarnel::testing {

std::vector<std::string> AnalysedLines(const std::vector<std::uint8_t>& bytes, std::uint16_t origin,
                                       const AnalysedInput& input) {
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  const ByteView view(exact.get(), bytes.size());
  ViewState state;
  state.Prefs.Umlauts = UmlautMode::OemUmlauts;
  state.SeparatorLines = 0;
  std::vector<std::uint16_t> entries = ProgramEntries(view, origin, input.start);
  // User entries go after those found in the bytes, and their order is kept because it can decide
  // which reading is traced first.
  entries.insert(entries.end(), input.userEntries.begin(), input.userEntries.end());
  ReassembleAnalysed(state, AnalyseProgramFlow(view, origin, entries, input.steering, input.rules));
  std::vector<std::string> lines;
  for (std::size_t i = 2; i < state.Lines.LineCount(); ++i) lines.emplace_back(state.Lines.LineAt(i));
  return lines;
}

std::string Row(std::string left, const std::string& mnemonic, const std::string& comment) {
  left.resize(20, ' ');
  left += mnemonic;
  // Returning before the padding leaves no trailing blanks and keeps a long DEFB line whole, which
  // the resize to 40 would cut.
  if (comment.empty()) return left;
  left.resize(40, ' ');
  return left + comment;
}

}  // namespace quarnel::testing

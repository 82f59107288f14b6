#include "z80/reassembler.h"

#include <string>

#include "core/constant_texts.h"
#include "core/number_format.h"

namespace quarnel {

// Placeholder until the decoder lands: the origin and the first separator.
void Reassemble(ViewState& state, const std::uint8_t* start, const std::uint8_t* end, std::uint32_t address) {
  (void)start;
  (void)end;
  state.Lines.AppendLine(";ORG " + FormatAddress(address, state.Prefs.Umlauts));
  state.Lines.AppendLine(SeparatorLine());
}

}  // namespace quarnel

// What one call of Reassemble works on. Nothing of it outlives the call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_view.h"
#include "core/line_buffer.h"
#include "core/listing.h"
#include "core/number_format.h"
#include "core/view_state.h"

namespace quarnel {

struct ProgramFlow;

// The text after RST 18h is copied here, up to and including its byte with bit 7.
inline constexpr std::size_t kTextAreaSize = 2048;
using TextArea = std::array<std::uint8_t, kTextAreaSize>;

// Room for the longest instruction line, asked of the Listing for each (checked where the lines are written).
inline constexpr std::size_t kInstructionLineCapacity = 160;

struct ReassemblerState {
  ReassemblerState(ViewState& view, ByteView range, std::uint32_t startAddress);

  // The Z80 address of the byte at offset; it wraps from FFFFh to 0000h.
  std::uint16_t AddressAt(std::size_t offset) const { return static_cast<std::uint16_t>(origin + offset); }

  Listing& out;
  const ByteView bytes;  // the whole range; nothing outside it is read
  const UmlautMode umlauts;
  const bool separators;     // SeparatorLines is 1
  std::uint16_t origin;      // the analysed listing sets it for the lines of a moved block to what its offsets run at
  std::size_t position = 0;  // offset of the first byte of what is listed next
  bool textPending = false;  // an RST 18h was listed: a text follows
  // With the program-flow analysis: its labels stand for the targets in the file.
  const ProgramFlow* flow = nullptr;
  // With the flow: one bit per offset, set where a label with a line of its
  // own stands, filled from the flow's labels when first asked. The
  // listing asks at almost every word operand and jump target, and 8 KB
  // stay in the cache where the flow's marks and labels do not.
  std::array<std::uint64_t, 65536 / 64> labelLines;  // uninitialised until labelLinesReady
  bool labelLinesReady = false;
  LineBuffer line;
  // FormatByte of every byte value in this call's umlaut mode; every hex digit
  // of the listing comes from here.
  const ByteTexts hex;
  TextArea textArea;
};

}  // namespace quarnel

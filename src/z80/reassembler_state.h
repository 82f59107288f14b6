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
  const bool separators;  // SeparatorLines is 1
  const std::uint16_t origin;
  std::size_t position = 0;  // offset of the first byte of what is listed next
  bool textPending = false;  // an RST 18h was listed: a text follows
  // With the program-flow analysis: its labels stand for the targets in the file.
  const ProgramFlow* flow = nullptr;
  LineBuffer line;
  // FormatByte of every byte value in this call's umlaut mode; every hex digit
  // of the listing comes from here.
  const ByteTexts hex;
  TextArea textArea;
};

}  // namespace quarnel

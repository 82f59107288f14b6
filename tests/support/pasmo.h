// Runs the Z80 assembler pasmo on source lines and hands back the bytes it made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/listing.h"

namespace quarnel::testing {

struct Assembled {
  std::optional<std::vector<std::uint8_t>> bytes;  // nothing when pasmo failed
  std::string messages;                            // what pasmo said
};

// The lines are Windows-1252 and are handed to pasmo as UTF-8.
Assembled AssembleWithPasmo(const Listing& source);
// A source text as it is.
Assembled AssembleWithPasmo(const std::string& source);

// What pasmo's own listing (its -d output) says of every byte it made.
struct PasmoTruth {
  std::uint16_t origin = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<bool> instruction;      // per byte: part of an instruction, else DEFB, DEFW, DEFM or DEFS
  std::vector<std::uint16_t> labels;  // the addresses of the labels defined in the source, ascending
  std::string messages;               // what pasmo said when it failed
  bool ok = false;
};

// Assembles a source text and reads pasmo's listing of it.
PasmoTruth AssembleWithPasmoListing(const std::string& source);

}  // namespace quarnel::testing

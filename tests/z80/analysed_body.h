// Runs the analysis on a few bytes and hands back the analysed listing's
// lines, for the tests that write the expected lines by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/user_steering.h"
#include "z80/program_flow.h"

namespace quarnel::testing {

// What the analysis is given besides the bytes: the start address (none: the
// entries the bytes give alone), the user's entries, steering and rules.
struct AnalysedInput {
  std::optional<std::uint16_t> start;
  std::vector<std::uint16_t> userEntries;
  UserSteering steering;
  EvidenceRules rules;
};

// The lines after ";ORG" and its separator, separators off, OEM umlauts. The
// bytes are copied into a block of exactly their size, so a read past the end
// trips the address sanitizer.
std::vector<std::string> AnalysedLines(const std::vector<std::uint8_t>& bytes, std::uint16_t origin,
                                       const AnalysedInput& input = {});

// Address and code bytes, the mnemonic from column 20, a comment from column 40.
std::string Row(std::string left, const std::string& mnemonic, const std::string& comment = "");

}  // namespace quarnel::testing

// What the user has said about a program, as the steering file beside it
// holds it: blocks of code, data, text and address tables, entries, names,
// comments and blocks that run elsewhere. Plain data: the shell reads and
// writes the file, the analysis only follows what it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

// In the order the steering file lists the directives of one address.
enum class BlockKind : std::uint8_t {
  Code = 1,  // instructions from the first byte on, traced, whatever a path says
  Data,      // DEFB lines, never traced
  Text,      // DEFM lines for every printable run, never traced
  Words,     // DEFW lines; each word that points into the file is an entry
};

// The addresses are where the bytes lie in the file (inclusive).
struct UserBlock {
  BlockKind kind;
  std::uint16_t first;
  std::uint16_t last;
  bool operator==(const UserBlock&) const = default;
};

struct UserLabel {
  std::uint16_t address;  // where the program runs: in a moved block its address there
  std::string name;       // an assembler symbol, ASCII
  bool operator==(const UserLabel&) const = default;
};

struct UserComment {
  std::uint16_t address;  // as a label's: in a moved block where it runs
  std::string text;       // Windows-1252, as every text of the listing
  bool operator==(const UserComment&) const = default;
};

// The bytes first..last are copied to runAt and run there.
struct MovedBlock {
  std::uint16_t runAt;
  std::uint16_t first;
  std::uint16_t last;
  bool operator==(const MovedBlock&) const = default;
};

struct UserSteering {
  std::vector<UserBlock> blocks;       // by first address, none overlapping
  std::vector<std::uint16_t> entries;  // where the program runs, as the labels
  std::vector<UserLabel> labels;       // by address, one per address
  std::vector<UserComment> comments;   // by address, one per address
  std::vector<MovedBlock> moved;       // by first address, none overlapping
  bool Empty() const {
    return blocks.empty() && entries.empty() && labels.empty() && comments.empty() && moved.empty();
  }
  bool operator==(const UserSteering&) const = default;
};

}  // namespace quarnel

// The user's steering as the analysis applies it: the blocks by offset, the
// names by address, the comments by offset, the words of the address tables.
// Made once per analysis from the plain UserSteering; the tracer, the
// analysed listing and the source each ask it at their own few places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_view.h"
#include "core/codes.h"
#include "core/user_steering.h"
#include "z80/data_run.h"
#include "z80/moved_block.h"

namespace quarnel {

// The longest name of the user's that the listing and the source give room for.
inline constexpr std::size_t kLongestUserName = 24;

struct OffsetComment {
  std::size_t offset;
  std::string text;
};

struct WordReference {
  std::uint16_t target;
  std::uint16_t from;  // the address of the word
};

class SteeringPlan {
 public:
  SteeringPlan() = default;
  // The blocks lie where the file holds their bytes; the comments, names and
  // a table's words go by the addresses the bytes run at, those of moved.
  SteeringPlan(const UserSteering& steering, ByteView bytes, std::uint16_t origin, const MovedBlocks& moved);

  // The user's block kind at offset; 0 where none (and always without blocks).
  std::uint8_t KindAt(std::size_t offset) const { return kinds_.empty() ? 0 : kinds_[offset]; }
  // Per offset, or nullptr without blocks: the tracer's hot loop asks it.
  const std::uint8_t* Kinds() const { return kinds_.empty() ? nullptr : kinds_.data(); }
  // Where the user's block (or the bytes between blocks) at offset ends, the
  // largest offset without blocks: a data line ends there.
  std::size_t BlockEnd(std::size_t offset) const;

  // The user's name for the address, empty where none.
  std::string_view NameOf(std::uint16_t address) const;
  const std::vector<UserLabel>& Names() const { return names_; }

  // The comments, by offset.
  const std::vector<OffsetComment>& Comments() const { return comments_; }

  // Every word of the address tables, from the word's address to its value.
  const std::vector<WordReference>& Words() const { return words_; }

 private:
  std::vector<std::uint8_t> kinds_;
  std::vector<UserLabel> names_;
  std::vector<OffsetComment> comments_;
  std::vector<WordReference> words_;
};

// The next data line of the user's block at offset, which ends at end at the
// latest: a word, a text of any printable run, or eight bytes. A data line
// outside the user's blocks as NextDataLine cuts it.
struct UserDataLine {
  DataLine line;
  bool word = false;  // a DEFW line of two bytes
};
UserDataLine NextUserDataLine(const SteeringPlan& plan, ByteView bytes, std::size_t offset, std::size_t end,
                              UmlautMode umlauts);

}  // namespace quarnel

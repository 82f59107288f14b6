// The steering file beside a program, NAME.EXT.steuer: UTF-8, one directive a
// line, ";" beginning a comment (except in the text of a comment directive):
//
//   code A-B    data A-B    text A-B    words A-B    entry A
//   label A NAME    comment A TEXT    runs-at X A-B
//
// Addresses are one to four hex digits, an "h" may follow; ranges include
// both ends. The lines of z80dasm's block files (-b) and symbol files (-S)
// are read as well, so that work done there is kept. A bad line is left out
// and reported with its number and why; the rest counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/user_steering.h"

namespace quarnel {

inline constexpr char kSteeringExtension[] = ".steuer";

struct SteeringProblem {
  std::size_t line;    // from 1
  std::string reason;  // Windows-1252, "Adresse FFFFF ist keine Hex-Adresse"
  bool operator==(const SteeringProblem&) const = default;
};

struct SteeringReading {
  UserSteering steering;
  std::vector<SteeringProblem> problems;
};

// Reads the text of a steering file (UTF-8; a byte order mark is skipped).
SteeringReading ParseSteering(std::string_view text);

// The steering as the viewer writes it: UTF-8, LF line ends, one directive a
// line in a fixed order (by address, then by kind: code, data, text, words,
// runs-at, entry, label, comment), so that its changes read well in a diff.
std::string SteeringText(const UserSteering& steering);

// The message about the bad lines of a steering file: its name, then one line
// each ("Zeile 7: Adresse FFFFF ist keine Hex-Adresse"), Windows-1252.
std::string SteeringProblemsText(std::string_view fileName, const std::vector<SteeringProblem>& problems);
inline constexpr char kSteeringCaption[] = "Steuerdatei";

// True for a name the assembler takes as a symbol of the user's: a letter or
// "_" first, then letters, digits and "_", at most kLongestUserName
// characters, neither a register, condition, mnemonic or directive nor a
// name of the form the analysis gives its own labels (L and four hex digits).
bool IsUserSymbol(std::string_view name);
// True for two spellings of one name: a name is one whatever its case, as
// the steering file reads names, so that a second one is refused.
bool SameUserSymbol(std::string_view a, std::string_view b);

// Changes the user makes in the viewer; each keeps the steering in its order.
// The block replaces what the blocks said about its bytes before.
void MarkBlock(UserSteering& steering, BlockKind kind, std::uint16_t first, std::uint16_t last);
// An empty name or text removes the one there was.
void NameAddress(UserSteering& steering, std::uint16_t address, std::string name);
void CommentAddress(UserSteering& steering, std::uint16_t address, std::string text);
void AddEntry(UserSteering& steering, std::uint16_t address);

// The blocks, names, comments, entries and moved blocks in order, later
// blocks replacing what earlier ones said about a byte.
void Normalise(UserSteering& steering);

}  // namespace quarnel

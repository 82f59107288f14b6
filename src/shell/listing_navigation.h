// Moving about a listing by the addresses its lines show: the address of a
// line, the line of an address, the address a line names (follow), the way
// back and forward, and a search for bytes of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/view_state.h"
#include "shell/find_in_listing.h"

namespace quarnel {

// The address a line begins with ("2007h  31 56 18 ..." and "2ØØØh: C3 ..."),
// in any umlaut mode; nothing for a label line, a comment or a separator.
std::optional<std::uint16_t> LineAddress(std::string_view line);

// The address the selected line begins with; nothing without a selected line or an address on it.
std::optional<std::uint16_t> SelectedAddress(const ViewState& state);

// The line that shows the address: the one that begins with it, else the one
// whose unit holds it (the last line before it with a smaller address).
std::optional<std::size_t> LineOfAddress(const Listing& listing, std::uint16_t address);
// The same in the listing shown: where the analysed listing shows moved
// blocks at the addresses they run at, the line of the byte the analysis
// means by the address, and for an address of a block's load place, the
// line of the byte the file holds there.
std::optional<std::size_t> LineOfAddress(const ViewState& state, std::uint16_t address);

// The address in the file that the line names: an instruction's word operand
// or jump target, a DEFW word, the label of a cross-reference row. Nothing
// where the line names none, or one outside the file.
std::optional<std::uint16_t> FollowTarget(const ViewState& state, std::size_t line);

// The file addresses the lines first to last show, from the first address to
// the byte before the next line's; nothing when none of them shows one. The
// lines of a moved block give the addresses where the file holds its bytes.
struct AddressSpan {
  std::uint16_t first;
  std::uint16_t last;
};
std::optional<AddressSpan> SpanOfLines(const ViewState& state, std::size_t first, std::size_t last);

// Where the user has been: follow and go to push the place left, Alt+Left
// and Alt+Right walk back and forward. A place is its address where the line
// shows one, so that it survives a new listing, else its line.
class PlaceHistory {
 public:
  struct Place {
    std::optional<std::uint16_t> address;
    std::size_t line = 0;
  };
  void Left(Place from);
  std::optional<Place> Back(Place current);
  std::optional<Place> Forward(Place current);
  void Clear();

 private:
  static std::optional<Place> Step(std::vector<Place>& from, std::vector<Place>& to, Place current);

  std::vector<Place> back_;
  std::vector<Place> forward_;
};
PlaceHistory::Place PlaceOf(const Listing& listing, std::size_t line);
std::optional<std::size_t> LineOfPlace(const ViewState& state, const PlaceHistory::Place& place);

// "CD 10 20", "CD1020" or "cd 10 20": the bytes, or nothing for an odd
// number of digits or another character.
std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view text);

// The find bar's "Hex" search: the bytes in the file's data, from behind the
// selected line's address on (or before it, backward), wrapping around;
// the hit's line is the one where the bytes begin.
std::optional<FindHit> FindBytes(const ViewState& state, const std::vector<std::uint8_t>& bytes,
                                 std::optional<std::size_t> currentLine, FindDirection direction, bool includeCurrent);

inline constexpr char kGoToAddressCaption[] = "Gehe zu Adresse";

// The status bar's text for the selected line: "Adresse 2007h", or empty.
std::string LineAddressText(const ViewState& state);

}  // namespace quarnel

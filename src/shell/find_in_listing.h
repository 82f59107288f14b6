// Finding a text in the Listing's lines as the list shows them: the bytes of
// the current umlaut mode, tabs expanded to the list's stops every eight
// columns. The search wraps around the end and says so. Where the mode shows
// the zero slashed, a typed 0 finds the Ø it became ("1900h" finds "19ØØh").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/listing.h"

namespace quarnel {

enum class FindDirection { Forward, Backward };

struct FindRequest {
  std::string text;  // Windows-1252, as the listing holds its lines
  bool matchCase = false;
  FindDirection direction = FindDirection::Forward;
  // The listing shows every zero as Ø (D8h): 0 and Ø count as one character.
  bool slashedZero = false;
};

struct FindHit {
  std::size_t line = 0;
  bool wrapped = false;  // the search went past the end (or the start) to find it
  bool operator==(const FindHit&) const = default;
};

// Searches line by line from `start` in the request's direction, `start`
// itself included when `includeStart` (a new text) and left out otherwise
// (next and previous hit). Without a start it begins at the first line
// (forward) or the last (backward). Nothing for an empty text or no hit.
std::optional<FindHit> FindInListing(const Listing& listing, const FindRequest& request,
                                     std::optional<std::size_t> start, bool includeStart);

// The find bar's searches one after another: a new text, or the same text
// with the other case rule, may hit the current line itself; the same search
// again goes on behind it. A new listing is searched afresh.
class FindSession {
 public:
  std::optional<FindHit> Search(const Listing& listing, const FindRequest& request, std::optional<std::size_t> current);
  // The listing was rebuilt: the next search counts as a new one.
  void Restart() { last_.reset(); }

 private:
  struct LastSearch {
    std::string text;
    bool matchCase = false;
  };
  std::optional<LastSearch> last_;
};

// Whether a line as shown holds the text; the case counts only when asked,
// and 0 and Ø are one character where the zero is shown slashed.
bool LineHolds(std::string_view line, std::string_view text, bool matchCase, bool slashedZero = false);

// What the find bar says, Windows-1252.
inline constexpr char kNotFoundText[] = "nicht gefunden";
inline constexpr char kWrappedToStartText[] = "Suche am Anfang fortgesetzt";
inline constexpr char kWrappedToEndText[] = "Suche am Ende fortgesetzt";

// The bar's note for a search's outcome: empty for a hit without a wrap.
std::string_view FindNote(const std::optional<FindHit>& hit, FindDirection direction);

}  // namespace quarnel

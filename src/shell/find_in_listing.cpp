#include "shell/find_in_listing.h"

#include <array>

namespace quarnel {
namespace {

constexpr std::size_t kTabStop = 8;

// A table that maps each byte to the one it is compared as.
using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap kSame = [] {
  ByteMap same{};
  for (unsigned b = 0; b < 256; ++b) same[b] = static_cast<unsigned char>(b);
  return same;
}();

// Windows-1252 capitals to small letters: ASCII, Latin-1 (without the
// multiplication sign) and the four pairs among 80h to 9Fh.
constexpr ByteMap kFold = [] {
  ByteMap fold = kSame;
  for (unsigned b = 'A'; b <= 'Z'; ++b) fold[b] = static_cast<unsigned char>(b + 0x20);
  for (unsigned b = 0xC0; b <= 0xDE; ++b) {
    if (b != 0xD7) fold[b] = static_cast<unsigned char>(b + 0x20);
  }
  fold[0x8A] = 0x9A;  // Š
  fold[0x8C] = 0x9C;  // Œ
  fold[0x8E] = 0x9E;  // Ž
  fold[0x9F] = 0xFF;  // Ÿ
  return fold;
}();

constexpr unsigned char kSlashedZero = 0xD8;  // Ø, as the AC1's character modes show 0

// The slashed zero compared as the digit; where the case does not count, its small letter ø too.
constexpr ByteMap WithZeroAsDigit(ByteMap map) {
  const unsigned char zeroForm = map[kSlashedZero];
  for (unsigned char& to : map) {
    if (to == zeroForm) to = '0';
  }
  return map;
}
constexpr ByteMap kSameZero = WithZeroAsDigit(kSame);
constexpr ByteMap kFoldZero = WithZeroAsDigit(kFold);

const ByteMap& MapFor(bool matchCase, bool slashedZero) {
  if (matchCase) return slashedZero ? kSameZero : kSame;
  return slashedZero ? kFoldZero : kFold;
}

// The line as the list shows it, into `shown`, each byte mapped as it is compared.
std::string_view Shown(std::string_view line, const ByteMap& map, std::string& shown) {
  if (&map == &kSame && line.find('\t') == std::string_view::npos) return line;
  shown.clear();
  for (const char c : line) {
    if (c == '\t') {
      shown.append(kTabStop - shown.size() % kTabStop, ' ');
    } else {
      shown.push_back(static_cast<char>(map[static_cast<unsigned char>(c)]));
    }
  }
  return shown;
}

std::string Mapped(std::string_view text, const ByteMap& map) {
  std::string mapped(text);
  for (char& c : mapped) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
  return mapped;
}

bool HoldsPrepared(std::string_view line, std::string_view text, const ByteMap& map, std::string& buffer) {
  // A line shorter than the text cannot hold it, tabs or not: a tab never shows narrower than one blank.
  if (line.size() < text.size() && line.find('\t') == std::string_view::npos) return false;
  return Shown(line, map, buffer).find(text) != std::string_view::npos;
}

}  // namespace

bool LineHolds(std::string_view line, std::string_view text, bool matchCase, bool slashedZero) {
  std::string buffer;
  const ByteMap& map = MapFor(matchCase, slashedZero);
  return HoldsPrepared(line, Mapped(text, map), map, buffer);
}

std::optional<FindHit> FindInListing(const Listing& listing, const FindRequest& request,
                                     std::optional<std::size_t> start, bool includeStart) {
  const std::size_t count = listing.LineCount();
  if (request.text.empty() || count == 0) return std::nullopt;
  const bool forward = request.direction == FindDirection::Forward;
  // A plain flag and line rather than an optional: GCC's -O2 takes the optional's value for unset.
  const bool hasOrigin = start && *start < count;
  const std::size_t origin = hasOrigin ? *start : 0;
  std::size_t first = forward ? 0 : count - 1;
  if (hasOrigin) {
    first = origin;
    if (!includeStart) first = forward ? (first + 1) % count : (first + count - 1) % count;
  }
  // Past the end (or the start) of the list: the hit lies behind the origin in the search's direction.
  const auto wrappedTo = [&](std::size_t line) {
    if (!hasOrigin) return false;
    if (forward) return includeStart ? line < origin : line <= origin;
    return includeStart ? line > origin : line >= origin;
  };
  const ByteMap& map = MapFor(request.matchCase, request.slashedZero);
  const std::string text = Mapped(request.text, map);
  std::string buffer;
  std::size_t line = first;
  for (std::size_t step = 0; step < count; ++step) {
    if (HoldsPrepared(listing.LineAt(line), text, map, buffer)) return FindHit{line, wrappedTo(line)};
    line = forward ? (line + 1 == count ? 0 : line + 1) : (line == 0 ? count - 1 : line - 1);
  }
  return std::nullopt;
}

std::optional<FindHit> FindSession::Search(const Listing& listing, const FindRequest& request,
                                           std::optional<std::size_t> current) {
  const bool again = last_ && last_->text == request.text && last_->matchCase == request.matchCase;
  last_ = LastSearch{request.text, request.matchCase};
  return FindInListing(listing, request, current, !again);
}

std::string_view FindNote(const std::optional<FindHit>& hit, FindDirection direction) {
  if (!hit) return kNotFoundText;
  if (!hit->wrapped) return {};
  return direction == FindDirection::Forward ? kWrappedToStartText : kWrappedToEndText;
}

}  // namespace quarnel

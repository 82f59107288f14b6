#include "shell/find_in_listing.h"

#include <array>

namespace quarnel {
namespace {

constexpr std::size_t kTabStop = 8;

// Windows-1252 capitals to small letters: ASCII, Latin-1 (without the
// multiplication sign) and the four pairs among 80h to 9Fh.
constexpr std::array<unsigned char, 256> kFold = [] {
  std::array<unsigned char, 256> fold{};
  for (unsigned b = 0; b < 256; ++b) fold[b] = static_cast<unsigned char>(b);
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

// The line as the list shows it, into `shown`; folded to small letters unless the case counts.
std::string_view Shown(std::string_view line, bool matchCase, std::string& shown) {
  if (matchCase && line.find('\t') == std::string_view::npos) return line;
  shown.clear();
  for (const char c : line) {
    if (c == '\t') {
      shown.append(kTabStop - shown.size() % kTabStop, ' ');
    } else {
      shown.push_back(matchCase ? c : static_cast<char>(kFold[static_cast<unsigned char>(c)]));
    }
  }
  return shown;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return folded;
}

bool HoldsPrepared(std::string_view line, std::string_view text, bool matchCase, std::string& buffer) {
  // A line shorter than the text cannot hold it, tabs or not: a tab never shows narrower than one blank.
  if (line.size() < text.size() && line.find('\t') == std::string_view::npos) return false;
  return Shown(line, matchCase, buffer).find(text) != std::string_view::npos;
}

}  // namespace

bool LineHolds(std::string_view line, std::string_view text, bool matchCase) {
  std::string buffer;
  const std::string prepared = matchCase ? std::string(text) : Folded(text);
  return HoldsPrepared(line, prepared, matchCase, buffer);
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
  const std::string text = request.matchCase ? request.text : Folded(request.text);
  std::string buffer;
  std::size_t line = first;
  for (std::size_t step = 0; step < count; ++step) {
    if (HoldsPrepared(listing.LineAt(line), text, request.matchCase, buffer)) return FindHit{line, wrappedTo(line)};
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

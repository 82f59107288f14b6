#include "z80/forth_words.h"

#include <algorithm>
#include <optional>

namespace quarnel {
namespace {

// A name is this long at most; a dictionary holds this many words at most.
constexpr std::size_t kLongestName = 31;
constexpr std::size_t kMostWords = 2048;
// The words of a body or of the data behind the last header looked at.
constexpr std::size_t kLongestBody = 256;
// Links between headers of machine-code words that make a dictionary.
constexpr std::size_t kFewestLinks = 2;

enum class Shape : std::uint8_t { LinkFirst, NameFirst };

struct Header {
  std::size_t start;      // the header's first byte
  std::size_t link;       // the offset of the link word
  std::size_t codeField;  // the offset of the code field
  std::uint16_t linksTo;  // the link's value: 0000h for the first word
};

bool Printable(int byte) { return byte >= 0x20 && byte <= 0x7E; }

bool Free(const ProgramFlow& flow, std::size_t offset) {
  return offset < flow.bytes.Size() && (flow.marks[offset] & (offset_mark::kCode | offset_mark::kWord)) == 0;
}

// A table word already, or two bytes that nothing holds yet.
bool WordPlace(const ProgramFlow& flow, std::size_t offset) {
  return flow.bytes.Contains(offset, 2) && (flow.IsTableWord(offset) || (Free(flow, offset) && Free(flow, offset + 1)));
}

// A count byte of a name of length characters: the length in its low five
// bits, flags above (fig's bit 7, the immediate and smudge bits), no character.
bool CountsName(int byte, std::size_t length) {
  return !Printable(byte) && static_cast<std::size_t>(byte & 0x1F) == length;
}

// The names that may end right before end, each by its first byte, count
// byte included: one counted by the byte before it, or else the marked last
// character and any run of characters before it, the longest last.
std::vector<std::size_t> NamesEndingAt(ByteView bytes, std::size_t end) {
  std::vector<std::size_t> starts;
  if (end == 0 || end > bytes.Size()) return starts;
  const int last = bytes.At(end - 1);
  const bool markedEnd = last >= 0x80 && Printable(last & 0x7F) && last != 0xA0;
  if (!markedEnd && !Printable(last)) return starts;
  for (std::size_t length = 1; length <= kLongestName && length < end; ++length) {
    if (length > 1 && !Printable(bytes.At(end - length))) break;
    if (CountsName(bytes.At(end - length - 1), length)) return {end - length - 1};
    if (markedEnd) starts.push_back(end - length);
  }
  return starts;
}

// The end of the name that begins at start: behind its marked character or its count.
std::optional<std::size_t> NameStartingAt(ByteView bytes, std::size_t start) {
  const int first = bytes.At(start);
  if (first < 0) return std::nullopt;
  if (!Printable(first)) {
    const std::size_t length = static_cast<std::size_t>(first & 0x1F);
    if (length == 0 || !bytes.Contains(start, length + 1)) return std::nullopt;
    for (std::size_t i = 1; i <= length; ++i) {
      const int c = bytes.At(start + i);
      if (!Printable(c) && !(i == length && c >= 0x80 && Printable(c & 0x7F))) return std::nullopt;
    }
    return start + 1 + length;
  }
  for (std::size_t at = start; at < bytes.Size() && at - start < kLongestName; ++at) {
    const int c = bytes.At(at);
    if (c >= 0x80) return Printable(c & 0x7F) ? std::optional<std::size_t>(at + 1) : std::nullopt;
    if (!Printable(c)) return std::nullopt;
  }
  return std::nullopt;
}

// The headers that may stand in front of the code field at offset, in the shape.
std::vector<Header> HeadersBefore(const ProgramFlow& flow, std::size_t codeField, Shape shape) {
  const ByteView bytes = flow.bytes;
  std::vector<Header> headers;
  if (shape == Shape::NameFirst) {
    if (codeField < 2) return headers;
    const auto link = static_cast<std::uint16_t>(bytes.WordAt(codeField - 2));
    for (const std::size_t name : NamesEndingAt(bytes, codeField - 2))
      headers.push_back({name, codeField - 2, codeField, link});
    return headers;
  }
  for (const std::size_t name : NamesEndingAt(bytes, codeField)) {
    if (name >= 2)
      headers.push_back({name - 2, name - 2, codeField, static_cast<std::uint16_t>(bytes.WordAt(name - 2))});
  }
  return headers;
}

// The header that begins at offset, in the shape.
std::optional<Header> HeaderAt(const ProgramFlow& flow, std::size_t start, Shape shape) {
  const ByteView bytes = flow.bytes;
  if (shape == Shape::NameFirst) {
    const std::optional<std::size_t> end = NameStartingAt(bytes, start);
    if (!end || !bytes.Contains(*end, 4)) return std::nullopt;
    return Header{start, *end, *end + 2, static_cast<std::uint16_t>(bytes.WordAt(*end))};
  }
  const std::optional<std::size_t> end = NameStartingAt(bytes, start + 2);
  if (!end || !bytes.Contains(*end, 2)) return std::nullopt;
  return Header{start, start, *end, static_cast<std::uint16_t>(bytes.WordAt(start))};
}

// A code field names machine code: its own next address, or a routine in
// the file or outside it.
bool NamesCode(const ProgramFlow& flow, std::size_t codeField) {
  const auto target = flow.OffsetOf(static_cast<std::uint16_t>(flow.bytes.WordAt(codeField)));
  return !target || LooksLikeCode(flow, *target);
}

// The header's bytes are free for it: its link and code field are words
// or free, its name is free.
bool HeaderFits(const ProgramFlow& flow, const Header& header) {
  if (!WordPlace(flow, header.link) || !WordPlace(flow, header.codeField)) return false;
  for (std::size_t at = header.start; at < header.codeField; ++at) {
    if (at != header.link && at != header.link + 1 && !Free(flow, at)) return false;
  }
  return true;
}

bool StartsHeader(const std::vector<Header>& headers, std::size_t offset) {
  return std::any_of(headers.begin(), headers.end(), [offset](const Header& h) { return h.start == offset; });
}

// The headers of the machine-code words in the shape, and how many of their
// links name another of them. Of the names a code field may have, the one
// whose link names another header, or whose start another's link names, is
// taken, else the longest whose link is 0000h.
std::size_t LinkedHeaders(const ProgramFlow& flow, const EvidenceCandidates& candidates, Shape shape,
                          std::vector<Header>& headers) {
  std::vector<std::vector<Header>> options;
  std::vector<std::uint16_t> starts;
  std::vector<std::uint16_t> targets;
  for (const std::uint32_t field : candidates.codeFields) {
    if (!WordPlace(flow, field) || !LooksLikeCode(flow, field + 2)) continue;
    std::vector<Header> fitting = HeadersBefore(flow, field, shape);
    std::erase_if(fitting, [&flow](const Header& h) { return !HeaderFits(flow, h); });
    if (fitting.empty()) continue;
    for (const Header& h : fitting) {
      starts.push_back(flow.AddressAt(h.start));
      targets.push_back(h.linksTo);
    }
    options.push_back(std::move(fitting));
  }
  std::sort(starts.begin(), starts.end());
  std::sort(targets.begin(), targets.end());
  const auto linksToHeader = [&](const Header& h) {
    const auto target = flow.OffsetOf(h.linksTo);
    return target && *target < h.start && std::binary_search(starts.begin(), starts.end(), h.linksTo);
  };
  const auto linkedTo = [&](const Header& h) {
    return std::binary_search(targets.begin(), targets.end(), flow.AddressAt(h.start));
  };
  std::size_t links = 0;
  for (const std::vector<Header>& fitting : options) {
    const Header* best = nullptr;
    int bestScore = 0;
    for (const Header& h : fitting) {
      const int score = (linksToHeader(h) ? 2 : 0) + (linkedTo(h) ? 1 : 0);
      if (score > bestScore || (score == bestScore && score > 0)) {
        best = &h;
        bestScore = score;
      }
    }
    if (best == nullptr) {
      for (const Header& h : fitting) {
        if (h.linksTo == 0) best = &h;
      }
    }
    if (best == nullptr) continue;
    headers.push_back(*best);
    if (bestScore >= 2) ++links;
  }
  return links;
}

// The headers that words in the data name, whose links lead to those found:
// the dictionary's last words, named by the variable that holds the latest.
// A chain that reaches none found within so many links is none.
constexpr std::size_t kLongestUnknownChain = 64;

void AddNamedHeaders(const ProgramFlow& flow, Shape shape, std::vector<Header>& headers) {
  const ByteView bytes = flow.bytes;
  std::vector<std::uint16_t> known;
  for (const Header& h : headers) known.push_back(flow.AddressAt(h.start));
  std::sort(known.begin(), known.end());
  const auto isKnown = [&known](std::uint16_t address) {
    return std::binary_search(known.begin(), known.end(), address);
  };
  std::vector<Header> chain;
  for (std::size_t at = 0; at + 1 < bytes.Size() && headers.size() < kMostWords; ++at) {
    if (!Free(flow, at) || !Free(flow, at + 1)) continue;
    auto value = static_cast<std::uint16_t>(bytes.WordAt(at));
    chain.clear();
    bool reached = false;
    while (chain.size() < kLongestUnknownChain && !isKnown(value)) {
      const auto target = flow.OffsetOf(value);
      if (!target || (!chain.empty() && *target >= chain.back().start)) break;
      const std::optional<Header> header = HeaderAt(flow, *target, shape);
      if (!header || (at >= header->start && at < header->codeField + 2)) break;
      if (!HeaderFits(flow, *header) || !NamesCode(flow, header->codeField)) break;
      chain.push_back(*header);
      value = header->linksTo;
      reached = isKnown(value);
    }
    if (!reached) continue;
    for (const Header& h : chain) {
      headers.push_back(h);
      const std::uint16_t start = flow.AddressAt(h.start);
      known.insert(std::upper_bound(known.begin(), known.end(), start), start);
    }
  }
}

// Every header the links reach from those found, back to the first word.
void FollowLinks(const ProgramFlow& flow, Shape shape, std::vector<Header>& headers) {
  for (std::size_t i = 0; i < headers.size() && headers.size() < kMostWords; ++i) {
    const Header header = headers[i];
    if (header.linksTo == 0) continue;
    const auto target = flow.OffsetOf(header.linksTo);
    if (!target || *target >= header.start || StartsHeader(headers, *target)) continue;
    const std::optional<Header> before = HeaderAt(flow, *target, shape);
    if (!before || before->codeField >= header.start || !HeaderFits(flow, *before) ||
        !NamesCode(flow, before->codeField))
      continue;
    headers.push_back(*before);
  }
  std::sort(headers.begin(), headers.end(), [](const Header& a, const Header& b) { return a.start < b.start; });
}

void AddWord(const ProgramFlow& flow, std::size_t offset, bool code, Evidence& found) {
  if (!Free(flow, offset) || !Free(flow, offset + 1)) return;
  const auto value = static_cast<std::uint16_t>(flow.bytes.WordAt(offset));
  if (std::any_of(found.words.begin(), found.words.end(), [offset](const TableWord& w) { return w.offset == offset; }))
    return;
  found.words.push_back({static_cast<std::uint32_t>(offset), value, code});
}

// The words from offset to end that name a code field or a header: a body's list, the variable of the last header.
void AddNamingWords(const ProgramFlow& flow, const std::vector<std::uint16_t>& named, std::size_t offset,
                    std::size_t end, Evidence& found) {
  for (std::size_t n = 0; n < kLongestBody && offset + 2 <= end && WordPlace(flow, offset); ++n, offset += 2) {
    const auto value = static_cast<std::uint16_t>(flow.bytes.WordAt(offset));
    if (std::binary_search(named.begin(), named.end(), value)) AddWord(flow, offset, false, found);
  }
}

}  // namespace

void FindForthWords(const ProgramFlow& flow, const EvidenceCandidates& candidates, Evidence& found) {
  if (candidates.codeFields.size() < kFewestLinks) return;
  std::vector<Header> headers;
  Shape shape = Shape::LinkFirst;
  for (const Shape tried : {Shape::LinkFirst, Shape::NameFirst}) {
    std::vector<Header> linked;
    if (LinkedHeaders(flow, candidates, tried, linked) >= kFewestLinks) {
      headers = std::move(linked);
      shape = tried;
      break;
    }
  }
  if (headers.empty()) return;
  FollowLinks(flow, shape, headers);
  // The words behind the last one found are named from the data only; each
  // of them leads back to more, up to those found.
  for (std::size_t before = 0; before != headers.size();) {
    before = headers.size();
    AddNamedHeaders(flow, shape, headers);
    FollowLinks(flow, shape, headers);
  }
  // What the words of bodies may name: code fields and headers.
  std::vector<std::uint16_t> named;
  for (const Header& header : headers) {
    named.push_back(flow.AddressAt(header.codeField));
    named.push_back(flow.AddressAt(header.start));
  }
  std::sort(named.begin(), named.end());
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const Header& header = headers[i];
    if (header.linksTo != 0) AddWord(flow, header.link, false, found);
    AddWord(flow, header.codeField, true, found);
    found.labels.push_back(flow.AddressAt(header.start));
    found.labels.push_back(flow.AddressAt(header.codeField));
    // The name: the header's bytes that are no link.
    const std::size_t nameEnd = shape == Shape::NameFirst ? header.link : header.codeField;
    const std::size_t nameStart = shape == Shape::NameFirst ? header.start : header.link + 2;
    found.data.push_back({static_cast<std::uint32_t>(nameStart), static_cast<std::uint32_t>(nameEnd)});
    const std::size_t body = header.codeField + 2;
    const std::size_t end = i + 1 < headers.size() ? headers[i + 1].start : flow.bytes.Size();
    if (flow.bytes.WordAt(header.codeField) != flow.AddressAt(body)) AddNamingWords(flow, named, body, end, found);
  }
  // Behind the last word's code or body: the variable that names the last header, the start's list.
  const Header& last = headers.back();
  std::size_t behind = last.codeField + 2;
  while (behind < flow.bytes.Size() && !Free(flow, behind)) ++behind;
  AddNamingWords(flow, named, behind, flow.bytes.Size(), found);
}

}  // namespace quarnel

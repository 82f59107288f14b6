#include "z80/ac1_comments.h"

#include <algorithm>
#include <array>

namespace quarnel {
namespace {

struct Entry {
  std::uint16_t value;
  std::string_view text;
};

// Keep the values strictly ascending and below 100h; the asserts below refuse anything else.
constexpr Entry kPorts[] = {
    {0x00, ";CTC Kanal 0"},
    {0x01, ";CTC Kanal 1"},
    {0x02, ";CTC Kanal 2"},
    {0x03, ";CTC Kanal 3"},
    {0x04, ";PIO1 Daten A (Tastatur)"},
    {0x05, ";PIO1 Daten B (User)"},
    {0x06, ";PIO1 Steuerwort A (Tastatur)"},
    {0x07, ";PIO1 Steuerwort B (User)"},
    {0x08, ";PIO2 Daten A"},
    {0x09, ";PIO2 Daten B"},
    {0x0A, ";PIO2 Steuerwort A"},
    {0x0B, ";PIO2 Steuerwort B"},
    {0x14, ";ROM-Steuerbyte"},
    {0x15, ";RAM-Steuerbyte"},
    {0x1E, ";Systemspeicher ein/aus"},
    {0xE0, ";RAM-Disk-Bank 00"},
    {0xE1, ";RAM-Disk-Bank 01"},
    {0xE2, ";RAM-Disk-Bank 02"},
    {0xE3, ";RAM-Disk-Bank 03"},
    {0xE6, ";RAM-Disk Adresse LOW"},
    {0xE7, ";RAM-Disk Adresse HIGH"},
};

constexpr Entry kAddresses[] = {
    {0x0287, ";UP Tonausgabe"},
    {0x07EB, ";MS30"},
    {0x07EE, ";OUTHEX"},
    {0x07F1, ";OUTHL"},
    {0x07F4, ";INLINE"},
    {0x07F7, ";INHEX"},
    {0x07FA, ";TASTE"},
    {0x07FD, ";GETCO1"},
    {0x0AD8, ";Tabelle Peripherie"},
    {0x0B90, ";Zeitschleife 18ms"},
    {0x0EB4, ";UP Joystickabfrage"},
    {0x1800, ";Adresse Kursorposition"},
    {0x1802, ";Sprungtabelle RST 8"},
    {0x1805, ";Sprungtabelle RST 10"},
    {0x1808, ";Sprungtabelle RST 18"},
    {0x180B, ";Sprungtabelle RST 20"},
    {0x180E, ";Sprungtabelle RST 28"},
    {0x1811, ";Sprungtabelle RST 30"},
    {0x1814, ";Sprungtabelle RST 38"},
    {0x1817, ";Sprungtabelle NMI"},
    {0x1820, ";Kommandocode V.24"},
    {0x1821, ";E/A-Byte"},
    {0x1856, ";Stack"},
    {0x185B, ";Argument 1"},
    {0x185D, ";Argument 2"},
    {0x185F, ";Argument 3"},
};

// Of the addresses above, the ROM's routines outside its entry list.
constexpr std::array<std::uint16_t, 3> kRomRoutines = {0x0287, 0x0B90, 0x0EB4};

// Indexed by n of RST n * 8, so the order is fixed: RST 18h is entry 3, the one whose call is
// followed by text.
constexpr RestartComment kRestarts[] = {
    {"", false},                         // RST 00h
    {";Tastaturabfrage nach A", false},  // RST 08h
    {";Zeichen in A an Schirm", false},  // RST 10h
    {";Ausgabe Text:", true},            // RST 18h
    {"", false},                         // RST 20h
    {"", false},                         // RST 28h
    {"", false},                         // RST 30h
    {"", false},                         // RST 38h
};
static_assert(std::size(kRestarts) == 8);

// adjacent_find looks for a neighbour that is equal or smaller, so reaching the end proves
// strictly ascending values and rules out duplicates.
constexpr bool Ascending(const Entry* begin, const Entry* end) {
  return std::adjacent_find(begin, end, [](const Entry& a, const Entry& b) { return a.value >= b.value; }) == end;
}
// With the order proved, the last value bounds them all, which keeps byPort's index within its 256
// places.
static_assert(Ascending(std::begin(kPorts), std::end(kPorts)) && std::end(kPorts)[-1].value < 0x100);
// The first address is the smallest; one below 100h would be looked up as a port and never found
// here.
static_assert(Ascending(std::begin(kAddresses), std::end(kAddresses)) && kAddresses[0].value >= 0x100);

constexpr bool FitLongestComment(const Entry* begin, const Entry* end) {
  return std::all_of(begin, end, [](const Entry& entry) { return entry.text.size() <= kLongestAc1Comment; });
}
static_assert(FitLongestComment(std::begin(kPorts), std::end(kPorts)));
static_assert(FitLongestComment(std::begin(kAddresses), std::end(kAddresses)));
static_assert(std::all_of(std::begin(kRestarts), std::end(kRestarts),
                          [](const RestartComment& restart) { return restart.text.size() <= kLongestAc1Comment; }));

// The port comments by port number, so that a byte operand costs one lookup.
constexpr std::array<std::string_view, 256> kPortsByNumber = [] {
  std::array<std::string_view, 256> byPort{};
  // Ports without an entry keep an empty text, which the lookup takes as no comment.
  for (const Entry& entry : kPorts) byPort[entry.value] = entry.text;
  return byPort;
}();

// The address comments by address, in two steps so that the table stays
// small: the pages (high bytes) that hold an entry are numbered from 1, and
// each of those pages maps its low bytes to the entry's place in kAddresses
// plus one. A word on a page without entries is passed over at once.
constexpr std::size_t CountPages() {
  // Counts distinct high bytes: the table above has 02, 07, 0A, 0B, 0E and 18, so 6.
  std::array<bool, 256> used{};
  std::size_t count = 0;
  for (const Entry& entry : kAddresses) {
    if (!used[entry.value >> 8]) ++count;
    used[entry.value >> 8] = true;
  }
  return count;
}

struct AddressIndex {
  std::array<std::uint8_t, 256> pageNumber{};  // 0: no entry on the page
  // Row 0 stays unused so that page numbers from 1 index directly, hence the extra row.
  std::array<std::array<std::uint8_t, 256>, CountPages() + 1> entryOnPage{};
};
// The place plus one must fit in a byte, with 0 left over for no entry.
static_assert(std::size(kAddresses) < 256);

constexpr AddressIndex kAddressIndex = [] {
  AddressIndex index{};
  std::uint8_t pages = 0;
  for (std::size_t n = 0; n < std::size(kAddresses); ++n) {
    const std::uint16_t value = kAddresses[n].value;
    std::uint8_t& page = index.pageNumber[value >> 8];
    // A page gets its number at its first entry: 0287h opens page 1, 07EBh page 2, and 07EEh
    // reuses 2.
    if (page == 0) page = ++pages;
    index.entryOnPage[page][value & 0xFF] = static_cast<std::uint8_t>(n + 1);
  }
  return index;
}();

}  // namespace

// Constant-initialized, so lookups made during other files' static initialization already find the
// tables filled.
constexpr std::array<std::string_view, 256> ac1_comments_detail::kPortComments = kPortsByNumber;
constexpr std::array<std::uint8_t, 256> ac1_comments_detail::kAddressPages = kAddressIndex.pageNumber;

// Expects a page number from kAddressPages. For 1821h that is page 6 and low byte 21h, which holds
// 22, so the text is that of kAddresses[21], ";E/A-Byte".
Ac1Comment ac1_comments_detail::AddressCommentOnPage(std::uint8_t page, std::uint8_t low) {
  const std::uint8_t entry = kAddressIndex.entryOnPage[page][low];
  if (entry == 0) return {};
  return Ac1Comment{CommentKind::Address, kAddresses[entry - 1].text};
}

// An n above 7 gives an empty comment that announces no text, instead of reading past the table.
RestartComment RestartCommentFor(std::uint8_t n) { return n < std::size(kRestarts) ? kRestarts[n] : RestartComment{}; }

std::array<std::uint16_t, 3> Ac1RomRoutines() { return kRomRoutines; }

}  // namespace quarnel

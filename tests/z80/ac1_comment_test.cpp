// The port and address tables, and which instructions carry their comments.
#include <gtest/gtest.h>

#include "z80/ac1_comments.h"
#include "z80/reassembly_support.h"

namespace quarnel {
namespace {

// One value and the answer expected for it. The text holds the leading semicolon, because the
// lookup returns the comment ready to be put into a line.
struct LookupCase {
  std::uint16_t value;
  CommentKind kind;
  std::string_view text;
};

// Ports are looked up by the same function as addresses: a value below 100h is taken as a port.
// The table has gaps, for example from 0Ch to 13h and at E4h and E5h; the test of values outside
// the tables probes some of them.
TEST(LookupAc1Comment, EveryPortOfTheTable) {
  const LookupCase cases[] = {
      {0x00, CommentKind::Port, ";CTC Kanal 0"},
      {0x01, CommentKind::Port, ";CTC Kanal 1"},
      {0x02, CommentKind::Port, ";CTC Kanal 2"},
      {0x03, CommentKind::Port, ";CTC Kanal 3"},
      {0x04, CommentKind::Port, ";PIO1 Daten A (Tastatur)"},
      {0x05, CommentKind::Port, ";PIO1 Daten B (User)"},
      {0x06, CommentKind::Port, ";PIO1 Steuerwort A (Tastatur)"},
      {0x07, CommentKind::Port, ";PIO1 Steuerwort B (User)"},
      {0x08, CommentKind::Port, ";PIO2 Daten A"},
      {0x09, CommentKind::Port, ";PIO2 Daten B"},
      {0x0A, CommentKind::Port, ";PIO2 Steuerwort A"},
      {0x0B, CommentKind::Port, ";PIO2 Steuerwort B"},
      {0x14, CommentKind::Port, ";ROM-Steuerbyte"},
      {0x15, CommentKind::Port, ";RAM-Steuerbyte"},
      {0x1E, CommentKind::Port, ";Systemspeicher ein/aus"},
      {0xE0, CommentKind::Port, ";RAM-Disk-Bank 00"},
      {0xE1, CommentKind::Port, ";RAM-Disk-Bank 01"},
      {0xE2, CommentKind::Port, ";RAM-Disk-Bank 02"},
      {0xE3, CommentKind::Port, ";RAM-Disk-Bank 03"},
      {0xE6, CommentKind::Port, ";RAM-Disk Adresse LOW"},
      {0xE7, CommentKind::Port, ";RAM-Disk Adresse HIGH"},
  };
  for (const LookupCase& c : cases) {
    const Ac1Comment found = LookupAc1Comment(c.value);
    // std::hex makes a failure name the value as the table writes it, E6 rather than 230.
    EXPECT_EQ(found.kind, c.kind) << std::hex << c.value;
    EXPECT_EQ(found.text, c.text) << std::hex << c.value;
  }
}

// From 100h on a value is taken as an address and must match a row exactly: 0287h is found, while
// its neighbours 0286h and 0288h find nothing.
TEST(LookupAc1Comment, EveryAddressOfTheTable) {
  const LookupCase cases[] = {
      {0x0287, CommentKind::Address, ";UP Tonausgabe"},
      {0x07EB, CommentKind::Address, ";MS30"},
      {0x07EE, CommentKind::Address, ";OUTHEX"},
      {0x07F1, CommentKind::Address, ";OUTHL"},
      {0x07F4, CommentKind::Address, ";INLINE"},
      {0x07F7, CommentKind::Address, ";INHEX"},
      {0x07FA, CommentKind::Address, ";TASTE"},
      {0x07FD, CommentKind::Address, ";GETCO1"},
      {0x0AD8, CommentKind::Address, ";Tabelle Peripherie"},
      {0x0B90, CommentKind::Address, ";Zeitschleife 18ms"},
      {0x0EB4, CommentKind::Address, ";UP Joystickabfrage"},
      {0x1800, CommentKind::Address, ";Adresse Kursorposition"},
      {0x1802, CommentKind::Address, ";Sprungtabelle RST 8"},
      {0x1805, CommentKind::Address, ";Sprungtabelle RST 10"},
      {0x1808, CommentKind::Address, ";Sprungtabelle RST 18"},
      {0x180B, CommentKind::Address, ";Sprungtabelle RST 20"},
      {0x180E, CommentKind::Address, ";Sprungtabelle RST 28"},
      {0x1811, CommentKind::Address, ";Sprungtabelle RST 30"},
      {0x1814, CommentKind::Address, ";Sprungtabelle RST 38"},
      {0x1817, CommentKind::Address, ";Sprungtabelle NMI"},
      {0x1820, CommentKind::Address, ";Kommandocode V.24"},
      {0x1821, CommentKind::Address, ";E/A-Byte"},
      {0x1856, CommentKind::Address, ";Stack"},
      {0x185B, CommentKind::Address, ";Argument 1"},
      {0x185D, CommentKind::Address, ";Argument 2"},
      {0x185F, CommentKind::Address, ";Argument 3"},
  };
  for (const LookupCase& c : cases) {
    const Ac1Comment found = LookupAc1Comment(c.value);
    EXPECT_EQ(found.kind, c.kind) << std::hex << c.value;
    EXPECT_EQ(found.text, c.text) << std::hex << c.value;
  }
}

// Most of these values stand right beside a row or in a gap: 0Ch follows 0Bh, 1Fh follows 1Eh, E4h
// and E5h lie between E3h and E6h. FFh and 0100h are the two sides of the border between ports and
// addresses. E003h has no row here; the comment it gets in a Paket-X call line belongs to that
// frame.
TEST(LookupAc1Comment, ValuesOutsideTheTablesFindNothing) {
  for (const std::uint16_t value : std::initializer_list<std::uint16_t>{
           0x0C, 0x10, 0x1F, 0xE4, 0xE5, 0xE8, 0xFF, 0x0100, 0x0286, 0x0288, 0x1801, 0x1857, 0x1860, 0xE003, 0xFFFF}) {
    const Ac1Comment found = LookupAc1Comment(value);
    EXPECT_EQ(found.kind, CommentKind::None) << std::hex << value;
    EXPECT_EQ(found.text, "") << std::hex << value;
  }
  // A word below 100h is searched among the ports.
  EXPECT_EQ(LookupAc1Comment(0x0004).kind, CommentKind::Port);
}

}  // namespace

namespace testing {
namespace {

// Covers the instruction forms whose word operand is looked up: loads of a word, loads from and to
// memory, jumps and calls with and without a condition, and the ED loads. The operand stands low
// byte first, so 21 00 18 gives 1800h. The comment begins at column 20 of the instruction text,
// and the number in each case is the instruction's length in bytes.
TEST(Ac1Comments, EveryAddressRowCarriesTheAddressComment) {
  const DecodeCase cases[] = {
      {{0x21, 0x00, 0x18}, "LD HL,1800h         ;Adresse Kursorposition", 3},
      {{0x22, 0x21, 0x18}, "LD (1821h),HL       ;E/A-Byte", 3},
      {{0x32, 0x20, 0x18}, "LD (1820h),A        ;Kommandocode V.24", 3},
      {{0x2A, 0x5B, 0x18}, "LD HL,(185Bh)       ;Argument 1", 3},
      {{0x3A, 0x5D, 0x18}, "LD A,(185Dh)        ;Argument 2", 3},
      {{0xCA, 0x02, 0x18}, "JP Z,1802h          ;Sprungtabelle RST 8", 3},
      {{0xC3, 0x90, 0x0B}, "JP  0B90h           ;Zeitschleife 18ms", 3},
      {{0xDC, 0xEE, 0x07}, "CALL C,07EEh        ;OUTHEX", 3},
      {{0xCD, 0xEE, 0x07}, "CALL 07EEh          ;OUTHEX", 3},
      {{0xED, 0x43, 0x5F, 0x18}, "LD (185Fh),BC       ;Argument 3", 4},
      {{0xED, 0x7B, 0x56, 0x18}, "LD SP,(1856h)       ;Stack", 4},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// The same byte 04h is a port in OUT (04h),A and gets its comment. In IN A,(04h) it is a port too
// but stays bare, and in LD A,04h, CP 04h and LD (IX+4),04h it is a plain number or a
// displacement. OUT (0Ch),A shows that an OUT to a port without a row has no comment either.
TEST(Ac1Comments, PortCommentOnlyOnOut) {
  const DecodeCase cases[] = {
      {{0xD3, 0x04}, "OUT (04h),A         ;PIO1 Daten A (Tastatur)", 2},
      {{0xD3, 0x00}, "OUT (00h),A         ;CTC Kanal 0", 2},
      {{0xD3, 0x1E}, "OUT (1Eh),A         ;Systemspeicher ein/aus", 2},
      {{0xD3, 0xE2}, "OUT (E2h),A         ;RAM-Disk-Bank 02", 2},
      {{0xD3, 0xE7}, "OUT (E7h),A         ;RAM-Disk Adresse HIGH", 2},
      {{0xD3, 0x0C}, "OUT (0Ch),A", 2},
      {{0xDB, 0x04}, "IN A,(04h)", 2},
      {{0x3E, 0x04}, "LD A,04h", 2},
      {{0xFE, 0x04}, "CP 04h", 2},
      {{0xDD, 0x36, 0x04, 0x04}, "LD (IX+4),04h", 4},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// The lookup alone would answer 0004h with the port comment for 04h, so the decoder must not pass
// that answer on for a word operand such as the one in LD HL,0004h. The DD and FD forms stay bare
// even for addresses with a row: LD HL,1800h is commented, LD IX,1800h is not.
TEST(Ac1Comments, NoCommentForWordsBelow100hOrOutsideTheTableOrOnIndexForms) {
  const DecodeCase cases[] = {
      {{0x21, 0x04, 0x00}, "LD HL,0004h", 3},         {{0xCD, 0x04, 0x00}, "CALL 0004h", 3},
      {{0xCD, 0x00, 0x20}, "CALL 2000h", 3},          {{0xC3, 0x00, 0x01}, "JP  0100h", 3},
      {{0xDD, 0x21, 0x00, 0x18}, "LD IX,1800h", 4},   {{0xFD, 0x22, 0x56, 0x18}, "LD (1856h),IY", 4},
      {{0xDD, 0x2A, 0x00, 0x18}, "LD IX,(1800h)", 4},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// The comments are shown as they stand: their digits stay plain in the AC1 mode.
TEST(Ac1Comments, CommentsAreNotConverted) {
  // The octal escape 330 is the byte D8h, the slashed zero. It replaces each 0 in the address, the
  // byte column and the operand, while the 00 in "RAM-Disk-Bank 00" keeps its plain digits. An
  // octal escape ends after three digits, so the 7 or 2 that follows one is a character of its
  // own.
  EXPECT_EQ(BodyOf({0xD3, 0xE0, 0xCD, 0xEE, 0x07}, {.address = 0x2000, .umlauts = UmlautMode::Ac1Umlauts}),
            (std::vector<std::string>{
                "2\330\330\330h  D3 E\330        OUT (E\330h),A         ;RAM-Disk-Bank 00",
                "2\330\3302h  CD EE \3307     CALL \3307EEh          ;OUTHEX",
            }));
}

}  // namespace
}  // namespace testing
}  // namespace quarnel

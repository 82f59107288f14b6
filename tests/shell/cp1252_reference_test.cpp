// Windows-1252 against the C library's own codec (iconv), all 256 bytes, and
// the fast UTF-8 conversion against the plainest one, a byte at a time, on
// texts that end where their allocation ends: a read or a write one byte too
// far leaves the allocation, which the sanitizer build reports.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shell/cp1252.h"

namespace quarnel {
namespace {

// The five bytes Windows-1252 leaves undefined; the program keeps them as the
// C1 control characters of the same value, as Windows does.
constexpr unsigned char kUndefined[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool IsUndefined(unsigned b) {
  return std::find(std::begin(kUndefined), std::end(kUndefined), b) != std::end(kUndefined);
}

// The UTF-8 of one byte as iconv converts it; empty where iconv has none.
std::string IconvUtf8(unsigned char byte) {
  const iconv_t codec = iconv_open("UTF-8", "WINDOWS-1252");
  if (codec == reinterpret_cast<iconv_t>(-1)) return "(no codec)";
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inAt = in;
  char* outAt = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t converted = iconv(codec, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(codec);
  if (converted == static_cast<std::size_t>(-1)) return "";
  return std::string(out, static_cast<std::size_t>(outAt - out));
}

// The UTF-8 of a C1 control character.
std::string C1Utf8(unsigned char byte) { return {static_cast<char>(0xC2), static_cast<char>(byte)}; }

// The code point of a UTF-8 form of at most three bytes.
char32_t CodePointOf(const std::string& utf8) {
  const auto at = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  if (utf8.size() == 1) return at(0);
  if (utf8.size() == 2) return (at(0) & 0x1F) << 6 | (at(1) & 0x3F);
  return (at(0) & 0x0F) << 12 | (at(1) & 0x3F) << 6 | (at(2) & 0x3F);
}

// The reference: each byte's form, from iconv, built once.
const std::array<std::string, 256>& ReferenceForms() {
  static const std::array<std::string, 256> forms = [] {
    std::array<std::string, 256> made;
    for (unsigned b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      made[b] = IsUndefined(b) ? C1Utf8(byte) : IconvUtf8(byte);
    }
    return made;
  }();
  return forms;
}

std::string ReferenceUtf8(std::string_view bytes) {
  std::string utf8;
  for (const char c : bytes) utf8 += ReferenceForms()[static_cast<unsigned char>(c)];
  return utf8;
}

// A text in an allocation of exactly its size, and room of exactly three
// bytes per byte for its conversion.
std::string ConvertedInExactRoom(std::string_view bytes) {
  const std::unique_ptr<char[]> text(new char[bytes.size()]);
  if (!bytes.empty()) std::memcpy(text.get(), bytes.data(), bytes.size());
  const std::unique_ptr<char[]> room(new char[3 * bytes.size()]);
  const char* const end = WriteCp1252AsUtf8(room.get(), std::string_view(text.get(), bytes.size()));
  return std::string(static_cast<const char*>(room.get()), end);
}

TEST(Cp1252Reference, EveryByteAsTheCodecHasIt) {
  for (unsigned b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string iconvForm = IconvUtf8(byte);
    if (IsUndefined(b)) {
      EXPECT_EQ(iconvForm, "") << "iconv now defines " << b;
    } else {
      ASSERT_FALSE(iconvForm.empty()) << b;
    }
    const std::string& expected = ReferenceForms()[b];
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Cp1252ToUtf8(one), expected) << b;
    EXPECT_EQ(Cp1252CodePoint(byte), CodePointOf(expected)) << b;
    // And back: each character to its own byte.
    EXPECT_EQ(Utf8ToCp1252(expected), one) << b;
    EXPECT_EQ(Cp1252ByteFor(CodePointOf(expected)), static_cast<char>(byte)) << b;
  }
}

// Characters that Windows-1252 lacks, and bytes that are no UTF-8, become "?".
TEST(Cp1252Reference, CharactersWithoutAByteBecomeQuestionMarks) {
  const std::string lacking[] = {
      "\305\201",          // Ł U+0141
      "\342\202\255",      // U+20AD, next to €
      "\342\200\235\314",  // ” and a cut-off form
      "\300\200",          // an overlong form of NUL
      "\355\240\200",      // a surrogate
      "\360\237\230\200",  // U+1F600
      "\302\200",          // U+0080, whose byte 80h is the euro sign
  };
  // The C1 controls but the five kept at their bytes have none: U+0080 and U+009F are not 80h and 9Fh.
  for (const char32_t code : {0x0141, 0x20AD, 0x0100, 0x2000, 0x1F600, 0x0080, 0x009F, 0x0082}) {
    EXPECT_EQ(Cp1252ByteFor(code), std::nullopt) << std::hex << static_cast<unsigned>(code);
  }
  EXPECT_EQ(Utf8ToCp1252(lacking[0]), "?");
  EXPECT_EQ(Utf8ToCp1252(lacking[1]), "?");
  EXPECT_EQ(Utf8ToCp1252(lacking[2]), "\224?");
  EXPECT_EQ(Utf8ToCp1252(lacking[3]), "??");
  EXPECT_EQ(Utf8ToCp1252(lacking[4]), "???");
  EXPECT_EQ(Utf8ToCp1252(lacking[5]), "?");
  EXPECT_EQ(Utf8ToCp1252(lacking[6]), "?");
}

// The well-formed byte sequences as the Unicode standard tables them
// (Table 3-7): the length of the one a text starts with, 0 for none.
std::size_t WellFormedLength(const unsigned char* b, std::size_t size) {
  struct Row {
    unsigned char first[2];
    unsigned char second[2];
    std::size_t length;
  };
  constexpr Row kRows[] = {
      {{0x00, 0x7F}, {0x00, 0xFF}, 1}, {{0xC2, 0xDF}, {0x80, 0xBF}, 2}, {{0xE0, 0xE0}, {0xA0, 0xBF}, 3},
      {{0xE1, 0xEC}, {0x80, 0xBF}, 3}, {{0xED, 0xED}, {0x80, 0x9F}, 3}, {{0xEE, 0xEF}, {0x80, 0xBF}, 3},
      {{0xF0, 0xF0}, {0x90, 0xBF}, 4}, {{0xF1, 0xF3}, {0x80, 0xBF}, 4}, {{0xF4, 0xF4}, {0x80, 0x8F}, 4},
  };
  if (size == 0) return 0;
  for (const Row& row : kRows) {
    if (b[0] < row.first[0] || b[0] > row.first[1]) continue;
    if (row.length == 1) return 1;
    if (size < row.length || b[1] < row.second[0] || b[1] > row.second[1]) return 0;
    for (std::size_t i = 2; i < row.length; ++i) {
      if (b[i] < 0x80 || b[i] > 0xBF) return 0;
    }
    return row.length;
  }
  return 0;
}

// Every pair of first bytes, with the bytes after them at the edges of the
// continuation range, in texts of every length that holds them.
TEST(Cp1252Reference, Utf8ReadingAsTheUnicodeTableHasIt) {
  const unsigned char edges[] = {0x7F, 0x80, 0xBF, 0xC0};
  for (unsigned first = 0; first < 256; ++first) {
    for (unsigned second = 0; second < 256; ++second) {
      for (const unsigned char third : edges) {
        for (const unsigned char fourth : edges) {
          const unsigned char bytes[4] = {static_cast<unsigned char>(first), static_cast<unsigned char>(second), third,
                                          fourth};
          for (std::size_t size = 1; size <= 4; ++size) {
            const std::unique_ptr<char[]> text(new char[size]);
            std::memcpy(text.get(), bytes, size);
            const std::string_view view(text.get(), size);
            const std::size_t expected = WellFormedLength(bytes, size);
            ASSERT_EQ(Utf8SequenceLength(view), expected) << first << " " << second << " " << int{third} << " " << size;
            if (size == expected) {
              ASSERT_TRUE(IsValidUtf8(view));
            }
          }
        }
      }
    }
  }
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_FALSE(IsValidUtf8("ab\360\201\200\200"));  // U+1000 in four bytes
  EXPECT_EQ(Utf8ToCp1252("\360\201\200\200"), "????");
  EXPECT_EQ(FileNameAsUtf8("M\303\244rz"), "M\303\244rz");  // UTF-8 stays
  EXPECT_EQ(FileNameAsUtf8("M\344rz"), "M\303\244rz");      // else it is read as Windows-1252
}

// Every length up to four blocks and a bit, each width of form at every
// place, alone, twice in a row and at both ends, each text at the end of its
// allocation.
TEST(Cp1252Reference, EveryLengthAndPlaceAtTheEndOfTheAllocation) {
  const char wides[] = {'\330', '\200', '\201', '\177', '\000'};
  for (std::size_t length = 0; length <= 70; ++length) {
    const std::string ascii(length, 'a');
    ASSERT_EQ(ConvertedInExactRoom(ascii), ascii) << length;
    for (const char wide : wides) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string bytes = ascii;
        bytes[at] = wide;
        ASSERT_EQ(ConvertedInExactRoom(bytes), ReferenceUtf8(bytes)) << length << " " << at;
        if (at + 1 < length) bytes[at + 1] = wide;
        bytes.back() = wide;
        ASSERT_EQ(ConvertedInExactRoom(bytes), ReferenceUtf8(bytes)) << length << " " << at << " twice";
      }
    }
  }
}

// Every byte value at every place of texts of mixed bytes, whose lengths
// reach the blocks and the last bytes alike.
TEST(Cp1252Reference, RandomTextsOfEveryLength) {
  std::mt19937 random(1252);
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int round = 0; round < 40; ++round) {
      std::string bytes(length, '\0');
      // Mostly ASCII now and then, mostly high bytes otherwise.
      const unsigned highShare = round % 4;
      for (char& c : bytes) {
        const auto value = static_cast<unsigned>(random());
        c = static_cast<char>(value % 4 < highShare ? 0x80 | (value >> 8) : (value >> 8) & 0x7F);
      }
      ASSERT_EQ(ConvertedInExactRoom(bytes), ReferenceUtf8(bytes)) << length << " " << round;
    }
  }
  // All 256 bytes in a row, at every distance from the allocation's end.
  std::string all;
  for (unsigned b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (std::size_t tail = 0; tail <= 40; ++tail) {
    const std::string bytes = all + std::string(tail, 'z');
    ASSERT_EQ(ConvertedInExactRoom(bytes), ReferenceUtf8(bytes)) << tail;
    ASSERT_EQ(ConvertedInExactRoom(bytes.substr(tail)), ReferenceUtf8(bytes.substr(tail))) << tail;
  }
}

// Appending converts the same, behind what is there.
TEST(Cp1252Reference, AppendingAgreesWithTheReference) {
  std::string all;
  for (unsigned b = 0; b < 256; ++b) all.push_back(static_cast<char>(255 - b));
  for (std::size_t length = 0; length <= all.size(); length += 7) {
    std::string out = "Zeile ";
    AppendCp1252AsUtf8(out, std::string_view(all).substr(0, length));
    EXPECT_EQ(out, "Zeile " + ReferenceUtf8(std::string_view(all).substr(0, length))) << length;
  }
}

}  // namespace
}  // namespace quarnel

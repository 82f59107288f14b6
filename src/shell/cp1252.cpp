#include "shell/cp1252.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace quarnel {
namespace {

// 80h to 9Fh; the rest of Windows-1252 is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// The UTF-8 form of every byte, at most three bytes long, built once.
struct Utf8Forms {
  Utf8Forms() {
    for (unsigned b = 0; b < 256; ++b) {
      const char32_t code = b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : b;
      Form& form = forms[b];
      if (code < 0x80) {
        form.bytes[form.length++] = static_cast<char>(code);
      } else if (code < 0x800) {
        form.bytes[form.length++] = static_cast<char>(0xC0 | (code >> 6));
        form.bytes[form.length++] = static_cast<char>(0x80 | (code & 0x3F));
      } else {
        form.bytes[form.length++] = static_cast<char>(0xE0 | (code >> 12));
        form.bytes[form.length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        form.bytes[form.length++] = static_cast<char>(0x80 | (code & 0x3F));
      }
    }
  }
  struct Form {
    char bytes[3] = {};
    unsigned char length = 0;
  };
  Form forms[256];
};

// The form and its length in one store of four bytes, where the room holds
// a byte more than the form: what lands behind the form is written again.
static_assert(sizeof(Utf8Forms::Form) == 4);
void WriteWholeForm(char*& write, const Utf8Forms::Form& form) {
  std::memcpy(write, &form, sizeof form);
  write += form.length;
}

const Utf8Forms& Forms() {
  static const Utf8Forms forms;
  return forms;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Copies the next N bytes when there are N more and none of them has bit 7 set.
template <std::size_t N>
bool CopiedAscii(const char*& read, const char* end, char*& write) {
  if (end - read < static_cast<std::ptrdiff_t>(N)) return false;
  std::uint64_t run = 0;
  std::memcpy(&run, read, N);
  if ((run & kHighBits) != 0) return false;
  std::memcpy(write, read, N);
  read += N;
  write += N;
  return true;
}

// The eight bytes from `at` as one word, their bit 7s kept.
std::uint64_t HighBitsAt(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, 8);
  return word & kHighBits;
}

// How many of the eight bytes read into `high` (their bit 7s) come before the first with bit 7: eight when none has it.
int AsciiBefore(std::uint64_t high) {
  const int bits = std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
  return bits / 8;
}

// Copies eight bytes at a time while eight are left, up to the first byte with bit 7 set: the end of a text.
void CopyAsciiRuns(const char*& read, const char* end, char*& write) {
  while (end - read >= 8) {
    const std::uint64_t high = HighBitsAt(read);
    // The room for three bytes per byte holds eight whatever follows.
    std::memcpy(write, read, 8);
    const int ascii = AsciiBefore(high);
    read += ascii;
    write += ascii;
    if (ascii != 8) return;
  }
}

constexpr std::ptrdiff_t kBlockBytes = 16;

// The bit 7s of the eight bytes read into `high`, as the low eight bits of
// a number, the first byte's as bit 0.
unsigned HighByteMask(std::uint64_t high) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<unsigned>(((high >> 7) * 0x0102040810204080u) >> 56);
  } else {
    return static_cast<unsigned>(((high >> 7) * 0x8040201008040201u) >> 56);
  }
}

// Converts sixteen bytes at a time while a block and one more are left.
// A block is copied whole, and each of its high bytes then written as its
// form, with the rest of the block copied again behind it: one pass over
// the block's high bytes, however many, where a search for the next one
// would be guessed wrong at nearly each (the listing's every zero, which
// the AC1 shows as D8h, is one). The room for three bytes per byte holds
// what is written behind the text. `blocksEnd`, worked out once, is where
// fewer than two blocks are left, so that every copy reads inside the text.
void ConvertBlocks(const char*& read, const char* blocksEnd, char*& write, const Utf8Forms& forms) {
  while (read < blocksEnd) {
    const std::uint64_t high[2] = {HighBitsAt(read), HighBitsAt(read + 8)};
    std::memcpy(write, read, kBlockBytes);
    if ((high[0] | high[1]) == 0) {
      read += kBlockBytes;
      write += kBlockBytes;
      continue;
    }
    unsigned mask = HighByteMask(high[0]) | HighByteMask(high[1]) << 8;
    std::size_t done = 0;  // bytes of the block written
    while (mask != 0) {
      const auto at = static_cast<std::size_t>(std::countr_zero(mask));
      write += at - done;
      WriteWholeForm(write, forms.forms[static_cast<unsigned char>(read[at])]);
      done = at + 1;
      std::memcpy(write, read + done, kBlockBytes);
      mask &= mask - 1;
    }
    write += kBlockBytes - static_cast<std::ptrdiff_t>(done);
    read += kBlockBytes;
  }
}

// The length of the UTF-8 sequence at the front of `text` and its code point; 0 when it is not one.
std::size_t DecodeOne(std::string_view text, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = DecodeOne(text, code);
    bytes.push_back(length == 0 ? '?' : Cp1252ByteFor(code).value_or('?'));
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return bytes;
}

char32_t Cp1252CodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<char> Cp1252ByteFor(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (unsigned i = 0; i < 32; ++i) {
    if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

char* WriteCp1252AsUtf8(char* write, std::string_view bytes) {
  const Utf8Forms& forms = Forms();
  const char* read = bytes.data();
  const char* const end = read + bytes.size();
  ConvertBlocks(read, end - read >= 2 * kBlockBytes ? end - (2 * kBlockBytes - 1) : read, write, forms);
  while (read != end) {
    // The last few bytes: ASCII in runs of eight, four and two.
    CopyAsciiRuns(read, end, write);
    CopiedAscii<4>(read, end, write);
    CopiedAscii<2>(read, end, write);
    if (read == end) break;
    const Utf8Forms::Form& form = forms.forms[static_cast<unsigned char>(*read++)];
    if (read != end) {
      WriteWholeForm(write, form);
    } else {
      // The last byte: its room of three bytes ends with the form.
      std::memcpy(write, form.bytes, sizeof form.bytes);
      write += form.length;
    }
  }
  return write;
}

void AppendCp1252AsUtf8(std::string& out, std::string_view bytes) {
  const std::size_t begin = out.size();
  out.resize(begin + bytes.size() * 3);
  const char* const written = WriteCp1252AsUtf8(out.data() + begin, bytes);
  out.resize(static_cast<std::size_t>(written - out.data()));
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  AppendCp1252AsUtf8(out, bytes);
  return out;
}

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  char32_t code = 0;
  return DecodeOne(text, code);
}

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::string FileNameAsUtf8(std::string_view name) { return IsValidUtf8(name) ? std::string(name) : Cp1252ToUtf8(name); }

}  // namespace quarnel

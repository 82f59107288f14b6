// Building test files byte by byte.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/byte_view.h"

namespace quarnel::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes B(std::initializer_list<int> bytes) {
  Bytes out;
  for (const int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Fill(std::size_t count, int byte) { return Bytes(count, static_cast<std::uint8_t>(byte)); }

// Puts the bytes into `into` at offset, growing it with `filler` as needed.
inline void Put(Bytes& into, std::size_t offset, const Bytes& bytes, int filler = 0x41) {
  if (into.size() < offset + bytes.size()) into.resize(offset + bytes.size(), static_cast<std::uint8_t>(filler));
  for (std::size_t i = 0; i < bytes.size(); ++i) into[offset + i] = bytes[i];
}

inline ByteView View(const Bytes& bytes) { return ByteView(bytes.data(), bytes.size()); }

// A 32-byte z80 header: AADR, EADR, SADR, CREA, PTYP, D3h D3h D3h, NAME.
inline Bytes Z80Header(std::uint16_t aadr, std::uint16_t eadr, std::uint16_t sadr, const Bytes& crea, int ptyp,
                       const std::string& name) {
  Bytes header = B({aadr & 0xFF, aadr >> 8, eadr & 0xFF, eadr >> 8, sadr & 0xFF, sadr >> 8});
  Bytes creator = crea;
  creator.resize(6, 0x00);
  header = Cat({header, creator, B({ptyp, 0xD3, 0xD3, 0xD3})});
  Bytes nameBytes = Text(name);
  nameBytes.resize(16, 0x00);
  return Cat({header, nameBytes});
}

// A BASIC program of the given lines (number and text bytes), linked for
// loading at `base` (60F7h), ended by a zero link and a zero byte.
struct BasicLine {
  std::uint16_t number;
  Bytes text;
};
inline Bytes BasicProgramBytes(const std::vector<BasicLine>& lines, std::uint32_t base = 0x60F7) {
  Bytes out;
  for (const BasicLine& line : lines) {
    const std::uint32_t next = base + static_cast<std::uint32_t>(out.size() + 4 + line.text.size() + 1);
    out =
        Cat({out, B({static_cast<int>(next & 0xFF), static_cast<int>(next >> 8), line.number & 0xFF, line.number >> 8}),
             line.text, B({0x00})});
  }
  return Cat({out, B({0x00, 0x00, 0x00})});
}

}  // namespace quarnel::testing

#include "views/crc16.h"

#include <array>

namespace quarnel {
namespace {

// Tables[k][v] is the CRC, from a zero register, of the byte v followed by k
// zero bytes. The register's two bytes fold into the next two message bytes,
// so eight bytes take eight independent lookups instead of a chain of eight.
using Tables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned crc = byte << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
    tables[0][byte] = static_cast<std::uint16_t>(crc);
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      const unsigned previous = tables[k - 1][byte];
      tables[k][byte] = static_cast<std::uint16_t>((previous << 8) ^ tables[0][previous >> 8]);
    }
  }
  return tables;
}

constexpr Tables kTables = MakeTables();

}  // namespace

std::uint16_t Crc16Sdlc(const std::uint8_t* bytes, std::size_t count) {
  unsigned crc = 0xFFFF;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const std::uint8_t* b = bytes + i;
    crc = kTables[7][b[0] ^ (crc >> 8)] ^ kTables[6][b[1] ^ (crc & 0xFF)] ^ kTables[5][b[2]] ^ kTables[4][b[3]] ^
          kTables[3][b[4]] ^ kTables[2][b[5]] ^ kTables[1][b[6]] ^ kTables[0][b[7]];
  }
  for (; i < count; ++i) crc = ((crc << 8) ^ kTables[0][((crc >> 8) ^ bytes[i]) & 0xFF]) & 0xFFFF;
  return static_cast<std::uint16_t>(crc);
}

}  // namespace quarnel

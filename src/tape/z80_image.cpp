#include "tape/z80_image.h"

#include <algorithm>
#include <cstring>

namespace quarnel::tape {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kNameOffset = 16;
constexpr std::size_t kNameLength = 16;

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t word) {
  bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
}

}  // namespace

std::vector<std::uint8_t> Z80Image(const TapeFile& file) {
  const std::vector<std::uint8_t> data = file.Image();
  std::vector<std::uint8_t> bytes(kHeaderSize + data.size(), 0);
  PutWord(bytes, 0, file.load);
  PutWord(bytes, 2, file.end);
  // Only the standard format names a start address; 0000h stands for none.
  PutWord(bytes, 4, file.run.value_or(0));
  std::memcpy(bytes.data() + 6, kZ80Creator, 6);
  bytes[12] = static_cast<std::uint8_t>(file.type);
  bytes[13] = bytes[14] = bytes[15] = 0xD3;
  const std::size_t nameLength = std::min(file.name.size(), kNameLength);
  std::memcpy(bytes.data() + kNameOffset, file.name.data(), nameLength);
  std::copy(data.begin(), data.end(), bytes.begin() + kHeaderSize);
  return bytes;
}

std::string Z80FileName(const TapeFile& file) {
  std::string name;
  for (const char c : file.name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       byte == '-' || byte == '_';
    name.push_back(plain ? c : '_');
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (name.empty()) name = "DATEI";
  return name + ".z80";
}

}  // namespace quarnel::tape

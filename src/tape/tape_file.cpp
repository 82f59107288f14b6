/*
 * Puts a tape file's blocks together as one memory image, counts the bad ones and words formats
 * and times.
 */
#include "tape/tape_file.h"

#include <algorithm>
#include <cmath>

namespace quarnel::tape {

// Missing Turbo blocks count too, as the scanner marks them bad.
int TapeFile::BadBlockCount() const {
  return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [](const TapeBlock& b) { return b.bad; }));
}

std::vector<std::uint8_t> TapeFile::Image() const {
  if (end < load) return {};
  // The end is inclusive: 1000h to 10FFh makes 100h bytes.
  std::vector<std::uint8_t> image(std::size_t{end} - load + 1, 0);
  for (const TapeBlock& block : blocks) {
    if (block.address < load) continue;
    const std::size_t from = block.address - load;
    if (from >= image.size()) continue;
    // A block running past the end is cut: at offset 256 of 300 bytes, 44 at most are copied.
    const std::size_t count = std::min(block.bytes.size(), image.size() - from);
    std::copy_n(block.bytes.begin(), count, image.begin() + static_cast<std::ptrdiff_t>(from));
  }
  return image;
}

const char* FormatName(TapeFormat format) {
  switch (format) {
    case TapeFormat::Ac1Standard: return "AC1";
    case TapeFormat::BasicCsave: return "BASIC";
    case TapeFormat::Turbo: return "Turbo";
  }
  return "";
}

std::string FormatTapeTime(double seconds) {
  // Rounded down: 192.9 gives 3:12, a negative time 0:00.
  const auto whole = static_cast<long>(std::floor(std::max(seconds, 0.0)));
  const long minutes = whole / 60;
  const long rest = whole % 60;
  return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace quarnel::tape

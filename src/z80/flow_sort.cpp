#include "z80/flow_sort.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace quarnel {
namespace {

using ByteCounts = std::array<std::uint32_t, 256>;

// One stable pass of a sort by the byte that byteOf picks from an element,
// whose counts by byte value are made; from and to hold size elements.
template <typename Element, typename ByteOf>
void SortByByte(const Element* from, Element* to, std::size_t size, ByteCounts& counts, ByteOf byteOf) {
  std::uint32_t before = 0;
  for (std::uint32_t& count : counts) before += std::exchange(count, before);
  for (std::size_t i = 0; i < size; ++i) to[counts[byteOf(from[i])]++] = from[i];
}

}  // namespace

// By target, each target's references by address of use. A unit names at
// most one address, and the units of at most 64 KB lie at different
// addresses, so no two references share target and user. Both are 16-bit
// numbers: four stable passes of one byte each, the least significant first,
// sort them in fewer steps than a sort by comparisons. The counts of all four
// bytes come from one reading.
void SortReferences(std::vector<Reference>& refs) {
  const auto fromLow = [](const Reference& r) { return r.from & 0xFFU; };
  const auto fromHigh = [](const Reference& r) { return static_cast<unsigned>(r.from >> 8); };
  const auto targetLow = [](const Reference& r) { return r.target & 0xFFU; };
  const auto targetHigh = [](const Reference& r) { return static_cast<unsigned>(r.target >> 8); };
  std::array<ByteCounts, 4> counts{};
  for (const Reference& r : refs) {
    ++counts[0][fromLow(r)];
    ++counts[1][fromHigh(r)];
    ++counts[2][targetLow(r)];
    ++counts[3][targetHigh(r)];
  }
  // Each pass writes every element of its target before the next reads it,
  // so the scratch is left uninitialised (new Reference[] does, as
  // make_unique_for_overwrite would, which the web build's library lacks).
  const std::unique_ptr<Reference[]> scratch(new Reference[refs.size()]);
  SortByByte(refs.data(), scratch.get(), refs.size(), counts[0], fromLow);
  SortByByte(scratch.get(), refs.data(), refs.size(), counts[1], fromHigh);
  SortByByte(refs.data(), scratch.get(), refs.size(), counts[2], targetLow);
  SortByByte(scratch.get(), refs.data(), refs.size(), counts[3], targetHigh);
}

// By offset. One reading per place, so the order by place is the only one;
// the offsets lie below 64 KB: two passes of one byte each, without the
// comparisons of a sort, which the random order of the paths guesses wrong.
void SortReadings(std::vector<SecondReading>& readings) {
  const auto low = [](const SecondReading& r) { return r.offset & 0xFFU; };
  const auto high = [](const SecondReading& r) { return (r.offset >> 8) & 0xFFU; };
  std::array<ByteCounts, 2> counts{};
  for (const SecondReading& r : readings) {
    ++counts[0][low(r)];
    ++counts[1][high(r)];
  }
  std::vector<SecondReading> scratch(readings.size());
  SortByByte(readings.data(), scratch.data(), readings.size(), counts[0], low);
  SortByByte(scratch.data(), readings.data(), readings.size(), counts[1], high);
}

}  // namespace quarnel

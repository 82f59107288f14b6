// The second readings of an analysed file, met in offset order by a listing
// that walks the file from its start: where a data line has to end, and which
// readings are due before a place.
#pragma once

#include <cstddef>

#include "z80/program_flow.h"

namespace quarnel {

class SecondReadingWalk {
 public:
  explicit SecondReadingWalk(const ProgramFlow& flow) : flow_(flow) {}

  // Where the data from offset has to end a line: at the next code, label or second reading.
  std::size_t DataEnd(std::size_t offset) const {
    std::size_t end = offset + 1;
    while (end < flow_.code.size() && !flow_.code[end] && flow_.labelAt[end] == 0 && !ReadingAt(end)) ++end;
    return end;
  }

  // The next second reading that begins before end, passed by; nullptr when none is due.
  const SecondReading* NextBefore(std::size_t end) {
    if (next_ >= flow_.secondReadings.size() || flow_.secondReadings[next_].offset >= end) return nullptr;
    return &flow_.secondReadings[next_++];
  }

 private:
  bool ReadingAt(std::size_t offset) const {
    return next_ < flow_.secondReadings.size() && flow_.secondReadings[next_].offset == offset;
  }

  const ProgramFlow& flow_;
  std::size_t next_ = 0;
};

}  // namespace quarnel

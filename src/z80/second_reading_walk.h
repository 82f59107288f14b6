// The second readings of an analysed file, met in offset order by a listing
// that walks the file from its start: where a data line has to end, and which
// readings are due before a place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "z80/program_flow.h"

namespace quarnel {

class SecondReadingWalk {
 public:
  explicit SecondReadingWalk(const ProgramFlow& flow) : flow_(flow) { FindDue(); }

  // Where the data from offset has to end a line: at the next code, label,
  // table word, note or second reading.
  std::size_t DataEnd(std::size_t offset) const {
    constexpr std::uint8_t kCodeOrLabel =
        offset_mark::kCode | offset_mark::kLabel | offset_mark::kWord | offset_mark::kNote;
    const std::size_t size = flow_.marks.size();
    const std::uint8_t* const marks = flow_.marks.data();
    std::size_t end = offset + 1;
    while (end < size && (marks[end] & kCodeOrLabel) == 0 && end != due_) ++end;
    return end;
  }

  // True when a second reading begins before end. Asked at every unit, so
  // it is a single comparison.
  bool DueBefore(std::size_t end) const { return due_ < end; }

  // The next second reading that begins before end, passed by; nullptr when none is due.
  const SecondReading* NextBefore(std::size_t end) {
    if (due_ >= end) return nullptr;
    const SecondReading* reading = &flow_.secondReadings[next_++];
    FindDue();
    return reading;
  }

 private:
  static constexpr std::size_t kNoneDue = std::numeric_limits<std::size_t>::max();

  void FindDue() { due_ = next_ < flow_.secondReadings.size() ? flow_.secondReadings[next_].offset : kNoneDue; }

  const ProgramFlow& flow_;
  std::size_t next_ = 0;
  std::size_t due_ = kNoneDue;  // the offset of the reading at next_
};

}  // namespace quarnel

// One block of monitor 8's Turbo format, from its edges: the lead tone's
// half-waves are known, the sync wave follows, then 18 words of 16 bits, least
// significant bit first. Only the times of edges count. A 0 is two half-waves
// and a 1 one twice as long, so every bit lasts the same and begins with an
// edge; a 0 has one more in its middle. The reader keeps the bits' rhythm as
// a clock, learnt from the lead tone and set by every bit's first edge, and
// takes an edge in the middle of the clock's bit for a 0: an edge that comes a
// little early or late (few samples a bit, wow, uneven half-waves) does not
// change a bit, as it would if each half-wave were judged by its length.
#pragma once

#include <array>
#include <cstdint>

#include "tape/edge_detector.h"

namespace quarnel::tape {

inline constexpr std::uint16_t kTurboNameBlock = 0x1896;
inline constexpr std::size_t kTurboBlockBytes = 32;

struct TurboBlock {
  std::uint16_t address = 0;
  std::array<std::uint8_t, kTurboBlockBytes> bytes{};
  bool good = false;      // read whole, checksum right
  bool complete = false;  // all its bits were read
  int bitsRead = 0;
  double time = 0;
};

class TurboBlockReader {
 public:
  // `lead`: the lead tone's half-wave; `syncStart`: the edge that ended the
  // lead tone; `syncFirstHalf`: the edge after it, which ended the first half
  // of the sync wave.
  TurboBlockReader(double lead, const Edge& syncStart, const Edge& syncFirstHalf);
  double BitTime() const { return bitTime_; }

  enum class Step {
    Reading,
    Done,    // the block is read, this edge included
    Broken,  // the block ended early; this edge was not taken
  };
  Step OnEdge(const Edge& edge);
  // The sound is over: a block that lacks only its last bit gets it as the
  // monitor reads it (no edge, so a 1), and is then done.
  void Finish();

  // The block as read so far.
  TurboBlock Block() const;
  double LeadHalfWave() const { return lead_; }

 private:
  void TakeBit(bool one);
  void NextBit(const Edge& edge, bool one);

  double lead_;
  double bitTime_;
  double bitStart_;      // where the clock puts the bit being read
  double lastBoundary_;  // the edge that began it
  bool syncDone_ = false;
  bool middleSeen_ = false;  // an edge in the bit's middle: it is a 0
  double skew_[2] = {0, 0};  // how much later than the clock a 1 ends, after a low and after a high half-wave
  int bits_ = 0;
  std::array<std::uint16_t, 18> words_{};
  double time_;
};

}  // namespace quarnel::tape

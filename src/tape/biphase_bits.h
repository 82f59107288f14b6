// The bits of the AC1's own tape format, from its edges. A bit is one full
// wave; the edge in its middle goes up for a 1 and down for a 0, and between
// two equal bits there is one more edge at their border. The decoder keeps
// the time of the last middle edge and the length of a bit, which it learns
// from the lead tone and follows from every bit, so a slow or fast tape and
// wow do not matter; an edge less than three quarters of a bit after a middle
// edge is a border edge. The last half-wave of a byte is longer; once the
// bytes are aligned that is allowed for too.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tape/edge_detector.h"

namespace quarnel::tape {

struct TapeBit {
  bool value = false;
  double time = 0;
  bool filledIn = false;  // stands for a bit lost in a drop-out: its value is a guess
};

class BiphaseBits {
 public:
  // After a lead tone of half-waves `halfWave` seconds long; `middle` is the
  // edge that broke it, the middle edge of the first 1 of the sync byte.
  BiphaseBits(double halfWave, const Edge& middle);

  enum class Step {
    Bits,   // zero or more bits were added
    Lost,   // the rhythm was lost here; the bits that follow once it is found again do not join up
    Ended,  // the signal is over; the edge was not taken
  };
  Step OnEdge(const Edge& edge, std::vector<TapeBit>& bits);

  // The bit that would follow, taken from the level after the last edge, as
  // the monitor takes it two thirds into the bit: for a recording that stops
  // without the last half-wave.
  TapeBit LastBitFromLevel() const;

  // Where the bit to come stands in its byte, 0 to 7, as the reader found
  // the bytes aligned; -1 while it does not know.
  void SetBitInByte(int bit);
  double BitTime() const { return bitTime_; }
  // Inside a file a longer silence is taken for a drop-out; between files a
  // short one ends the sound.
  void SetInsideFile(bool inside) { midFile_ = inside; }

 private:
  bool AfterByteEnd() const { return bitInByte_ == 0; }
  void TakeMiddle(const Edge& edge, double interval, std::vector<TapeBit>& bits);
  Step Relock(const Edge& edge, std::vector<TapeBit>& bits);
  // Whether the edge is a middle edge by the half-waves of a run of equal
  // bits; and which bit of its byte it is, -1 when that did not show.
  std::optional<int> MiddleInRun(const Edge& edge, double sinceLast);

  double bitTime_;
  double byteGap_;      // how much longer the last half-wave of a byte is
  int bitInByte_ = -1;  // of the bit to come; unknown before the bytes are aligned
  Edge lastMiddle_;
  Edge lastEdge_;
  bool locked_ = true;
  bool midFile_ = false;
  int edgesUnlocked_ = 0;
  // The last half-waves of a run of equal bits heard while the rhythm is lost.
  static constexpr std::size_t kRunHalfWaves = 18;
  double runHalfWaves_[kRunHalfWaves] = {};
  std::size_t halfWavesInRun_ = 0;
  static constexpr int kSteadyHalfWaves = 4;
  int steadyHalfWaves_ = 0;
};

}  // namespace quarnel::tape

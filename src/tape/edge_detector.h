// The edges of a recording: where the signal crosses its own middle, found
// with a trigger of two thresholds around a middle that follows the signal.
// The middle is a slow average, so a DC offset and a level that changes after
// a pause do not matter; the thresholds are a part of the signal's own mean
// swing, so a quiet recording has its edges as a loud one does. An edge is
// timed where the signal last crossed the middle, between two samples, not
// where it passed a threshold, so a slow slope does not shift it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quarnel::tape {

struct Edge {
  double time = 0;      // seconds from the recording's first sample
  bool rising = false;  // to the high level
  float swing = 0;      // the signal's mean swing there (1 = full scale), to tell sound from hiss
};

class EdgeSink {
 public:
  virtual ~EdgeSink() = default;
  virtual void OnEdge(const Edge& edge) = 0;
};

class EdgeDetector {
 public:
  EdgeDetector(std::uint32_t sampleRate, std::uint16_t bitsPerSample);

  // The next samples of the recording, -1..1.
  void Feed(const float* samples, std::size_t count, EdgeSink& sink);
  // The time just after the last sample fed.
  double Time() const { return static_cast<double>(sampleIndex_) * secondsPerSample_; }

 private:
  double secondsPerSample_;
  bool smooth_;
  float threshold_;
  float middleWeight_;
  float swingWeight_;
  float releaseWeight_;
  float floor_;
  float previous_ = 0;
  float middle_ = 0;
  float swing_ = 0;
  float lastValue_ = 0;
  bool high_ = false;
  double crossing_ = 0;   // the last crossing of the middle, in samples
  float edgeSwing_ = 0;   // the swing at the last edge
  double lastEdge_ = -1;  // in samples
  double quietSamples_;
  std::optional<double> quietSince_;  // the sample where the signal fell near its middle
  std::uint64_t sampleIndex_ = 0;
};

}  // namespace quarnel::tape

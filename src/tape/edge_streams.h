// The edges of a recording at two scales at once: one for the AC1's own
// format, whose shortest half-wave is about 330 us, and one for Turbo's, about
// 125 us. The longer scale hears more of the hiss away, so the lead tones and
// the standard and BASIC formats are read from it; a Turbo block from its
// sync wave on is read from the shorter one. The longer scale also averages
// more samples for the level, as its longer half-waves allow, so each scale
// keeps its own samples. Each stream keeps its last edges, so that where the
// listener changes streams, it goes on with the other's edges from the same
// moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "tape/edge_detector.h"

namespace quarnel::tape {

class EdgeListener : public EdgeSink {
 public:
  // Whether the edges wanted now are those of the shorter scale.
  virtual bool WantsTurboEdges() const = 0;
};

class EdgeStreams {
 public:
  EdgeStreams(std::uint32_t sampleRate, std::uint16_t bitsPerSample);

  void Feed(const float* samples, std::size_t count, EdgeListener& listener);
  // The recording is over: the last samples, which the finders look beyond,
  // are looked at as if the level went on as it stood, so that an edge just
  // before the end is not lost.
  void Finish(EdgeListener& listener);
  double Time() const { return static_cast<double>(history_.Count()) * history_.SecondsPerSample(); }

 private:
  class Stream final : public EdgeSink {
   public:
    Stream(EdgeStreams& owner, bool turbo) : owner_(owner), turbo_(turbo) {}
    void OnEdge(const Edge& edge) override { owner_.Take(edge, turbo_); }

   private:
    EdgeStreams& owner_;
    bool turbo_;
  };

  void Take(const Edge& edge, bool turbo);
  void Forward(const Edge& edge);

  SampleHistory history_;
  SampleHistory turboHistory_;
  EdgeDetector standard_;
  EdgeDetector turbo_;
  Stream standardStream_;
  Stream turboStream_;
  EdgeListener* listener_ = nullptr;
  std::deque<Edge> keptStandard_;
  std::deque<Edge> keptTurbo_;
  double dropUntil_ = -1;
  float last_ = 0;
  double sameEdge_;  // the same edge in the two streams lies at most this far apart
};

}  // namespace quarnel::tape

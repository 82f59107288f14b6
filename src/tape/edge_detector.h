// The edges of a recording: where the level steps from low to high or back.
// Two things must agree. The level must reach the other side of its middle,
// past a part of the signal's own mean swing (a trigger of two thresholds
// around a middle that follows the signal slowly, so a DC offset and a level
// that changes after a pause do not matter, and a quiet recording has its
// edges as a loud one does); that is what hiss does not do. And the level must
// have stepped there: the signal's mean over a short stretch after a point
// differs from its mean over as long a stretch before by a part of the steps
// seen so far; that is what a slow change of the level does not do, such as
// the sag that a recorder's coupling puts into a long half-wave or the slow
// part of a phase shift. The edge lies where the level crossed its middle at
// the step, or where the step peaks; the edges alternate in direction. The
// stretch follows the shortest half-wave of the format to be read.
#pragma once

#include <array>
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

// The last samples of a recording as the edge finders look at them: their
// running sum, their distance from the middle, where the level last crossed
// it, and the signal's mean swing.
class SampleHistory {
 public:
  // `smoothing`: in seconds, how long a stretch of samples is averaged for
  // the level; a few tens of microseconds, matched to the format's shortest
  // half-wave, hear some of the hiss away and leave the half-wave its level.
  // Where the level crosses its middle is kept twice: by the averaged level,
  // less the half of the average that lags behind the two samples' own, and
  // by the mean of the last two samples alone. The longer average rounds a
  // dull step so far that it may cross before the step's peak, as only a
  // drift does; the two-sample level then still crosses at the step.
  SampleHistory(std::uint32_t sampleRate, std::uint16_t bitsPerSample, double smoothing = 0);

  void Push(float sample);
  std::uint64_t Count() const { return count_; }
  double SecondsPerSample() const { return secondsPerSample_; }
  std::uint32_t Rate() const { return rate_; }
  float Floor() const { return floor_; }
  float Swing() const { return swing_; }
  // Of sample i, among the last kKept.
  float Level(std::uint64_t i) const { return levels_[i % kKept]; }
  float Threshold(std::uint64_t i) const { return thresholds_[i % kKept]; }
  double CrossingUpTo(std::uint64_t i) const { return crossings_[i % kKept]; }
  // The same by the level of the last two samples alone.
  double CrossingNearUpTo(std::uint64_t i) const { return crossingsNear_[i % kKept]; }
  // The mean over a stretch of samples after the boundary before sample `at`,
  // less the mean over as long a stretch before it; a stretch that ends
  // between two samples takes the last in proportion.
  struct Stretch {
    explicit Stretch(double samples);
    double samples;
    std::uint64_t whole;
    double part;
  };
  double StepAt(std::uint64_t at, const Stretch& stretch) const;

  static constexpr std::size_t kKept = 512;  // a power of two

 private:
  double Sum(std::uint64_t i) const { return sums_[i % kKept]; }

  std::uint32_t rate_;
  double secondsPerSample_;
  bool smooth_;
  std::uint64_t averaged_;  // samples averaged for the level against the thresholds; at least two where smooth_
  float threshold_;
  float middleWeight_;
  float swingWeight_;
  float releaseWeight_;
  float floor_;
  float previous_ = 0;
  float middle_ = 0;
  float swing_ = 0;
  float lastLevel_ = 0;
  float lastNear_ = 0;  // of the two-sample level
  double crossingNear_ = 0;
  double crossing_ = 0;
  double sum_ = 0;
  std::uint64_t count_ = 0;
  std::array<double, kKept> sums_{};           // [i % kKept]: the sum of the samples before sample i
  std::array<float, kKept> levels_{};          // sample i's distance from the middle
  std::array<float, kKept> thresholds_{};      // how far from the middle the level counts as crossed there
  std::array<double, kKept> crossings_{};      // where the level last crossed the middle, up to sample i, in samples
  std::array<double, kKept> crossingsNear_{};  // the same by the two-sample level
};

class EdgeDetector {
 public:
  // `shortestHalfWave`: in seconds, as the format saves it at its own speed.
  EdgeDetector(const SampleHistory& history, double shortestHalfWave);

  // After each sample pushed into the history.
  void Advance(EdgeSink& sink);
  // How many samples after a boundary it needs before it looks at it.
  std::size_t LookAhead() const { return static_cast<std::size_t>(lookAhead_); }

 private:
  void Examine(std::uint64_t at, EdgeSink& sink);
  // The step at boundary `at` by both stretches, and by the short one alone, towards the high level.
  struct Step {
    double both = 0;
    double alone = 0;
  };
  const Step& StepAt(std::uint64_t at);
  void Emit(double sample, std::uint64_t boundary, EdgeSink& sink);
  bool Over(std::uint64_t i) const;
  bool Past(std::uint64_t i) const;
  void EndInQuiet(EdgeSink& sink);

  const SampleHistory& history_;
  SampleHistory::Stretch short_;
  SampleHistory::Stretch long_;
  bool stepsCount_;
  double crossTolerance_;  // how many samples before a step's peak the level may cross at the step
  std::uint64_t crossReach_;
  std::uint64_t lookAhead_;
  double quietSamples_;
  double strongStep_;   // the part of the typical step that an edge needs where the level only crossed the middle
  std::uint64_t next_;  // the next boundary to examine
  bool high_ = false;
  double typicalStep_ = 0;        // of the edges found
  std::uint64_t lastEdgeAt_ = 0;  // the boundary of the last edge
  // The steps worked out, each boundary once.
  std::array<Step, SampleHistory::kKept> steps_{};
  std::array<std::uint64_t, SampleHistory::kKept> stepsAt_{};
  // A signal that falls silent.
  float edgeSwing_ = 0;                 // the swing at the last edge
  std::optional<std::uint64_t> quiet_;  // the sample where the level fell near its middle
};

}  // namespace quarnel::tape

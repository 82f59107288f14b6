#include "tape/edge_detector.h"

#include <algorithm>
#include <cmath>

namespace quarnel::tape {
namespace {

// The middle follows the signal over a few milliseconds: far longer than the
// longest half-wave of a tape (about 0.7 ms), far shorter than a pause.
constexpr double kMiddleSeconds = 0.004;
constexpr double kSwingSeconds = 0.003;
// The swing falls slower than the middle settles, so that a signal that falls
// silent leaves no edges behind from its middle's last steps.
constexpr double kSwingReleaseSeconds = 0.015;
// The thresholds lie this part of the mean swing above and below the middle.
// At a low rate a short half-wave may fall between two samples and leave
// each of them little of its level, so the thresholds lie closer.
constexpr float kThreshold = 0.3f;
constexpr float kLowRateThreshold = 0.12f;
// Above this rate two samples are averaged for the level, which halves the
// power of the hiss and still leaves the shortest half-wave (about 0.1 ms)
// several samples.
constexpr std::uint32_t kSmoothingRate = 32000;
// The shortest half-wave may come this much faster than saved: a tape 30 %
// fast on a machine whose clock runs a little fast.
constexpr double kFastest = 1.35;
// The step's stretch, as a part of that shortest half-wave; the level crosses
// within two half-waves behind the step, even where a recorder's treble loss
// rounds its edges.
constexpr double kReachPart = 0.45;
constexpr double kCrossPart = 1.0;
// Below this many samples in the step's stretch (the Turbo format recorded at
// 22 kHz and less) a step cannot be told between two edges so close.
constexpr double kFewestStepSamples = 1.35;
// A step counts from this part of the steps found so far (which are about
// twice the swing), and at least from this part of the swing. Where the level
// drifts over, it does so slowly, with a step far smaller.
constexpr double kStepPart = 0.25;
constexpr double kLeastStepPart = 0.15;
constexpr double kTypicalFollow = 0.125;
// A later step this many times as large in the same direction is the edge.
constexpr double kLaterStep = 1.5;
// A step that takes the level only over its middle, not past the threshold,
// counts from this part of the steps found so far: where the half-waves are
// short (Turbo's) hiss and treble loss keep many from reaching the threshold,
// and a phase shift leaves the level of a short one after a long one near
// the middle.
constexpr double kStrongStepPart = 0.6;
constexpr double kStrongShortStepPart = 0.3;
constexpr double kShortHalfWave = 200e-6;
constexpr float kPastPart = 0.2f;
// The level crosses its middle at a step no earlier than this many samples
// before its peak; where the stretch is short, hiss may move the peak as far
// as the stretch again.
constexpr double kAtStep = 1.5;
constexpr double kShortStretch = 3.0;
// Longer than any half-wave of a tape (the standard format's last of a byte,
// 20 % slow: 0.93 ms), so that a half-wave whose level sags to its middle does
// not end there.
constexpr double kQuietSeconds = 0.0012;

float Weight(double seconds, std::uint32_t rate) { return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * rate))); }

}  // namespace

// --- The samples ------------------------------------------------------------------

SampleHistory::SampleHistory(std::uint32_t sampleRate, std::uint16_t bitsPerSample, double smoothing)
    : rate_(sampleRate),
      secondsPerSample_(1.0 / sampleRate),
      smooth_(sampleRate >= kSmoothingRate),
      averaged_(smooth_ ? std::max<std::uint64_t>(2, static_cast<std::uint64_t>(std::lround(smoothing * sampleRate)))
                        : 1),
      threshold_(smooth_ ? kThreshold : kLowRateThreshold),
      middleWeight_(Weight(kMiddleSeconds, sampleRate)),
      swingWeight_(Weight(kSwingSeconds, sampleRate)),
      releaseWeight_(Weight(kSwingReleaseSeconds, sampleRate)),
      // A few steps of the sample's resolution, so that the dither of a silent stretch makes no edges.
      floor_(bitsPerSample == 8 ? 2.0f / 128.0f : 4.0f / 32768.0f) {}

void SampleHistory::Push(float sample) {
  const float pair = smooth_ ? 0.5f * (sample + previous_) : sample;
  previous_ = sample;
  middle_ += (pair - middle_) * middleWeight_;
  // The mean of the last samples, this one's included.
  const float averaged =
      averaged_ > 2 && count_ >= averaged_
          ? static_cast<float>((sum_ + sample - Sum(count_ + 1 - averaged_)) / static_cast<double>(averaged_))
          : pair;
  const float level = averaged - middle_;
  const float near = pair - middle_;
  const float magnitude = std::fabs(level);
  swing_ += (magnitude - swing_) * (magnitude > swing_ ? swingWeight_ : releaseWeight_);
  if ((near >= 0) != (lastNear_ >= 0)) {
    // Between the previous sample and this one, in proportion to their distances from the middle.
    crossingNear_ = static_cast<double>(count_) - 1.0 + lastNear_ / (lastNear_ - near);
  }
  if ((level >= 0) != (lastLevel_ >= 0)) {
    crossing_ = static_cast<double>(count_) - 1.0 + lastLevel_ / (lastLevel_ - level) -
                (averaged_ > 2 ? 0.5 * static_cast<double>(averaged_ - 2) : 0.0);
  }
  lastNear_ = near;
  lastLevel_ = level;
  const std::size_t slot = count_ % kKept;
  crossings_[slot] = crossing_;
  crossingsNear_[slot] = crossingNear_;
  levels_[slot] = level;
  thresholds_[slot] = std::max(swing_ * threshold_, floor_);
  sum_ += sample;
  ++count_;
  sums_[count_ % kKept] = sum_;
}

SampleHistory::Stretch::Stretch(double length)
    : samples(length), whole(static_cast<std::uint64_t>(std::floor(length))), part(length - std::floor(length)) {}

double SampleHistory::StepAt(std::uint64_t at, const Stretch& stretch) const {
  const std::uint64_t w = stretch.whole;
  const double after = Sum(at + w) + stretch.part * (Sum(at + w + 1) - Sum(at + w));
  const double before = Sum(at - w) - stretch.part * (Sum(at - w) - Sum(at - w - 1));
  return (after - 2.0 * Sum(at) + before) / stretch.samples;
}

// --- The edges --------------------------------------------------------------------

EdgeDetector::EdgeDetector(const SampleHistory& history, double shortestHalfWave)
    : history_(history),
      short_(std::max(0.5, kReachPart * shortestHalfWave / kFastest * history.Rate())),
      long_(2.0 * short_.samples),
      stepsCount_(short_.samples >= kFewestStepSamples),
      crossTolerance_(kAtStep + (short_.samples < kShortStretch ? short_.samples : 0.0)),
      crossReach_(static_cast<std::uint64_t>(std::max(2.0, kCrossPart * shortestHalfWave / kFastest * history.Rate()))),
      // The furthest sum looked at: the short stretch a drift's distance after
      // the peak, or the long one after the newest boundary.
      lookAhead_(std::max({3 * short_.whole + 3, long_.whole + 2, crossReach_}) + 2),
      quietSamples_(kQuietSeconds * history.Rate()),
      strongStep_(shortestHalfWave < kShortHalfWave ? kStrongShortStepPart : kStrongStepPart),
      next_(lookAhead_) {}

void EdgeDetector::Advance(EdgeSink& sink) {
  // A boundary is examined once the stretches after it have come.
  if (history_.Count() >= next_ + lookAhead_) {
    Examine(next_, sink);
    ++next_;
  }
  EndInQuiet(sink);
}

// The longer stretch hears the hiss away, the shorter one tells a step from a drift.
const EdgeDetector::Step& EdgeDetector::StepAt(std::uint64_t at) {
  Step& step = steps_[at % SampleHistory::kKept];
  std::uint64_t& stepAt = stepsAt_[at % SampleHistory::kKept];
  if (stepAt != at) {
    stepAt = at;
    step.alone = history_.StepAt(at, short_);
    step.both = step.alone + history_.StepAt(at, long_);
  }
  return step;
}

// Once the level has crossed to the other side at boundary `at`, the edge is
// the highest step towards it since the last edge and within a half-wave
// before, once that step has passed its peak, if it stands out of the hiss;
// without one, the level drifted over and the edge is yet to come.
void EdgeDetector::Examine(std::uint64_t at, EdgeSink& sink) {
  const bool over = Over(at);
  if (!over && !Past(at)) return;
  // Where the level last crossed its middle, if after the last edge.
  double crossing = history_.CrossingUpTo(at);
  const bool crossed = crossing > static_cast<double>(lastEdgeAt_) - 0.5;
  if (!stepsCount_) {
    // Too few samples a half-wave for a step between two edges: the level alone tells.
    Emit(crossed ? crossing : static_cast<double>(at), at, sink);
    return;
  }
  const double toward = high_ ? -1.0 : 1.0;
  const std::uint64_t from = std::max(lastEdgeAt_ + 1, at > crossReach_ ? at - crossReach_ : 0);
  std::uint64_t peak = at + 1;
  double top = toward * StepAt(peak).both;
  for (std::uint64_t b = from; b <= at; ++b) {
    const double strength = toward * StepAt(b).both;
    if (strength > top) {
      top = strength;
      peak = b;
    }
  }
  if (peak >= at) return;
  // A phase shift or the coupling takes the level over its middle a while
  // before the step (after a long half-wave): where a far larger step in the
  // same direction follows within a half-wave, that one is the edge.
  const std::uint64_t ahead = std::min(peak + crossReach_, at + lookAhead_ - long_.whole - 2);
  for (std::uint64_t b = peak + 1; b <= ahead; ++b) {
    if (toward * StepAt(b).both > kLaterStep * top) return;
  }
  const double before = toward * StepAt(peak - 1).both;
  const double stepped = static_cast<double>(peak) - 0.5;
  bool atStep = crossed && crossing > stepped - crossTolerance_;
  if (!atStep) {
    // A long average may round a dull step into crossing before its peak; the two-sample level crosses at it.
    const double near = history_.CrossingNearUpTo(at);
    if (near > static_cast<double>(lastEdgeAt_) - 0.5 && near > stepped - crossTolerance_) {
      atStep = true;
      crossing = near;
    }
  }
  double best = toward * StepAt(peak).alone;
  if (!atStep) {
    // The level was over before the step: a drift took it there (its sag in a
    // long half-wave, the slow part of a phase shift). A real step then has a
    // peak of its own and stands above the drift, which stepped as much a
    // stretch before.
    if (before >= top) return;
    best -= std::max(0.0, toward * StepAt(peak - std::min(peak - 1, 2 * short_.whole + 1)).alone);
  }
  const double swing = history_.Swing();
  const double typical = std::min(typicalStep_, 2.5 * swing);
  if (best <= std::max({kStepPart * typical, kLeastStepPart * swing, 2.0 * static_cast<double>(history_.Floor())})) {
    return;
  }
  // Hiss may keep a short half-wave from reaching the threshold; a step as
  // large as the edges' own that takes the level over the middle is one.
  if (!over && best < strongStep_ * typical) return;
  typicalStep_ += (best - typicalStep_) * kTypicalFollow;
  // The edge lies where the level crossed its middle, if it did so at the
  // step; otherwise at the step's peak, between the boundaries where a
  // parabola through the three strengths around it has its top. Boundary i
  // lies between samples i - 1 and i, half a sample before sample i's time.
  if (atStep) {
    Emit(crossing, peak, sink);
    return;
  }
  const double after = toward * StepAt(peak + 1).both;
  const double bend = before - 2.0 * top + after;
  const double offset = bend < 0 ? std::clamp(0.5 * (before - after) / bend, -0.5, 0.5) : 0.0;
  Emit(stepped + offset, peak, sink);
}

// Whether the level at sample i lies a little way on the other side of the
// middle, a part of the threshold: not where a signal falls silent at it.
bool EdgeDetector::Past(std::uint64_t i) const {
  const float level = history_.Level(i);
  const float threshold = kPastPart * history_.Threshold(i);
  return high_ ? level < -threshold : level > threshold;
}

// Whether the level at sample i lies past the threshold on the other side of the middle.
bool EdgeDetector::Over(std::uint64_t i) const {
  const float level = history_.Level(i);
  return high_ ? level < -history_.Threshold(i) : level > history_.Threshold(i);
}

void EdgeDetector::Emit(double sample, std::uint64_t boundary, EdgeSink& sink) {
  high_ = !high_;
  lastEdgeAt_ = boundary;
  edgeSwing_ = history_.Swing();
  quiet_.reset();
  sink.OnEdge({sample * history_.SecondsPerSample(), high_, edgeSwing_});
}

// A signal that falls silent ends its last half-wave as the tape input's
// coupling capacitor makes it end: an edge where the level left.
void EdgeDetector::EndInQuiet(EdgeSink& sink) {
  const std::uint64_t now = history_.Count() - 1;
  if (std::fabs(history_.Level(now)) >= kThreshold * edgeSwing_ || edgeSwing_ <= history_.Floor() || now < next_) {
    quiet_.reset();
    return;
  }
  if (!quiet_) {
    quiet_ = now;
    return;
  }
  if (static_cast<double>(now - *quiet_) < quietSamples_) return;
  const float swing = edgeSwing_;
  const std::uint64_t quiet = *quiet_;
  high_ = !high_;
  lastEdgeAt_ = quiet;
  edgeSwing_ = 0;
  quiet_.reset();
  sink.OnEdge({(static_cast<double>(quiet) - 0.5) * history_.SecondsPerSample(), high_, swing});
}

}  // namespace quarnel::tape

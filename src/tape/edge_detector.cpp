#include "tape/edge_detector.h"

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
// Above this rate two samples are averaged, which halves the power of the hiss
// and still leaves the shortest half-wave (about 0.1 ms) several samples.
constexpr std::uint32_t kSmoothingRate = 32000;
// Longer than any signal stays near its middle between two half-waves.
constexpr double kQuietSeconds = 0.0005;

float Weight(double seconds, std::uint32_t rate) { return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * rate))); }

}  // namespace

EdgeDetector::EdgeDetector(std::uint32_t sampleRate, std::uint16_t bitsPerSample)
    : secondsPerSample_(1.0 / sampleRate),
      smooth_(sampleRate >= kSmoothingRate),
      threshold_(smooth_ ? kThreshold : kLowRateThreshold),
      middleWeight_(Weight(kMiddleSeconds, sampleRate)),
      swingWeight_(Weight(kSwingSeconds, sampleRate)),
      releaseWeight_(Weight(kSwingReleaseSeconds, sampleRate)),
      // A few steps of the sample's resolution, so that the dither of a silent stretch makes no edges.
      floor_(bitsPerSample == 8 ? 2.0f / 128.0f : 4.0f / 32768.0f),
      quietSamples_(kQuietSeconds * sampleRate) {}

void EdgeDetector::Feed(const float* samples, std::size_t count, EdgeSink& sink) {
  for (std::size_t i = 0; i < count; ++i, ++sampleIndex_) {
    const float x = samples[i];
    const float s = smooth_ ? 0.5f * (x + previous_) : x;
    previous_ = x;
    middle_ += (s - middle_) * middleWeight_;
    const float v = s - middle_;
    const float magnitude = std::fabs(v);
    swing_ += (magnitude - swing_) * (magnitude > swing_ ? swingWeight_ : releaseWeight_);
    if ((v >= 0) != (lastValue_ >= 0)) {
      // Between the previous sample and this one, in proportion to their distances from the middle.
      const float fraction = lastValue_ / (lastValue_ - v);
      crossing_ = static_cast<double>(sampleIndex_) - 1.0 + fraction;
    }
    lastValue_ = v;
    const float threshold = swing_ * threshold_ > floor_ ? swing_ * threshold_ : floor_;
    if (high_ ? v < -threshold : v > threshold) {
      high_ = !high_;
      // A crossing from before the last edge is none: the level drifted over the threshold.
      if (crossing_ <= lastEdge_) crossing_ = static_cast<double>(sampleIndex_);
      lastEdge_ = crossing_;
      sink.OnEdge({crossing_ * secondsPerSample_, high_, swing_});
      edgeSwing_ = swing_;
      quietSince_.reset();
      continue;
    }
    // A signal that falls silent ends its last half-wave as the tape input's
    // coupling capacitor makes it end: an edge where the level left.
    if (std::fabs(v) >= kThreshold * edgeSwing_ || edgeSwing_ <= floor_) {
      quietSince_.reset();
    } else if (!quietSince_) {
      quietSince_ = static_cast<double>(sampleIndex_);
    } else if (static_cast<double>(sampleIndex_) - *quietSince_ >= quietSamples_) {
      high_ = !high_;
      lastEdge_ = *quietSince_ - 0.5;
      sink.OnEdge({lastEdge_ * secondsPerSample_, high_, edgeSwing_});
      edgeSwing_ = 0;
      quietSince_.reset();
    }
  }
}

}  // namespace quarnel::tape

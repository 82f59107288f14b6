#include "tape/edge_streams.h"

#include <algorithm>
#include <vector>

namespace quarnel::tape {
namespace {

// The shortest half-waves the formats save: the standard format's 657 clock
// cycles of 2 MHz, Turbo's 250.
constexpr double kStandardHalfWave = 657.0 / 2e6;
constexpr double kTurboHalfWave = 250.0 / 2e6;
// The standard format's level is averaged over a fifth of its shortest
// half-wave (three samples at 44.1 kHz): that hears away a good part of the
// hiss, which otherwise takes the level over its middle between the edges,
// and leaves a half-wave still most of its level. Turbo's half-waves are too
// short for more than the two samples every level has.
constexpr double kStandardSmoothing = 0.2 * kStandardHalfWave;
// Edges kept per stream: more than come in the time one stream lags the other.
constexpr std::size_t kKeptEdges = 64;

}  // namespace

EdgeStreams::EdgeStreams(std::uint32_t sampleRate, std::uint16_t bitsPerSample)
    : history_(sampleRate, bitsPerSample, kStandardSmoothing),
      turboHistory_(sampleRate, bitsPerSample),
      standard_(history_, kStandardHalfWave),
      turbo_(turboHistory_, kTurboHalfWave),
      standardStream_(*this, false),
      turboStream_(*this, true),
      sameEdge_(0.4 * kTurboHalfWave) {}

void EdgeStreams::Feed(const float* samples, std::size_t count, EdgeListener& listener) {
  listener_ = &listener;
  for (std::size_t i = 0; i < count; ++i) {
    history_.Push(samples[i]);
    turboHistory_.Push(samples[i]);
    standard_.Advance(standardStream_);
    turbo_.Advance(turboStream_);
  }
  if (count > 0) last_ = samples[count - 1];
}

void EdgeStreams::Finish(EdgeListener& listener) {
  const std::vector<float> held(std::max(standard_.LookAhead(), turbo_.LookAhead()), last_);
  Feed(held.data(), held.size(), listener);
}

void EdgeStreams::Take(const Edge& edge, bool turbo) {
  if (turbo == listener_->WantsTurboEdges()) {
    // The stream taken up last may still bring edges from before the change, or the change's own edge again.
    if (edge.time > dropUntil_) Forward(edge);
    return;
  }
  std::deque<Edge>& kept = turbo ? keptTurbo_ : keptStandard_;
  kept.push_back(edge);
  if (kept.size() > kKeptEdges) kept.pop_front();
}

void EdgeStreams::Forward(const Edge& edge) {
  const bool turbo = listener_->WantsTurboEdges();
  listener_->OnEdge(edge);
  if (listener_->WantsTurboEdges() == turbo) return;
  // The listener changed streams: the other stream's edges from this one on.
  dropUntil_ = edge.time + sameEdge_;
  std::deque<Edge> kept;
  kept.swap(turbo ? keptStandard_ : keptTurbo_);
  for (const Edge& later : kept) Take(later, !turbo);
}

}  // namespace quarnel::tape

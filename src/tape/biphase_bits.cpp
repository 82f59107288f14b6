#include "tape/biphase_bits.h"

#include <algorithm>

namespace quarnel::tape {
namespace {

// The last half-wave of a byte is 163 of the 1330 clock cycles of a bit longer.
constexpr double kByteGapPart = 163.0 / 1330.0;
// Past this many bits without an edge the sound is over; past a bit and a half the rhythm is lost.
constexpr double kSilentBits = 6.0;
// Inside a file a silence this long is still a drop-out, not the file's end.
constexpr double kDropOutBits = 100.0;
constexpr double kLostBits = 1.45;
// How fast the bit length follows the measured ones: fast enough for wow, slow enough for jitter.
constexpr double kFollow = 0.08;
constexpr int kMostEdgesUnlocked = 200;
// A drop-out longer than this many bits (about a third of a second) is no drop-out.
constexpr long kMostFilledBits = 500;

}  // namespace

BiphaseBits::BiphaseBits(double halfWave, const Edge& middle)
    : bitTime_(2.0 * halfWave), byteGap_(kByteGapPart * 2.0 * halfWave), lastMiddle_(middle), lastEdge_(middle) {}

void BiphaseBits::TakeMiddle(const Edge& edge, double interval, std::vector<TapeBit>& bits) {
  const bool gapBefore = AfterByteEnd();
  const double measured = interval - (gapBefore ? byteGap_ : 0.0);
  if (measured > 0.8 * bitTime_ && measured < 1.25 * bitTime_) {
    bitTime_ += (measured - bitTime_) * kFollow;
  }
  if (gapBefore) {
    const double gap = std::clamp(interval - bitTime_, 0.0, 0.4 * bitTime_);
    byteGap_ += (gap - byteGap_) * kFollow;
  }
  bits.push_back({edge.rising, edge.time});
  if (bitInByte_ >= 0) bitInByte_ = (bitInByte_ + 1) % 8;
  lastMiddle_ = edge;
}

void BiphaseBits::SetBitInByte(int bit) { bitInByte_ = bit; }

BiphaseBits::Step BiphaseBits::OnEdge(const Edge& edge, std::vector<TapeBit>& bits) {
  const double sinceEdge = edge.time - lastEdge_.time;
  if (sinceEdge > (midFile_ ? kDropOutBits : kSilentBits) * bitTime_) return Step::Ended;
  if (!locked_) {
    const Step step = Relock(edge, bits);
    lastEdge_ = edge;
    return step;
  }
  // Before the bytes are aligned a byte's end may come at any bit.
  const double gap = bitInByte_ < 0 ? 0.5 * byteGap_ : AfterByteEnd() ? byteGap_ : 0.0;
  const double sinceMiddle = edge.time - lastMiddle_.time;
  if (sinceMiddle < 0.75 * bitTime_ + gap) {
    lastEdge_ = edge;  // a border edge
    return Step::Bits;
  }
  if (sinceMiddle < kLostBits * bitTime_ + gap) {
    TakeMiddle(edge, sinceMiddle, bits);
    lastEdge_ = edge;
    return Step::Bits;
  }
  // Too long since the middle edge: if the edge before this one lies a bit
  // before it, that one was a middle edge taken for a border edge (the decoder
  // started on the border edges of the lead tone, or jitter fooled it).
  const double sinceLast = edge.time - lastEdge_.time;
  if (lastEdge_.time > lastMiddle_.time && sinceLast >= 0.75 * bitTime_ && sinceLast < kLostBits * bitTime_) {
    const Edge earlier = lastEdge_;
    TakeMiddle(earlier, earlier.time - lastMiddle_.time, bits);
    TakeMiddle(edge, sinceLast, bits);
    lastEdge_ = edge;
    return Step::Bits;
  }
  locked_ = false;
  edgesUnlocked_ = 0;
  halfWavesInRun_ = 0;
  steadyHalfWaves_ = 0;
  lastEdge_ = edge;
  return Step::Lost;
}

// Lost: once the half-waves are steady again, the next edge that follows its
// forerunner by about a bit is a middle edge. Among equal bits (a run of
// zeros) every edge follows the last by half a bit; there the longer
// half-wave at the end of each byte shows which edges are middle edges (the
// one before it) and where a byte begins.
std::optional<int> BiphaseBits::MiddleInRun(const Edge& edge, double sinceLast) {
  if (sinceLast < 0.3 * bitTime_ || sinceLast >= 0.75 * bitTime_) {
    halfWavesInRun_ = 0;
    return std::nullopt;
  }
  runHalfWaves_[halfWavesInRun_ % kRunHalfWaves] = sinceLast;
  ++halfWavesInRun_;
  if (halfWavesInRun_ < kRunHalfWaves) return std::nullopt;
  // The longest of the last half-waves, if it is a byte's last one.
  std::size_t longest = 0;
  double others = 0;
  for (std::size_t i = 0; i < kRunHalfWaves; ++i) {
    if (runHalfWaves_[i] > runHalfWaves_[longest]) longest = i;
    others += runHalfWaves_[i];
  }
  others = (others - runHalfWaves_[longest]) / (kRunHalfWaves - 1);
  const bool byteEnd = runHalfWaves_[longest] > others + 0.5 * byteGap_;
  // Half-waves since the byte's last one began, that one's own included: the
  // next byte's first bit has its middle edge two half-waves after it.
  const std::size_t newest = (halfWavesInRun_ - 1) % kRunHalfWaves;
  const std::size_t since = (newest + kRunHalfWaves - longest) % kRunHalfWaves + 1;
  if (byteEnd) {
    if (since % 2 != 0) return std::nullopt;
    return static_cast<int>((since / 2 - 1) % 8);
  }
  // Without a byte's end in sight, the middle edges are taken to go the way they went before the loss.
  if (halfWavesInRun_ < 2 * kRunHalfWaves || edge.rising != lastMiddle_.rising) return std::nullopt;
  return -1;
}

BiphaseBits::Step BiphaseBits::Relock(const Edge& edge, std::vector<TapeBit>& bits) {
  const double sinceLast = edge.time - lastEdge_.time;
  const std::optional<int> inRun = MiddleInRun(edge, sinceLast);
  const bool fullBit = sinceLast >= 0.75 * bitTime_ && sinceLast < kLostBits * bitTime_;
  // A crease's own edges may lie a bit apart by chance: a full bit counts
  // only behind a few half-waves of a plausible length.
  const bool steady = steadyHalfWaves_ >= kSteadyHalfWaves;
  const bool plausible = sinceLast >= 0.3 * bitTime_ && sinceLast < kLostBits * bitTime_ + byteGap_;
  steadyHalfWaves_ = plausible ? steadyHalfWaves_ + 1 : 0;
  if ((fullBit && steady) || inRun) {
    locked_ = true;
    halfWavesInRun_ = 0;
    steadyHalfWaves_ = 0;
    // The bits the drop-out took, counted from the time it lasted, keep the
    // bytes behind it aligned; the reader knows them for guesses. Where the
    // byte's end showed which bit of its byte this is, the count keeps to it.
    const double spacing = bitTime_ + byteGap_ / 8.0;
    auto periods = static_cast<long>((edge.time - lastMiddle_.time) / spacing + 0.5);
    if (inRun && *inRun >= 0 && bitInByte_ >= 0) {
      const long shift = ((*inRun - bitInByte_ - (periods - 1)) % 8 + 12) % 8 - 4;
      periods = std::max(1L, periods + shift);
    }
    for (long i = 1; i < periods && i < kMostFilledBits; ++i) {
      bits.push_back({false, lastMiddle_.time + static_cast<double>(i) * spacing, true});
      if (bitInByte_ >= 0) bitInByte_ = (bitInByte_ + 1) % 8;
    }
    bits.push_back({edge.rising, edge.time});
    if (bitInByte_ >= 0) bitInByte_ = (bitInByte_ + 1) % 8;
    lastMiddle_ = edge;
    return Step::Bits;
  }
  if (++edgesUnlocked_ > kMostEdgesUnlocked || edge.time - lastMiddle_.time > kMostFilledBits * bitTime_) {
    return Step::Ended;
  }
  return Step::Bits;
}

TapeBit BiphaseBits::LastBitFromLevel() const {
  // A high level in the first half makes a 0 (high, then low).
  return {!lastEdge_.rising, lastEdge_.time + 0.5 * bitTime_};
}

}  // namespace quarnel::tape

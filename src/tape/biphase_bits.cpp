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
  lastEdge_ = edge;
  return Step::Lost;
}

// Lost: the next edge that follows its forerunner by about a bit is a middle edge.
BiphaseBits::Step BiphaseBits::Relock(const Edge& edge, std::vector<TapeBit>& bits) {
  const double sinceLast = edge.time - lastEdge_.time;
  if (sinceLast >= 0.75 * bitTime_ && sinceLast < kLostBits * bitTime_) {
    locked_ = true;
    // The bits the drop-out took, counted from the time it lasted, keep the
    // bytes behind it aligned; the reader knows them for guesses.
    const double spacing = bitTime_ + byteGap_ / 8.0;
    const auto periods = static_cast<long>((edge.time - lastMiddle_.time) / spacing + 0.5);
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

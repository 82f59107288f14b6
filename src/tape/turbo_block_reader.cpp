#include "tape/turbo_block_reader.h"

namespace quarnel::tape {
namespace {

constexpr int kWords = 18;
constexpr int kBits = kWords * 16;
// A bit against the lead tone's half-wave: 250 + 253 or 499 of 1020 clock cycles.
constexpr double kBitPart = 501.0 / 1020.0;
// Within the clock's bit: an edge from a quarter to three quarters is a 0's
// middle, one from there to a bit and a half the next bit's first edge.
constexpr double kMiddleFrom = 0.25;
constexpr double kMiddleTo = 0.75;
constexpr double kBitTo = 1.5;
// A half-wave past this part of the lead's belongs to a lead tone, not to a bit.
constexpr double kLeadPart = 0.75;
// How far the clock follows each bit's first edge, in its phase and in its rate.
constexpr double kPhaseFollow = 0.5;
constexpr double kRateFollow = 0.1;
// The sync wave's half-waves against a bit: 515 and 511 of 501 clock cycles.
constexpr double kSyncHalfPart = 513.0 / 501.0;
// How far the sync wave may measure the bit off the lead tone and still count.
constexpr double kSyncTrust = 0.1;

}  // namespace

TurboBlockReader::TurboBlockReader(double lead, const Edge& syncStart, const Edge& syncFirstHalf)
    : lead_(lead),
      bitTime_(kBitPart * lead),
      bitStart_(syncFirstHalf.time),
      lastBoundary_(syncFirstHalf.time),
      time_(syncStart.time) {}

void TurboBlockReader::TakeBit(bool one) {
  if (one) words_[bits_ / 16] |= static_cast<std::uint16_t>(1u << (bits_ % 16));
  ++bits_;
}

void TurboBlockReader::NextBit(const Edge& edge, bool one) {
  const double measured = edge.time - lastBoundary_;
  if (measured > 0.7 * bitTime_ && measured < 1.4 * bitTime_) bitTime_ += (measured - bitTime_) * kRateFollow;
  // A 1 is one half-wave: where high and low half-waves differ in length, its
  // end comes early or late by the level's own part, which the clock learns.
  double predicted = bitStart_ + bitTime_;
  double& skew = skew_[edge.rising ? 0 : 1];
  if (one) {
    skew += ((edge.time - predicted) / bitTime_ - skew) * kRateFollow;
    predicted += skew * bitTime_;
  }
  bitStart_ = predicted + (edge.time - predicted) * kPhaseFollow;
  const double edgeTime = edge.time;
  lastBoundary_ = edgeTime;
  middleSeen_ = false;
}

TurboBlockReader::Step TurboBlockReader::OnEdge(const Edge& edge) {
  if (!syncDone_) {
    // The second half of the sync wave, as long as a 1; its end begins the first bit.
    if (edge.time - bitStart_ > kLeadPart * lead_) return Step::Broken;
    // The sync wave is as long as two bits and nearer to them than the lead
    // tone; its two halves together do not depend on how high and low
    // half-waves differ. But a phase shift moves its edges where the low
    // lead tone gives way to the bits: far off the lead tone's measure, it is
    // no measure.
    const double fromSync = (edge.time - time_) / (2.0 * kSyncHalfPart);
    if (fromSync > (1.0 - kSyncTrust) * bitTime_ && fromSync < (1.0 + kSyncTrust) * bitTime_) bitTime_ = fromSync;
    syncDone_ = true;
    bitStart_ = lastBoundary_ = edge.time;
    return Step::Reading;
  }
  // Where no middle edge came, the bit is a 1, whose end may come early or late.
  const double skew = middleSeen_ ? 0.0 : skew_[edge.rising ? 0 : 1];
  const double at = (edge.time - bitStart_) / bitTime_ - (edge.time - bitStart_ > 0.75 * bitTime_ ? skew : 0.0);
  if (at < kMiddleFrom) return Step::Reading;  // the bit's own first edge, late: nothing new
  if (at < kMiddleTo) {
    middleSeen_ = true;
    return Step::Reading;
  }
  if (at < kBitTo && edge.time - lastBoundary_ < kLeadPart * lead_ * 2.0) {
    TakeBit(!middleSeen_);
    NextBit(edge, !middleSeen_);
    return bits_ == kBits ? Step::Done : Step::Reading;
  }
  // No edge where the next bit begins: the block is over. A block that
  // lacks only its last bit, its last half-wave cut off by the recording's
  // end or a pause, has it all the same, as the monitor reads it.
  if (bits_ == kBits - 1) TakeBit(!middleSeen_);
  return Step::Broken;
}

void TurboBlockReader::Finish() {
  if (bits_ == kBits - 1) TakeBit(!middleSeen_);
}
TurboBlock TurboBlockReader::Block() const {
  TurboBlock block;
  block.address = words_[0];
  block.time = time_;
  block.complete = bits_ >= kBits;
  block.bitsRead = bits_;
  unsigned sum = words_[0];
  for (std::size_t i = 0; i < kTurboBlockBytes / 2; ++i) {
    const std::uint16_t word = words_[1 + i];
    block.bytes[2 * i] = static_cast<std::uint8_t>(word & 0xFF);
    block.bytes[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
    sum += word;
  }
  block.good = block.complete && (sum & 0xFFFFu) == words_[kWords - 1];
  return block;
}

}  // namespace quarnel::tape

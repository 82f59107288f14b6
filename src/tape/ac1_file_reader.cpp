#include "tape/ac1_file_reader.h"

#include <algorithm>

namespace quarnel::tape {
namespace {

constexpr std::uint8_t kSync = 0xE6;
constexpr std::uint8_t kSyncInverted = 0x19;
constexpr std::uint8_t kNameMark = 0x55;    // 'U'
constexpr std::uint8_t kBasicMark = 0xD3;   // behind the BASIC program's name
constexpr std::uint8_t kRecordMark = 0x3C;  // '<'
constexpr std::uint8_t kEndMark = 0x78;     // 'x'
constexpr std::uint16_t kBasicStart = 0x60F7;
constexpr std::size_t kBasicNameLength = 6;
// The name lengths of the monitor's builds, shortest first, and how many of the
// zeros behind it show that the name ends there.
constexpr std::size_t kNameLengths[] = {6, 16, 40};
constexpr std::size_t kZerosAfterName = 8;
// A sync byte follows at least this many bits of the lead; bits of no lead
// and no sync beyond this many mean the signal is no file of this format.
constexpr std::size_t kLeaderBits = 16;
constexpr std::size_t kBitsToSync = 64;
// After lost bits the next record is looked for this far: a record and a half.
constexpr std::size_t kRealignBits = 8 * 400;
// Other bytes between records beyond this many end a file that lost its end.
constexpr std::size_t kMostBitsBetweenRecords = 8 * 2048;
// No file holds more than the 64 KB of memory, which even in records of one byte take six bytes a
// byte on tape: bits beyond that are no file's, and what they would cost is bounded.
constexpr std::size_t kMostBits = 8u * 512 * 1024;

}  // namespace

Ac1FileReader::Ac1FileReader(double origin, std::optional<double> leadStart) : origin_(origin), leadStart_(leadStart) {}

int Ac1FileReader::BitInByte() const {
  if (!syncEnd_ || bits_.size() < *syncEnd_) return -1;
  return static_cast<int>((bits_.size() - *syncEnd_) % 8);
}

void Ac1FileReader::Take(const std::vector<TapeBit>& bits) {
  for (const TapeBit& bit : bits) {
    bits_.push_back(bit.value ? 1 : 0);
    times_.push_back(static_cast<float>(bit.time - origin_));
    if (bit.filledIn) breaks_.push_back(bits_.size() - 1);
  }
  Advance(false);
}

void Ac1FileReader::TakeBreak() {
  if (!bits_.empty()) breaks_.push_back(bits_.size());
}

void Ac1FileReader::Finish(const TapeBit& lastBit) {
  if (Done()) return;
  if (syncEnd_) {
    // The recording may stop without the file's last half-wave: if one bit is
    // all it lacks, the level before the silence gives it, as the monitor takes it.
    const Ac1FileReader before = *this;
    bits_.push_back(lastBit.value != inverted_ ? 1 : 0);
    times_.push_back(static_cast<float>(lastBit.time - origin_));
    Advance(false);
    if (stage_ == Stage::Done && file_.complete) return;
    *this = before;
  }
  Advance(true);
  if (!Done()) stage_ = syncEnd_ ? Stage::Done : Stage::NoFile;
}

std::optional<std::uint8_t> Ac1FileReader::ByteAt(std::size_t bit) const {
  if (!Available(bit, 1)) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = 0; i < 8; ++i) value = value << 1 | bits_[bit + i];
  return static_cast<std::uint8_t>(inverted_ ? value ^ 0xFFu : value);
}

bool Ac1FileReader::Damaged(std::size_t from, std::size_t to) const {
  return std::any_of(breaks_.begin(), breaks_.end(), [from, to](std::size_t b) { return b >= from && b < to; });
}

double Ac1FileReader::TimeOf(std::size_t bit) const {
  if (times_.empty()) return origin_;
  return origin_ + times_[std::min(bit, times_.size() - 1)];
}

void Ac1FileReader::Advance(bool finishing) {
  if (bits_.size() > kMostBits && stage_ != Stage::Done && stage_ != Stage::NoFile) {
    stage_ = syncEnd_ ? Stage::Done : Stage::NoFile;
    return;
  }
  for (;;) {
    bool moved = false;
    switch (stage_) {
      case Stage::Sync: moved = FindSync(); break;
      case Stage::Header: moved = ReadHeader(finishing); break;
      case Stage::Name: moved = ReadName(finishing); break;
      case Stage::Records: moved = realign_ ? Realign(finishing) : ReadRecord(finishing); break;
      case Stage::BasicData: moved = ReadBasicData(finishing); break;
      case Stage::Done:
      case Stage::NoFile: return;
    }
    if (!moved) return;
  }
}

// The sync byte behind at least kLeaderBits bits of the lead: 0s, or 1s for an inverted signal.
bool Ac1FileReader::FindSync() {
  while (at_ < bits_.size()) {
    const std::uint8_t bit = bits_[at_];
    run_ = at_ > 0 && bits_[at_ - 1] == bit ? run_ + 1 : 1;
    ++at_;
    if (run_ >= kLeaderBits) leaderEnd_ = at_;
    if (at_ > leaderEnd_ + kBitsToSync) {
      stage_ = Stage::NoFile;
      return false;
    }
    if (at_ < kLeaderBits + 8) continue;
    const std::size_t syncBit = at_ - 8;
    unsigned value = 0;
    for (std::size_t i = syncBit; i < at_; ++i) value = value << 1 | bits_[i];
    if (value != kSync && value != kSyncInverted) continue;
    const std::uint8_t lead = value == kSync ? 0 : 1;
    std::size_t first = syncBit;
    while (first > 0 && bits_[first - 1] == lead) --first;
    if (syncBit - first < kLeaderBits) continue;
    inverted_ = lead == 1;
    syncEnd_ = at_;
    file_.time = leadStart_ ? *leadStart_ : TimeOf(first);
    stage_ = Stage::Header;
    return true;
  }
  return false;
}

bool Ac1FileReader::ReadHeader(bool finishing) {
  const std::size_t s = *syncEnd_;
  constexpr std::size_t kHeaderBytes = kBasicNameLength + 3;
  if (!Available(s, kHeaderBytes)) {
    if (finishing) stage_ = Stage::NoFile;
    return false;
  }
  if (*ByteAt(s + 8 * kBasicNameLength) == kBasicMark) {
    file_.format = TapeFormat::BasicCsave;
    file_.type = 'B';
    for (std::size_t i = 0; i < kBasicNameLength; ++i) file_.name.push_back(static_cast<char>(*ByteAt(s + 8 * i)));
    at_ = s + 8 * (kBasicNameLength + 1);
    stage_ = Stage::BasicData;
    return true;
  }
  if (*ByteAt(s) != kNameMark) {
    stage_ = Stage::NoFile;
    return false;
  }
  file_.format = TapeFormat::Ac1Standard;
  file_.type = 'M';
  stage_ = Stage::Name;
  return true;
}

// The name's length is the monitor build's: the shortest behind which the zeros begin.
bool Ac1FileReader::ReadName(bool finishing) {
  const std::size_t first = *syncEnd_ + 8;
  constexpr std::size_t kLongest = kNameLengths[std::size(kNameLengths) - 1];
  if (!finishing && !Available(first, kLongest + kZerosAfterName)) return false;
  std::size_t length = 0;
  for (const std::size_t candidate : kNameLengths) {
    bool zeros = Available(first, candidate + kZerosAfterName);
    for (std::size_t i = 0; zeros && i < kZerosAfterName; ++i) zeros = *ByteAt(first + 8 * (candidate + i)) == 0;
    if (zeros) {
      length = candidate;
      break;
    }
  }
  if (length == 0) {
    // No zeros behind any length: the name runs to its first zero.
    while (length < kLongest && ByteAt(first + 8 * length).value_or(0) != 0) ++length;
  }
  for (std::size_t i = 0; i < length; ++i) file_.name.push_back(static_cast<char>(ByteAt(first + 8 * i).value_or(0)));
  at_ = first + 8 * length;
  stage_ = Stage::Records;
  return true;
}

void Ac1FileReader::AddBlock(std::uint16_t address, std::size_t dataBit, std::size_t count, bool bad) {
  TapeBlock block;
  block.address = address;
  block.bad = bad;
  block.time = TimeOf(dataBit);
  for (std::size_t i = 0; i < count; ++i) block.bytes.push_back(ByteAt(dataBit + 8 * i).value_or(0));
  file_.blocks.push_back(std::move(block));
  expected_ = static_cast<std::uint16_t>(address + count);
}

bool Ac1FileReader::ReadRecord(bool finishing) {
  const std::optional<std::uint8_t> mark = ByteAt(at_);
  if (!mark) {
    if (finishing) stage_ = Stage::Done;
    return false;
  }
  if (*mark == kEndMark) {
    if (!Available(at_, 3)) {
      if (finishing) stage_ = Stage::Done;
      return false;
    }
    file_.run = static_cast<std::uint16_t>(*ByteAt(at_ + 8) | *ByteAt(at_ + 16) << 8);
    file_.complete = true;
    file_.endTime = TimeOf(at_ + 24);
    at_ += 24;
    stage_ = Stage::Done;
    return true;
  }
  if (*mark != kRecordMark) {
    if (Damaged(at_, at_ + 8)) {
      realign_ = true;
      return true;
    }
    at_ += 8;
    if (at_ - (file_.blocks.empty() ? *syncEnd_ : at_) > kMostBitsBetweenRecords) stage_ = Stage::Done;
    return true;
  }
  if (!Available(at_, 4)) {
    if (finishing) stage_ = Stage::Done;
    return false;
  }
  const std::uint8_t lengthByte = *ByteAt(at_ + 8);
  const std::size_t length = lengthByte == 0 ? 256 : lengthByte;
  const auto address = static_cast<std::uint16_t>(*ByteAt(at_ + 16) | *ByteAt(at_ + 24) << 8);
  const std::size_t data = at_ + 32;
  if (!Available(data, length + 1)) {
    if (!finishing) return false;
    // Cut off by the recording's end: what is there, at its address.
    const std::size_t there = (bits_.size() - data) / 8;
    if (there > 0) AddBlock(address, data, there, true);
    stage_ = Stage::Done;
    return false;
  }
  unsigned sum = (address & 0xFFu) + (address >> 8);
  for (std::size_t i = 0; i < length; ++i) sum += *ByteAt(data + 8 * i);
  const std::size_t next = data + 8 * (length + 1);
  const bool damaged = Damaged(at_, next);
  const bool good = !damaged && (sum & 0xFFu) == *ByteAt(data + 8 * length);
  // A damaged header may name the wrong address: the one that follows the last block is likelier.
  const bool headerDamaged = Damaged(at_, data);
  AddBlock(headerDamaged && expected_ ? *expected_ : address, data, length, !good);
  at_ = next;
  if (!good) {
    // Behind a bad record the bytes may have slipped: the next record shows where they are.
    const std::optional<std::uint8_t> following = ByteAt(at_);
    realign_ = damaged || (following && *following != kRecordMark && *following != kEndMark);
  }
  return true;
}

// The next record whose checksum holds, from the bit where the reading was
// lost; failing that, the record that should follow at the address expected.
bool Ac1FileReader::Realign(bool finishing) {
  const std::size_t from = at_;
  const std::size_t last = from + kRealignBits;
  if (!finishing && bits_.size() < last + 8 * 262) return false;
  for (std::size_t bit = from; Available(bit, 4) && bit < last; ++bit) {
    const std::uint8_t mark = *ByteAt(bit);
    if (mark == kEndMark && expected_ && bit > from && !Damaged(bit, bit + 24) && Available(bit, 3) &&
        (bit - from) % 8 == 0) {
      at_ = bit;
      realign_ = false;
      return true;
    }
    if (mark != kRecordMark) continue;
    const std::uint8_t lengthByte = *ByteAt(bit + 8);
    const std::size_t length = lengthByte == 0 ? 256 : lengthByte;
    if (!Available(bit + 32, length + 1) || Damaged(bit, bit + 32 + 8 * (length + 1))) continue;
    const auto address = static_cast<std::uint16_t>(*ByteAt(bit + 16) | *ByteAt(bit + 24) << 8);
    unsigned sum = (address & 0xFFu) + (address >> 8);
    for (std::size_t i = 0; i < length; ++i) sum += *ByteAt(bit + 32 + 8 * i);
    if ((sum & 0xFFu) != *ByteAt(bit + 32 + 8 * length)) continue;
    at_ = bit;
    realign_ = false;
    return true;
  }
  // Nothing found: the file ends with what was read.
  stage_ = Stage::Done;
  return false;
}

bool Ac1FileReader::ReadBasicData(bool finishing) {
  if (!Available(at_, 2)) {
    if (finishing) stage_ = Stage::NoFile;
    return false;
  }
  const std::size_t length = std::size_t{*ByteAt(at_)} << 8 | *ByteAt(at_ + 8);
  const std::size_t data = at_ + 16;
  if (!Available(data, length)) {
    if (!finishing) return false;
    const std::size_t there = bits_.size() > data ? (bits_.size() - data) / 8 : 0;
    AddBlock(kBasicStart, data, std::min(there, length), true);
    stage_ = Stage::Done;
    return false;
  }
  AddBlock(kBasicStart, data, length, Damaged(at_, data + 8 * length));
  file_.complete = true;
  file_.endTime = TimeOf(data + 8 * length);
  at_ = data + 8 * length;
  stage_ = Stage::Done;
  return true;
}

std::optional<TapeFile> Ac1FileReader::TakeFile() {
  if (stage_ != Stage::Done || !syncEnd_) return std::nullopt;
  TapeFile file = std::move(file_);
  while (!file.name.empty() && (file.name.back() == ' ' || file.name.back() == '\0')) file.name.pop_back();
  if (file.blocks.empty()) {
    file.load = file.format == TapeFormat::BasicCsave ? kBasicStart : 0;
    file.end = file.load;
    return file;
  }
  std::size_t low = 0xFFFF;
  std::size_t high = 0;
  for (const TapeBlock& block : file.blocks) {
    if (block.bytes.empty()) continue;
    low = std::min<std::size_t>(low, block.address);
    // A block that runs past FFFFh is kept as far as the memory goes.
    high = std::max<std::size_t>(high, std::min<std::size_t>(0xFFFF, block.address + block.bytes.size() - 1));
  }
  file.load = static_cast<std::uint16_t>(low);
  file.end = static_cast<std::uint16_t>(std::max(low, high));
  if (file.endTime == 0) file.endTime = TimeOf(bits_.size());
  return file;
}

}  // namespace quarnel::tape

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
// Zeros between records beyond this many end a file that lost its end; so
// does a search for the next record that finds none this far.
constexpr std::size_t kMostBitsBetweenRecords = 8 * 2048;
constexpr std::size_t kMostSearchBits = 8 * 2048;
// A record's bytes besides its data: the mark, the length, the address and the checksum.
constexpr std::size_t kRecordFrame = 5;
// What may follow the end mark and its start address: a few stray bits before
// the sound ends, or the lead of another file.
constexpr std::size_t kBitsAfterEnd = 24;
constexpr std::size_t kLeadBytesAfterEnd = 4;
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
      case Stage::Records: moved = searching_ ? Search(finishing) : ReadRecord(finishing); break;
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
  at_ = zerosFrom_ = first + 8 * length;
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
  readUpTo_ = std::max(readUpTo_, dataBit + 8 * (count + 1));
}

bool Ac1FileReader::SoundRecord(std::size_t bit) const {
  if (!Available(bit, 4) || *ByteAt(bit) != kRecordMark) return false;
  const std::size_t end = RecordEnd(bit);
  if (end > bits_.size() || Damaged(bit, end)) return false;
  const std::uint8_t lengthByte = *ByteAt(bit + 8);
  const std::size_t length = lengthByte == 0 ? 256 : lengthByte;
  unsigned sum = *ByteAt(bit + 16) + *ByteAt(bit + 24);
  for (std::size_t i = 0; i < length; ++i) sum += *ByteAt(bit + 32 + 8 * i);
  return (sum & 0xFFu) == *ByteAt(bit + 32 + 8 * length);
}

std::size_t Ac1FileReader::RecordEnd(std::size_t bit) const {
  const std::uint8_t lengthByte = *ByteAt(bit + 8);
  return bit + 8 * ((lengthByte == 0 ? 256u : lengthByte) + kRecordFrame);
}

// The next record continues the address, or the end mark ends the file there.
std::optional<bool> Ac1FileReader::FollowedInStep(std::size_t bit, std::uint16_t address, bool finishing) const {
  const std::size_t end = RecordEnd(bit);
  const std::optional<std::uint8_t> mark = ByteAt(end);
  if (!mark) {
    // The sound ended with the record: nothing behind it contradicts it.
    if (finishing) return bits_.size() <= end + kBitsAfterEnd;
    return std::nullopt;
  }
  if (*mark == kEndMark) {
    const std::optional<bool> ends = EndsHere(end, finishing);
    return ends ? std::optional<bool>(*ends) : std::nullopt;
  }
  if (*mark != kRecordMark) return false;
  if (!Available(end, 4)) return finishing ? std::optional<bool>(false) : std::nullopt;
  const auto next = static_cast<std::uint16_t>(*ByteAt(end + 16) | *ByteAt(end + 24) << 8);
  const std::uint8_t lengthByte = *ByteAt(bit + 8);
  return next == static_cast<std::uint16_t>(address + (lengthByte == 0 ? 256u : lengthByte));
}

// The end mark has no checksum: it counts where the sound ends behind its
// start address, or the lead of another file follows.
std::optional<bool> Ac1FileReader::EndsHere(std::size_t bit, bool finishing) const {
  if (!Available(bit, 3 + kLeadBytesAfterEnd)) {
    if (!finishing) return std::nullopt;
    return Available(bit, 3) && bits_.size() <= bit + 24 + kBitsAfterEnd && !Damaged(bit, bit + 24);
  }
  for (std::size_t i = 0; i < kLeadBytesAfterEnd; ++i) {
    if (*ByteAt(bit + 24 + 8 * i) != 0) return false;
  }
  return !Damaged(bit, bit + 24);
}

// A record read in step whose checksum fails is most likely the one that should follow.
std::uint16_t Ac1FileReader::BadRecordAddress(std::size_t mark) const {
  const auto address = static_cast<std::uint16_t>(*ByteAt(mark + 16) | *ByteAt(mark + 24) << 8);
  return afterRecord_ && expected_ ? *expected_ : address;
}

void Ac1FileReader::StartSearch(std::size_t from) {
  searching_ = true;
  searchFrom_ = searchAt_ = from;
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
    // Where the bytes went out of step an 'x' is as likely as any other byte.
    if (!afterRecord_ || Damaged(at_, at_ + 24)) {
      const std::optional<bool> ends = EndsHere(at_, finishing);
      if (!ends) return false;
      if (!*ends) {
        StartSearch(at_);
        return true;
      }
    }
    file_.run = static_cast<std::uint16_t>(*ByteAt(at_ + 8) | *ByteAt(at_ + 16) << 8);
    file_.complete = true;
    file_.endTime = TimeOf(at_ + 24);
    at_ += 24;
    stage_ = Stage::Done;
    return true;
  }
  if (*mark != kRecordMark) {
    // Zeros may stand between the records of two blocks; any other byte shows
    // that the bytes went out of step.
    if (*mark != 0 || Damaged(at_, at_ + 8)) {
      StartSearch(at_);
      return true;
    }
    at_ += 8;
    afterRecord_ = false;
    if (at_ - zerosFrom_ > kMostBitsBetweenRecords) stage_ = Stage::Done;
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
  const std::size_t next = data + 8 * (length + 1);
  if (!Available(data, length + 1)) {
    if (!finishing) return false;
    // Cut off by the recording's end: what is there, at its address.
    const std::size_t there = (bits_.size() - data) / 8;
    if (there > 0) AddBlock(BadRecordAddress(at_), data, there, true);
    stage_ = Stage::Done;
    return false;
  }
  if (SoundRecord(at_)) {
    AddBlock(address, data, length, false);
    at_ = zerosFrom_ = next;
    afterRecord_ = true;
    return true;
  }
  // The checksum fails, or bits were lost: where the next record begins tells
  // whether the bytes behind it are still in step.
  const std::optional<bool> inStep = FollowedInStep(at_, BadRecordAddress(at_), finishing);
  if (!inStep) return false;
  if (*inStep) {
    AddBlock(BadRecordAddress(at_), data, length, true);
    at_ = zerosFrom_ = next;
    afterRecord_ = true;
    return true;
  }
  passed_ = PassedRecord{at_, BadRecordAddress(at_), length};
  StartSearch(data);
  return true;
}

Ac1FileReader::Found Ac1FileReader::Candidate(std::size_t bit, bool finishing) const {
  const Found later = finishing ? Found::Nothing : Found::Wait;
  const std::optional<std::uint8_t> mark = ByteAt(bit);
  if (!mark) return later;
  if (*mark == kEndMark) {
    const std::optional<bool> ends = EndsHere(bit, finishing);
    if (!ends) return Found::Wait;
    return *ends ? Found::End : Found::Nothing;
  }
  if (*mark != kRecordMark) return Found::Nothing;
  if (!Available(bit, 4) || RecordEnd(bit) > bits_.size()) return later;
  if (!SoundRecord(bit)) return Found::Nothing;
  // The address continues the file, as far as the bytes passed over could hold;
  // a record elsewhere counts when the next one follows it in step.
  const auto address = static_cast<std::uint16_t>(*ByteAt(bit + 16) | *ByteAt(bit + 24) << 8);
  if (!expected_ || static_cast<std::uint16_t>(address - *expected_) <= (bit - searchFrom_) / 8 + kRecordFrame) {
    return Found::Record;
  }
  const std::optional<bool> inStep = FollowedInStep(bit, address, finishing);
  if (!inStep) return Found::Wait;
  return *inStep ? Found::Record : Found::Nothing;
}

bool Ac1FileReader::Search(bool finishing) {
  for (; searchAt_ <= searchFrom_ + kMostSearchBits; ++searchAt_) {
    const Found found = Candidate(searchAt_, finishing);
    if (found == Found::Wait) return false;
    if (found == Found::Nothing) {
      if (searchAt_ >= bits_.size()) break;
      continue;
    }
    std::optional<std::uint16_t> address;
    if (found == Found::Record)
      address = static_cast<std::uint16_t>(*ByteAt(searchAt_ + 16) | *ByteAt(searchAt_ + 24) << 8);
    CloseGap(searchAt_, address);
    at_ = zerosFrom_ = searchAt_;
    searching_ = false;
    return true;
  }
  // Nothing found: the file ends with what was read.
  CloseGap(searchAt_, std::nullopt);
  searching_ = false;
  stage_ = Stage::Done;
  return false;
}

// A record right before the one found, whose mark the damage hit: its length
// and address still say that it ends where the found one begins.
void Ac1FileReader::TakeRecordBefore(std::size_t bit, std::uint16_t address) {
  std::size_t lengths[2] = {256, 0};
  if (expected_) lengths[1] = static_cast<std::uint16_t>(address - *expected_);
  for (const std::size_t length : lengths) {
    if (length == 0 || length > 256 || bit < 8 * (length + kRecordFrame) + 2) continue;
    // A bit gained or lost in the damage leaves it a little out of step.
    for (const int slip : {0, -1, 1, -2, 2}) {
      const auto mark = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bit - 8 * (length + kRecordFrame)) + slip);
      if (mark < readUpTo_ || mark + 16 < searchFrom_ || mark + 32 > bit) continue;
      const auto start = static_cast<std::uint16_t>(address - length);
      if (*ByteAt(mark + 8) != (length & 0xFF) || *ByteAt(mark + 16) != (start & 0xFF) ||
          *ByteAt(mark + 24) != start >> 8) {
        continue;
      }
      const std::size_t data = mark + 32;
      unsigned sum = (start & 0xFFu) + (start >> 8);
      for (std::size_t i = 0; i < length; ++i) sum += *ByteAt(data + 8 * i);
      const bool good =
          data + 8 * (length + 1) == bit && !Damaged(mark + 8, bit) && (sum & 0xFFu) == *ByteAt(data + 8 * length);
      AddBlock(start, data, length, !good);
      return;
    }
  }
}

void Ac1FileReader::CloseGap(std::size_t bit, std::optional<std::uint16_t> address) {
  if (!passed_ && address) TakeRecordBefore(bit, *address);
  if (passed_) {
    // The record passed over reaches to the next one, at most as far as its header said.
    std::size_t length = passed_->length;
    if (address) {
      const auto distance = static_cast<std::uint16_t>(*address - passed_->address);
      if (distance > 0 && distance <= 256) length = distance;
    }
    AddBlock(passed_->address, passed_->mark + 32, length, true);
    passed_.reset();
  }
  if (!address || !expected_) return;
  // Records of which not even the mark was found: as many bytes as the tape between could hold.
  const std::size_t gap = static_cast<std::uint16_t>(*address - *expected_);
  if (gap == 0 || gap > (bit - searchFrom_) / 8) return;
  if (bit - searchFrom_ == 8 * (gap + kRecordFrame) && gap <= 256) {
    // One record whose mark was hit: its bytes where they stand.
    AddBlock(*expected_, searchFrom_ + 32, gap, true);
    return;
  }
  for (std::size_t done = 0; done < gap; done += 256) {
    TapeBlock lost;
    lost.address = static_cast<std::uint16_t>(*expected_ + done);
    lost.bytes.assign(std::min<std::size_t>(256, gap - done), 0);
    lost.bad = lost.missing = true;
    lost.time = TimeOf(searchFrom_);
    file_.blocks.push_back(std::move(lost));
  }
  expected_ = *address;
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

// The bytes of the AC1's own format, from its bits: the sync byte E6h (19h
// when the signal is inverted), then either the monitor's layout (55h, the
// name, zeros, records "<" length address data checksum, the end "x" and the
// start address) or the BASIC interpreter's (the name, D3h, the length, the
// program from 60F7h). Both are read by position. A record whose checksum is
// wrong or whose bits were lost is kept at its own address and marked bad.
// Where the bytes went out of step (bits lost or gained in a crease, a
// drop-out) the reader finds the next record by its bits: a "<" at any bit,
// whose checksum holds and whose address continues the file; it never takes
// a record there whose checksum fails, so damage invents no blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tape/biphase_bits.h"
#include "tape/tape_file.h"

namespace quarnel::tape {

class Ac1FileReader {
 public:
  // `origin`: the time of the first bit to come, for the times kept per bit;
  // `leadStart`: where the lead tone before the sync byte began, when it was
  // heard before the bits began; otherwise the first bit of the lead tells.
  Ac1FileReader(double origin, std::optional<double> leadStart);

  void Take(const std::vector<TapeBit>& bits);
  // The rhythm was lost before the next bit.
  void TakeBreak();
  // The sound is over. `lastBit` is the bit the level after the last edge
  // stands for, used only where it is the one bit the file lacks.
  void Finish(const TapeBit& lastBit);

  bool Synced() const { return syncEnd_.has_value(); }
  // The file is read to its end, or the bits are no file of this format.
  bool Done() const { return stage_ == Stage::Done || stage_ == Stage::NoFile; }
  // Of the bit to come within its byte, once the bytes are aligned; -1 before.
  int BitInByte() const;
  // The file read, once Done and a sync byte was found; nothing otherwise.
  std::optional<TapeFile> TakeFile();

 private:
  enum class Stage { Sync, Header, Name, Records, BasicData, Done, NoFile };

  void Advance(bool finishing);
  bool FindSync();
  bool ReadHeader(bool finishing);
  bool ReadName(bool finishing);
  bool ReadRecord(bool finishing);
  bool ReadBasicData(bool finishing);
  bool Search(bool finishing);

  // What a search for the next record found at a bit.
  enum class Found { Nothing, Record, End, Wait };
  Found Candidate(std::size_t bit, bool finishing) const;
  // The record whose mark is at `bit` in full, whose checksum holds and that nothing damaged.
  bool SoundRecord(std::size_t bit) const;
  std::size_t RecordEnd(std::size_t bit) const;
  // The mark behind the record at `bit` (which has `address`): a record that
  // continues it, or the file's end, shows the bytes in step; nothing while unknown.
  std::optional<bool> FollowedInStep(std::size_t bit, std::uint16_t address, bool finishing) const;
  std::optional<bool> EndsHere(std::size_t bit, bool finishing) const;
  void StartSearch(std::size_t from);
  // Where a search found the next record (or the end) at `bit` with `address`:
  // the record it passed over, and blocks that left no trace, are kept at their addresses.
  void CloseGap(std::size_t bit, std::optional<std::uint16_t> address);
  void TakeRecordBefore(std::size_t bit, std::uint16_t address);
  std::uint16_t BadRecordAddress(std::size_t mark) const;

  // The byte whose first bit is at `bit`, or nothing when not all its bits are there.
  std::optional<std::uint8_t> ByteAt(std::size_t bit) const;
  bool Available(std::size_t bit, std::size_t bytes) const { return bit + 8 * bytes <= bits_.size(); }
  // True when a break or a filled-in bit lies among the bits from `from` to `to`.
  bool Damaged(std::size_t from, std::size_t to) const;
  double TimeOf(std::size_t bit) const;
  void AddBlock(std::uint16_t address, std::size_t dataBit, std::size_t count, bool bad);

  double origin_;
  std::optional<double> leadStart_;
  std::vector<std::uint8_t> bits_;
  std::vector<float> times_;            // of each bit, from origin_
  std::vector<std::size_t> breaks_;     // bit indices after which the rhythm was lost, or guessed
  std::size_t run_ = 0;                 // equal bits up to at_, while the sync is sought
  std::size_t leaderEnd_ = 0;           // the bit after the last one of a stretch of lead
  std::optional<std::size_t> syncEnd_;  // the bit after the sync byte
  bool inverted_ = false;
  Stage stage_ = Stage::Sync;
  std::size_t at_ = 0;                     // the next byte to read, as a bit index
  std::optional<std::uint16_t> expected_;  // the address the next record should have
  bool afterRecord_ = false;               // at_ is where the last record ended: a record there is in step
  std::size_t zerosFrom_ = 0;              // where the zeros skipped since began
  std::size_t readUpTo_ = 0;               // the bit after the last record taken
  // A search for the next record by its bits, after the bytes went out of step.
  bool searching_ = false;
  std::size_t searchFrom_ = 0;  // the bit where the bytes were last known in step
  std::size_t searchAt_ = 0;    // the next bit to try
  // A record read in step whose checksum failed and whose end did not show
  // where the next one begins: kept once the search finds the next one.
  struct PassedRecord {
    std::size_t mark = 0;
    std::uint16_t address = 0;
    std::size_t length = 0;  // as its header says
  };
  std::optional<PassedRecord> passed_;
  TapeFile file_;
};

}  // namespace quarnel::tape

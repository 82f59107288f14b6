#include "tape/tape_scanner.h"

#include <algorithm>
#include <cmath>

namespace quarnel::tape {
namespace {

// A lead tone before a file has thousands of half-waves; a Turbo block inside
// a file has 14 of them.
constexpr int kLeadHalfWaves = 200;
constexpr int kBlockLeadHalfWaves = 8;
// Runs of at least this many half-waves, within this part of each other's
// half-wave and a few half-waves apart, are one tone.
constexpr int kToneHalfWaves = 16;
constexpr double kSameTone = 0.1;
constexpr double kToneGapPeriods = 8.0;
// Half-waves within these parts of the lead's go on with it; the standard
// format's lead has a longer last half-wave in every byte (1.25).
constexpr double kRunLow = 0.72;
constexpr double kRunHigh = 1.38;
constexpr int kRunAveraged = 64;
// What breaks the lead tone: the AC1's first 1 of the sync byte is 2.25
// half-waves of its lead long, the Turbo sync wave's first half 0.5.
constexpr double kSyncBitLow = 1.6;
constexpr double kSyncBitHigh = 2.8;
// The sync byte's first 1 and the border edge after it: 3.25 half-waves of the lead.
constexpr double kSyncPairLow = 2.7;
constexpr double kSyncPairHigh = 3.8;
constexpr double kTurboSyncLow = 0.3;
constexpr double kTurboSyncHigh = 0.72;
// A Turbo block's lead within a file is the file's own, give or take wow.
constexpr double kSameLead = 0.35;
// Seconds without a block after which an open Turbo file has ended.
constexpr double kTurboFileWait = 2.0;
// The edges of a click: two edges closer than these parts of the shortest half-wave.
constexpr double kGlitchPart = 0.25;
constexpr double kUnknownGlitch = 30e-6;
// The lead tones' half-waves, from 30 % fast on a clock of 2.5 MHz to 20 %
// slow on 1.9 MHz, with room to spare (332 and 510 us at speed): a steady
// tone of other half-waves (a run of Turbo zeros, mains hum) is no lead.
constexpr double kShortestAc1Lead = 150e-6;
constexpr double kLongestAc1Lead = 520e-6;
constexpr double kShortestTurboLead = 240e-6;
constexpr double kLongestLeadHalfWave = 0.001;
// A stretch of sound ends at a pause this long; shorter or sparser ones are no signal.
constexpr double kStretchGap = 0.25;
constexpr double kShortestUnknown = 0.2;
constexpr long kFewestUnknownEdges = 40;
// Sound quieter than this part of the files' level is hiss; unless, like a
// voice, it is louder than this part and most of its half-waves last longer
// than this, as hiss's do not (about a tenth of them).
constexpr double kHissPart = 0.35;
constexpr double kVoicePart = 0.07;
constexpr double kSlowPart = 0.5;
constexpr double kSlowHalfWave = 0.0003;
// Sound between files is also kept in windows of this length, so that words
// stand out from the hiss around them, which keeps its level from window to
// window within a tenth: syllables whose windows are this many times as loud
// as the recording's own hiss floor (a low part of all such windows' levels),
// but quieter than a machine's signal, with pauses no longer than a stretch's,
// are one voice once they have sounded this long.
constexpr double kWindowSeconds = 0.02;
constexpr long kFewestWindowEdges = 3;
constexpr double kFloorQuantile = 0.25;
constexpr double kAboveFloor = 2.0;
constexpr double kShortestVoice = 0.2;
// A file's lead tone swells before it is steady, and its last edges ring on.
constexpr double kBesideFile = 0.25;
constexpr std::size_t kTurboNameMarks = 8;
constexpr std::size_t kFewestNameMarks = 6;

}  // namespace

double TapeScanner::GlitchLimit() const {
  switch (mode_) {
    case Mode::Biphase: return kGlitchPart * 0.5 * biphase_->BitTime();
    case Mode::Turbo: return kGlitchPart * 0.5 * turbo_->BitTime();
    case Mode::Hunt: break;
  }
  // The shortest half-wave of either format is about a quarter of its lead
  // tone's. A steady tone far slower than any lead (mains hum) says nothing of
  // the half-waves to come.
  const bool lead = runCount_ >= 8 && runPeriod_ <= kLongestLeadHalfWave;
  return lead ? kGlitchPart * 0.25 * runPeriod_ : kUnknownGlitch;
}

void TapeScanner::OnEdge(const Edge& edge) {
  if (pending_) {
    if (edge.time - pending_->time < GlitchLimit()) {
      pending_.reset();
      return;
    }
    Deliver(*pending_);
  }
  pending_ = edge;
}

void TapeScanner::Deliver(const Edge& edge) {
  switch (mode_) {
    case Mode::Hunt: Hunt(edge); break;
    case Mode::Biphase: BiphaseEdge(edge); break;
    case Mode::Turbo: TurboEdge(edge); break;
  }
  previous_ = edge;
}

// --- Lead tones ---------------------------------------------------------------

void TapeScanner::StartRun(const Edge& edge) {
  runCount_ = 0;
  if (!previous_) return;
  runStart_ = previous_->time;
  runPeriod_ = runSum_ = edge.time - previous_->time;
  runCount_ = 1;
  runSwing_ = edge.swing;
}

void TapeScanner::Hunt(const Edge& edge) {
  if (turboFile_ && edge.time - turboLastBlock_ > kTurboFileWait) CloseTurboFile();
  Unclaimed(edge);
  if (!previous_) return;
  if (runCount_ == 0) {
    StartRun(edge);
    return;
  }
  if (held_) {
    // The lead broke at the held edge by a half-wave that is no sync bit
    // alone; with this one it makes the full wave of the sync byte's first
    // 1 and the border after it, as a phase shift leaves it.
    const HeldBreak held = *held_;
    held_.reset();
    const double pair = (edge.time - held.before.time) / runPeriod_;
    if (pair >= kSyncPairLow && pair <= kSyncPairHigh) {
      StartStandard(held.edge, held.before);
      BiphaseEdge(edge);
      return;
    }
    StartRun(edge);
    return;
  }
  const double interval = edge.time - previous_->time;
  const double ratio = interval / runPeriod_;
  if (ratio >= kRunLow && ratio <= kRunHigh) {
    ++runCount_;
    runSwing_ += edge.swing;
    FollowTone(edge);
    if (runCount_ <= kRunAveraged) {
      runSum_ += interval;
      runPeriod_ = runSum_ / runCount_;
    } else {
      runPeriod_ += (interval - runPeriod_) / kRunAveraged;
    }
    return;
  }
  if (StartDecoder(edge, ratio)) return;
  if (runCount_ >= kLeadHalfWaves && StandardLead() &&
      ((ratio > kRunHigh && ratio < kSyncBitLow) || (ratio > kSyncBitHigh && ratio < kSyncPairHigh))) {
    held_ = HeldBreak{edge, *previous_};
    return;
  }
  StartRun(edge);
}

void TapeScanner::FollowTone(const Edge& edge) {
  if (runCount_ < kToneHalfWaves) return;
  if (runCount_ == kToneHalfWaves) {
    const bool same = tone_ && std::fabs(runPeriod_ / tone_->period - 1.0) < kSameTone &&
                      runStart_ - tone_->heard.last < kToneGapPeriods * runPeriod_ && tone_->heard.start < runStart_;
    if (same) {
      // The run before is part of the tone now, its edges counted with the earlier ones.
      tone_->heard.edges += tone_->runEdges;
      tone_->heard.swing += tone_->runSwing;
    } else {
      tone_ = Tone{{runStart_, edge.time, 0, 0, 0, {}}, runPeriod_};
    }
  }
  tone_->heard.last = edge.time;
  tone_->period = runPeriod_;
  tone_->runEdges = runCount_;
  tone_->runSwing = runSwing_;
}

const TapeScanner::Tone* TapeScanner::LeadTone() const {
  const bool same = tone_ && runCount_ >= kToneHalfWaves && tone_->heard.start < runStart_ &&
                    std::fabs(runPeriod_ / tone_->period - 1.0) < kSameTone;
  return same ? &*tone_ : nullptr;
}

// Where the lead tone of the run began, before hiss broke it.
double TapeScanner::LeadStart() const {
  const Tone* tone = LeadTone();
  return tone ? tone->heard.start : runStart_;
}

bool TapeScanner::StandardLead() const {
  const bool blockLead = turboFile_ && std::fabs(runPeriod_ / turboLead_ - 1.0) < kSameLead;
  return !blockLead && runPeriod_ >= kShortestAc1Lead && runPeriod_ <= kLongestAc1Lead;
}

// `middle` is the middle edge of the sync byte's first 1; `before` the lead's last edge.
void TapeScanner::StartStandard(const Edge& middle, const Edge& before) {
  CloseTurboFile();
  Claim(LeadStart());
  biphase_.emplace(runPeriod_, middle);
  reader_.emplace(LeadStart(), LeadStart());
  readerFirst_ = true;
  // The lead tone was heard as half-waves: its last bits, then the first 1 of the sync byte.
  bits_.assign(16, TapeBit{!middle.rising, before.time});
  bits_.push_back({middle.rising, middle.time});
  reader_->Take(bits_);
  mode_ = Mode::Biphase;
  runCount_ = 0;
}

bool TapeScanner::StartDecoder(const Edge& edge, double ratio) {
  const bool blockLead = turboFile_ && std::fabs(runPeriod_ / turboLead_ - 1.0) < kSameLead;
  if (runCount_ < (blockLead ? kBlockLeadHalfWaves : kLeadHalfWaves)) return false;
  if (StandardLead() && ratio >= kSyncBitLow && ratio <= kSyncBitHigh) {
    StartStandard(edge, *previous_);
    return true;
  }
  if (ratio >= kTurboSyncLow && ratio < kTurboSyncHigh && runPeriod_ >= kShortestTurboLead &&
      runPeriod_ <= kLongestLeadHalfWave) {
    if (turboFile_) {
      CutStretch(LeadStart());
    } else {
      Claim(LeadStart());
    }
    turboBlockLead_ = LeadStart();
    turbo_.emplace(runPeriod_, *previous_, edge);
    mode_ = Mode::Turbo;
    runCount_ = 0;
    return true;
  }
  return false;
}

// --- The AC1's own format ---------------------------------------------------------

void TapeScanner::BiphaseEdge(const Edge& edge) {
  Count(edge);
  bits_.clear();
  const BiphaseBits::Step step = biphase_->OnEdge(edge, bits_);
  if (step == BiphaseBits::Step::Ended) {
    EndBiphase();
    Hunt(edge);
    return;
  }
  if (step == BiphaseBits::Step::Lost) reader_->TakeBreak();
  if (!bits_.empty()) reader_->Take(bits_);
  if (reader_->Done()) {
    // A file ends; another may follow in the same rhythm, without a pause.
    if (!TakeAc1File()) {
      biphase_.reset();
      reader_.reset();
      mode_ = Mode::Hunt;
      return;
    }
    reader_.emplace(edge.time, std::nullopt);
    readerFirst_ = false;
  }
  biphase_->SetBitInByte(reader_->BitInByte());
  biphase_->SetInsideFile(reader_->Synced() && !reader_->Done());
}

void TapeScanner::EndBiphase() {
  reader_->Finish(biphase_->LastBitFromLevel());
  TakeAc1File();
  biphase_.reset();
  reader_.reset();
  mode_ = Mode::Hunt;
}

bool TapeScanner::TakeAc1File() {
  std::optional<TapeFile> file = reader_->TakeFile();
  if (!file) {
    if (readerFirst_) Release();
    return false;
  }
  AddFile(std::move(*file));
  return true;
}

// --- Turbo ------------------------------------------------------------------------

void TapeScanner::TurboEdge(const Edge& edge) {
  Count(edge);
  const TurboBlockReader::Step step = turbo_->OnEdge(edge);
  if (step == TurboBlockReader::Step::Reading) return;
  turboLastBlock_ = edge.time;
  TakeTurboBlock(turbo_->Block());
  turbo_.reset();
  mode_ = Mode::Hunt;
  if (step == TurboBlockReader::Step::Broken) Hunt(edge);
}

void TapeScanner::TakeTurboBlock(const TurboBlock& block) {
  std::size_t marks = 0;
  for (std::size_t i = 0; i < kTurboNameMarks; ++i) marks += block.bytes[i] == 'N' ? 1 : 0;
  if (block.complete && block.address == kTurboNameBlock && marks >= kFewestNameMarks) {
    OpenTurboFile(block);
    return;
  }
  if (!turboFile_) {
    Release();  // blocks without a name block are no file
    return;
  }
  // A block read only in part, where not even its address came, was no block.
  if (!block.complete && block.bitsRead < 16) return;
  const std::size_t count = turboHave_.size();
  const unsigned offset = static_cast<unsigned>(block.address - turboFile_->load);
  std::size_t index = turboNext_;
  if (block.good && block.address >= turboFile_->load && offset % kTurboBlockBytes == 0 &&
      offset / kTurboBlockBytes < count) {
    index = offset / kTurboBlockBytes;
  }
  if (index >= count) return;
  // Blocks passed over never came: they belong between the last one heard and this one.
  if (index > turboNext_) {
    const double from = turboNext_ == 0 ? turboFile_->time : turboBlockTime_;
    for (std::size_t i = turboNext_; i < index; ++i) {
      turboSkippedAt_[i] = from + (block.time - from) * static_cast<double>(i + 1 - turboNext_) /
                                      static_cast<double>(index + 1 - turboNext_);
    }
  }
  turboBlockTime_ = block.time;
  // The file's lead tone at the speed heard last, so that wow does not lose the next one.
  turboLead_ = turbo_->BitTime() * 1020.0 / 501.0;
  TapeBlock kept;
  kept.address = static_cast<std::uint16_t>(turboFile_->load + index * kTurboBlockBytes);
  kept.bytes.assign(block.bytes.begin(), block.bytes.end());
  kept.bad = !block.good;
  kept.time = block.time;
  if (turboHave_[index]) {
    // Read twice: a good reading stays.
    auto same = std::find_if(turboFile_->blocks.begin(), turboFile_->blocks.end(),
                             [&kept](const TapeBlock& b) { return b.address == kept.address; });
    if (same != turboFile_->blocks.end() && same->bad && !kept.bad) *same = kept;
  } else {
    turboFile_->blocks.push_back(std::move(kept));
    turboHave_[index] = true;
  }
  turboNext_ = index + 1;
  if (std::all_of(turboHave_.begin(), turboHave_.end(), [](bool have) { return have; })) CloseTurboFile();
}

void TapeScanner::OpenTurboFile(const TurboBlock& nameBlock) {
  CloseTurboFile();
  const auto& b = nameBlock.bytes;
  TapeFile file;
  file.format = TapeFormat::Turbo;
  file.time = turboBlockLead_;
  file.name.assign(b.begin() + 8, b.begin() + 24);
  while (!file.name.empty() && (file.name.back() == ' ' || file.name.back() == '\0')) file.name.pop_back();
  file.type = static_cast<char>(b[26]);
  file.end = static_cast<std::uint16_t>(b[27] | b[28] << 8);
  file.load = static_cast<std::uint16_t>(b[29] | b[30] << 8);
  file.headerBad = !nameBlock.good;
  const std::size_t count = file.end >= file.load ? (file.end - file.load) / kTurboBlockBytes + 1 : 0;
  turboFile_ = std::move(file);
  turboHave_.assign(count, false);
  turboSkippedAt_.assign(count, -1.0);
  turboNext_ = 0;
  turboLead_ = turbo_->LeadHalfWave();
  if (count == 0) CloseTurboFile();
}

void TapeScanner::CloseTurboFile() {
  if (!turboFile_) return;
  TapeFile& file = *turboFile_;
  for (std::size_t i = 0; i < turboHave_.size(); ++i) {
    if (turboHave_[i]) continue;
    TapeBlock lost;
    lost.address = static_cast<std::uint16_t>(file.load + i * kTurboBlockBytes);
    lost.bytes.assign(kTurboBlockBytes, 0);
    lost.bad = lost.missing = true;
    lost.time = turboSkippedAt_[i] >= 0 ? turboSkippedAt_[i] : turboLastBlock_;
    file.blocks.push_back(std::move(lost));
  }
  std::stable_sort(file.blocks.begin(), file.blocks.end(),
                   [](const TapeBlock& a, const TapeBlock& b) { return a.address < b.address; });
  // The file's end was heard when its last block was; a block lost before it is named on its own.
  file.complete = !turboHave_.empty() && turboHave_.back();
  file.endTime = turboLastBlock_;
  AddFile(std::move(file));
  turboFile_.reset();
  turboHave_.clear();
}

// --- Sound that no file claims ------------------------------------------------------

void TapeScanner::Count(const Edge& edge) {
  claimedSwing_ += edge.swing;
  ++claimedEdges_;
  claimLast_ = edge.time;
}

void TapeScanner::Unclaimed(const Edge& edge) {
  if (stretch_ && edge.time - stretch_->last > kStretchGap) CloseStretch();
  if (!stretch_) {
    stretch_ = Stretch{edge.time, edge.time, 0, 0, 0, {}};
  } else if (edge.time - stretch_->last >= kSlowHalfWave) {
    ++stretch_->slow;
  }
  stretch_->last = edge.time;
  stretch_->swing += edge.swing;
  ++stretch_->edges;
  std::vector<Window>& windows = stretch_->windows;
  if (windows.empty() || edge.time - windows.back().start >= kWindowSeconds) windows.push_back({edge.time, 0, 0});
  windows.back().swing += edge.swing;
  ++windows.back().edges;
}

void TapeScanner::CloseStretch() {
  if (stretch_ && stretch_->last - stretch_->start >= kShortestUnknown && stretch_->edges >= kFewestUnknownEdges) {
    candidates_.push_back(*stretch_);
  }
  stretch_.reset();
}

// The lead tone heard from `from` on belongs to a decoder: the stretch ends before it.
void TapeScanner::CutStretch(double from) {
  if (!stretch_) return;
  const Tone* tone = LeadTone();
  const long leadEdges = runCount_ + (tone ? tone->heard.edges : 0);
  stretch_->edges -= leadEdges;
  stretch_->swing -= runSwing_ + (tone ? tone->heard.swing : 0.0);
  // The lead's half-waves are slow ones.
  stretch_->slow = std::max(0L, std::min(stretch_->slow - leadEdges, stretch_->edges));
  if (stretch_->start >= from || stretch_->edges <= 0) {
    stretch_.reset();
  } else {
    stretch_->last = std::min(stretch_->last, from);
    std::vector<Window>& windows = stretch_->windows;
    while (!windows.empty() && windows.back().start >= from) windows.pop_back();
    CloseStretch();
  }
}

void TapeScanner::Claim(double from) {
  CutStretch(from);
  claimStart_ = from;
  claimLast_ = from;
  // The lead tone is the decoder's: if it finds no file, the lead is sound that is none.
  const Tone* tone = LeadTone();
  claimedSwing_ = runSwing_ + (tone ? tone->heard.swing : 0.0);
  claimedEdges_ = runCount_ + (tone ? tone->heard.edges : 0);
}

// The decoder found no file: what it heard is unknown sound.
void TapeScanner::Release() {
  if (claimedEdges_ == 0) return;
  const Stretch heard{claimStart_, claimLast_, claimedSwing_, claimedEdges_, 0, {}};
  if (stretch_ && heard.start - stretch_->last <= kStretchGap) {
    stretch_->last = std::max(stretch_->last, heard.last);
    stretch_->swing += heard.swing;
    stretch_->edges += heard.edges;
  } else {
    CloseStretch();
    stretch_ = heard;
  }
  claimedEdges_ = 0;
  claimedSwing_ = 0;
}

void TapeScanner::AddFile(TapeFile file) {
  if (claimedEdges_ > 0) fileSwings_.push_back(claimedSwing_ / static_cast<double>(claimedEdges_));
  claimedEdges_ = 0;
  claimedSwing_ = 0;
  contents_.files.push_back(std::move(file));
}

// --- The end ------------------------------------------------------------------

void TapeScanner::Finish(double seconds) {
  if (pending_) Deliver(*pending_);
  pending_.reset();
  if (mode_ == Mode::Biphase) EndBiphase();
  if (mode_ == Mode::Turbo) {
    turbo_->Finish();
    TakeTurboBlock(turbo_->Block());
    turbo_.reset();
    mode_ = Mode::Hunt;
  }
  CloseTurboFile();
  CloseStretch();
  double reference = 0;
  for (const double swing : fileSwings_) reference = std::max(reference, swing);
  if (fileSwings_.empty()) {
    for (const Stretch& c : candidates_) reference = std::max(reference, c.swing / static_cast<double>(c.edges));
  }
  const double floor = HissFloor();
  for (const Stretch& c : candidates_) {
    // Loud sound, or a voice: quieter, but with most of its edges at the pace
    // of low notes, where hiss's come fast.
    const double edges = static_cast<double>(c.edges);
    const double level = c.swing / edges;
    const bool voice = level >= kVoicePart * reference && static_cast<double>(c.slow) >= kSlowPart * edges;
    if (level >= kHissPart * reference || voice) {
      contents_.unknown.push_back({c.start});
    } else {
      AddSpokenWords(c, floor, kHissPart * reference);
    }
  }
  std::stable_sort(contents_.unknown.begin(), contents_.unknown.end(),
                   [](const UnknownSignal& a, const UnknownSignal& b) { return a.time < b.time; });
  std::stable_sort(contents_.files.begin(), contents_.files.end(),
                   [](const TapeFile& a, const TapeFile& b) { return a.time < b.time; });
  contents_.seconds = seconds;
}

// The level of the hiss between files: a low part of the windows heard there.
double TapeScanner::HissFloor() const {
  std::vector<double> levels;
  for (const Stretch& c : candidates_) {
    for (const Window& w : c.windows) {
      if (w.edges >= kFewestWindowEdges) levels.push_back(w.swing / static_cast<double>(w.edges));
    }
  }
  if (levels.empty()) return 0;
  const auto at = levels.begin() + static_cast<std::ptrdiff_t>(kFloorQuantile * static_cast<double>(levels.size() - 1));
  std::nth_element(levels.begin(), at, levels.end());
  return *at;
}

bool TapeScanner::InsideFile(double time) const {
  return std::any_of(contents_.files.begin(), contents_.files.end(), [time](const TapeFile& f) {
    return time >= f.time - kBesideFile && time <= f.endTime + kBesideFile;
  });
}

// Syllables clearly above the hiss floor, their pauses short: each such run is one unknown signal, from its start.
void TapeScanner::AddSpokenWords(const Stretch& stretch, double floor, double machine) {
  if (floor <= 0) return;
  double runStart = 0;
  double runEnd = -1;
  double sounded = 0;
  bool reported = false;
  for (const Window& w : stretch.windows) {
    const double level = w.swing / static_cast<double>(w.edges);
    const bool loud =
        w.edges >= kFewestWindowEdges && level >= kAboveFloor * floor && level < machine && !InsideFile(w.start);
    if (!loud) continue;
    if (runEnd < 0 || w.start - runEnd > kStretchGap) {
      runStart = w.start;
      sounded = 0;
      reported = false;
    }
    runEnd = w.start + kWindowSeconds;
    sounded += kWindowSeconds;
    if (!reported && sounded >= kShortestVoice) {
      contents_.unknown.push_back({runStart});
      reported = true;
    }
  }
}

TapeContents TapeScanner::TakeContents() { return std::move(contents_); }

}  // namespace quarnel::tape

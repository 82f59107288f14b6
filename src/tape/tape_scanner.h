// Listening to a recording from its first edge to its last: lead tones are
// found by their steady half-waves, and what breaks a lead tone tells the
// format: a half-wave twice as long is the first 1 of the AC1's sync byte, one
// half as long the Turbo format's sync wave. Each file's bytes come from the
// format's reader; sound that yields no file is kept as an unknown signal.
#pragma once

#include <optional>
#include <vector>

#include "tape/ac1_file_reader.h"
#include "tape/biphase_bits.h"
#include "tape/edge_detector.h"
#include "tape/edge_streams.h"
#include "tape/tape_file.h"
#include "tape/turbo_block_reader.h"

namespace quarnel::tape {

class TapeScanner final : public EdgeListener {
 public:
  void OnEdge(const Edge& edge) override;
  bool WantsTurboEdges() const override { return mode_ == Mode::Turbo; }
  // The recording ends at `seconds`.
  void Finish(double seconds);
  TapeContents TakeContents();

 private:
  enum class Mode { Hunt, Biphase, Turbo };

  void Deliver(const Edge& edge);
  void Hunt(const Edge& edge);
  void StartRun(const Edge& edge);
  bool StartDecoder(const Edge& edge, double ratio);
  bool StandardLead() const;
  void StartStandard(const Edge& middle, const Edge& before);
  void BiphaseEdge(const Edge& edge);
  void EndBiphase();
  bool TakeAc1File();
  void TurboEdge(const Edge& edge);
  void TakeTurboBlock(const TurboBlock& block);
  void OpenTurboFile(const TurboBlock& nameBlock);
  void CloseTurboFile();
  double GlitchLimit() const;

  // What no file claims: stretches of sound, kept until the end, when their
  // level against the files' tells sound from hiss.
  void Count(const Edge& edge);
  void Unclaimed(const Edge& edge);
  void CloseStretch();
  void CutStretch(double from);
  void Claim(double from);
  void Release();
  void AddFile(TapeFile file);

  Mode mode_ = Mode::Hunt;
  std::optional<Edge> pending_;  // held back one edge, to drop the pairs of a click
  std::optional<Edge> previous_;

  // The lead tone being heard.
  int runCount_ = 0;
  double runPeriod_ = 0;
  double runSum_ = 0;
  double runStart_ = 0;
  double runSwing_ = 0;
  // A short piece of a stretch: from its first edge, the edges and their swing.
  struct Window {
    double start = 0;
    double swing = 0;
    long edges = 0;
  };
  // Sound heard from `start` to `last`: its edges and their swing.
  struct Stretch {
    double start = 0;
    double last = 0;
    double swing = 0;
    long edges = 0;
    long slow = 0;  // edges that came slower than hiss makes them
    std::vector<Window> windows;
  };
  double HissFloor() const;
  bool InsideFile(double time) const;
  void AddSpokenWords(const Stretch& stretch, double floor, double machine);
  // The tone the lead belongs to: runs of the same half-wave one after the
  // other, where hiss broke the lead, make one tone from where the first began.
  struct Tone {
    Stretch heard;  // from the first run's start to the last edge; the edges of the runs before the one being heard
    double period = 0;
    long runEdges = 0;  // of the last run heard in it
    double runSwing = 0;
  };
  std::optional<Tone> tone_;
  void FollowTone(const Edge& edge);
  // The tone the run being heard belongs to, if it began before the run.
  const Tone* LeadTone() const;
  double LeadStart() const;
  // A lead broken by a half-wave that the next one may show to be the sync.
  struct HeldBreak {
    Edge edge;
    Edge before;
  };
  std::optional<HeldBreak> held_;

  std::optional<BiphaseBits> biphase_;
  std::optional<Ac1FileReader> reader_;
  bool readerFirst_ = false;  // the reader that began with the lead tone, not after a file
  std::vector<TapeBit> bits_;

  std::optional<TurboBlockReader> turbo_;
  std::optional<TapeFile> turboFile_;
  std::vector<bool> turboHave_;         // per block of the open file
  std::vector<double> turboSkippedAt_;  // where a block passed over should have been, or -1
  double turboBlockTime_ = 0;           // of the last block taken
  std::size_t turboNext_ = 0;           // the block expected next
  double turboLead_ = 0;
  double turboLastBlock_ = 0;
  double turboBlockLead_ = 0;  // where the lead tone of the block being read began

  // Sound of the decoder now at work, and the stretch no file claims.
  double claimStart_ = 0;
  double claimLast_ = 0;
  double claimedSwing_ = 0;
  long claimedEdges_ = 0;
  std::optional<Stretch> stretch_;
  std::vector<Stretch> candidates_;
  std::vector<double> fileSwings_;

  TapeContents contents_;
};

}  // namespace quarnel::tape

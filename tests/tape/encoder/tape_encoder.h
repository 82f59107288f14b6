// A cassette recorder for the tests: AC1 files as the monitor, the BASIC
// interpreter and monitor 8's Turbo save would write them, as half-waves of
// the output bit, then as a recording with what tapes and recorders do to it.
// Written from the formats' description alone; it shares nothing with the
// decoder, so that the two cannot agree on a mistake.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quarnel::testing::tape {

// One half-wave: the output bit held high or low for so many seconds.
struct HalfWave {
  double seconds = 0;
  bool high = false;
};
using Signal = std::vector<HalfWave>;

// How the saving machine times its half-waves.
struct MachineTiming {
  double clockHz = 2'000'000;  // the AC1's clock; another machine's differs a little
  double jitterCycles = 0;     // each half-wave off by up to this many cycles, either way
  unsigned seed = 1;
};

// A block of memory to save, at its address.
struct MemoryBlock {
  std::uint16_t address = 0;
  std::vector<std::uint8_t> bytes;
};

// The monitor's "S": lead, sync, 'U', name, zeros, records, end and start address.
struct StandardSave {
  std::string name;
  std::size_t nameLength = 6;       // 6, 16 or 40 as the monitor's build has it
  std::vector<MemoryBlock> blocks;  // several make one file at several addresses
  std::size_t recordLength = 256;
  std::uint16_t run = 0;
  std::set<std::size_t> wrongChecksums;  // records (counted from 0) saved with a wrong checksum
  std::size_t bytesBetweenBlocks = 0;    // zeros between the records of two blocks
};
Signal SaveStandard(const StandardSave& save, const MachineTiming& timing);

// The BASIC interpreter's CSAVE: the program as it stands from 60F7h.
Signal SaveBasic(const std::string& name, const std::vector<std::uint8_t>& program, const MachineTiming& timing);

// Monitor 8's "K": name block, then 32-byte blocks from `load` to `end`.
struct TurboSave {
  std::string name;
  char type = 'P';
  std::uint16_t load = 0;
  std::vector<std::uint8_t> bytes;       // the last block is padded with 0FFh
  std::set<std::size_t> wrongChecksums;  // data blocks (counted from 0) with a wrong checksum
};
Signal SaveTurbo(const TurboSave& save, const MachineTiming& timing);

// Damage on the tape itself, at a time of the recording, before the recorder's
// playback chain shapes it.
struct TapeDamage {
  enum class Kind {
    Burst,    // loud noise, as a crease makes
    DropOut,  // the level falls to a hundredth
    // Someone speaking into the microphone: a voice of about 120 Hz whose pitch
    // wanders, through the resonances of a mouth, in syllables of a fifth of a
    // second with hissed consonants between them, at `level` of full scale.
    Speech,
    // Words spoken close to the microphone, as a person says them: syllables
    // of 100 to 300 ms, each of two or three tones between 150 and 900 Hz
    // that swell and fade, with pauses of 50 to 200 ms between them.
    Words,
  };
  Kind kind = Kind::Burst;
  double from = 0;  // seconds into the recording
  double seconds = 0;
  double level = 0.5;
};

// What the recording does to the signal.
struct Recorder {
  double speed = 1.0;   // 1.3: played 30 % fast
  double wowDepth = 0;  // 0.15: speed swings 15 % either way
  double wowHz = 0.7;
  double asymmetry = 0;  // high half-waves this part longer, low ones as much shorter
  // Rounded edges: the head and amplifier rise and fall as one RC stage each,
  // with time constants of their own; unequal ones make the high half-waves
  // shorter or longer than the low ones, as the zero crossings see them.
  double riseSeconds = 0;
  double fallSeconds = 0;
  double lowPassSeconds = 0;  // a recorder's treble loss, as one RC stage
  double highPassHz = 0;      // its bass loss, the AC coupling of its stages: the level sags within a half-wave
  // A phase shift that leaves every level as it is (a first-order all-pass at
  // this corner): the low notes come late against the high ones, so a long
  // half-wave is followed by a short one, their sum unchanged.
  double allPassHz = 0;
  double noise = 0;      // white noise, its standard deviation as a part of the quietest piece's amplitude
  double dcOffset = 0;   // as a part of full scale
  double humLevel = 0;   // mains hum at 50 Hz and its harmonics 100 and 150 Hz, as a part of full scale
  double hissLevel = 0;  // the recorder's own white noise, as a part of full scale
  bool inverted = false;
  bool dropLastHalfWave = false;  // the recording stops before the last half-wave of each piece
  std::vector<TapeDamage> damages;
  unsigned seed = 7;
};

// A piece of the tape: silence, then a signal at its own level (0..1 of full scale).
struct TapePiece {
  Signal signal;
  double level = 0.7;
  double silenceBefore = 0.5;
};

struct Recording {
  std::uint32_t sampleRate = 44100;
  std::uint16_t bits = 16;
  std::uint16_t channels = 1;
  int signalChannel = 0;  // of a stereo recording: 0 left, 1 right, 2 both
  double silenceAfter = 0.3;
};

// The samples, -1..1, of the pieces one after the other.
std::vector<float> Render(const std::vector<TapePiece>& pieces, const Recorder& recorder, std::uint32_t sampleRate,
                          double silenceAfter);
// A PCM WAV file of the samples.
std::string WavFile(const std::vector<float>& samples, const Recording& recording);
std::string RecordTape(const std::vector<TapePiece>& pieces, const Recorder& recorder, const Recording& recording);

// A burst of loud noise over part of the samples, as a crease in the tape makes.
void Crease(std::vector<float>& samples, std::uint32_t sampleRate, double from, double seconds, unsigned seed);
// A drop-out: the tape leaves the head and the level falls to almost nothing
// (a hundredth), the recorder's hiss left.
void DropOut(std::vector<float>& samples, std::uint32_t sampleRate, double from, double seconds);

}  // namespace quarnel::testing::tape

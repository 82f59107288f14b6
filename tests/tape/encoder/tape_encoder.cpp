/*
 * Builds tape recordings in two stages: the save functions lay out a file's bytes or words and
 * turn them into timed half-waves, and Render, then WavFile, turn half-waves into samples and a
 * PCM file. Byte formats go through Ac1Bits, Turbo through TurboWriter, and both time their
 * half-waves with SignalBuilder. Render lays the pieces end to end, with one clock and one sample
 * vector that Silence and Sample keep in step, then applies damage, the filters and the noise in a
 * fixed order. The random sources take their seeds from the arguments, so a failing case can be
 * repeated.
 */
#include "tape/encoder/tape_encoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace quarnel::testing::tape {
namespace {

// Builds a signal half-wave by half-wave, timed in clock cycles with the machine's jitter.
class SignalBuilder {
 public:
  // The jitter is drawn evenly from -jitterCycles to +jitterCycles, so jitterCycles must not be
  // negative.
  explicit SignalBuilder(const MachineTiming& timing)
      : timing_(timing), random_(timing.seed), jitter_(-timing.jitterCycles, timing.jitterCycles) {}

  void Add(double cycles, bool high) {
    // Each half-wave gets its own error, which moves all later edges with it. Without jitter
    // nothing is drawn. At 2 MHz, 657 cycles become 328.5 us.
    const double jittered = cycles + (timing_.jitterCycles > 0 ? jitter_(random_) : 0.0);
    signal_.push_back({jittered / timing_.clockHz, high});
  }
  // Lengthens the last half-wave.
  void Lengthen(double cycles) { signal_.back().seconds += cycles / timing_.clockHz; }
  // Moves the signal out, so the builder is finished after this call.
  Signal Take() { return std::move(signal_); }

 private:
  MachineTiming timing_;
  std::mt19937 random_;
  std::uniform_real_distribution<double> jitter_;
  Signal signal_;
};

// --- The AC1's own format -----------------------------------------------------------

// A 0 is high then low, a 1 low then high; the second half is 673 cycles, 676
// when a 1 follows; the last half-wave of a byte is 163 cycles longer.
Signal Ac1Bits(const std::vector<std::uint8_t>& bytes, const MachineTiming& timing) {
  SignalBuilder out(timing);
  std::vector<bool> bits;
  for (const std::uint8_t byte : bytes) {
    for (int i = 7; i >= 0; --i) bits.push_back(((byte >> i) & 1) != 0);
  }
  for (std::size_t i = 0; i < bits.size(); ++i) {
    const bool one = bits[i];
    // The last bit of all has no successor and is timed as if a 0 followed.
    const bool nextIsOne = i + 1 < bits.size() && bits[i + 1];
    // Each bit adds exactly two entries, even where the level does not change between bits: a 0
    // followed by a 1 gives low 676 and low 657, which is heard as one low of 1333 cycles. Code
    // that counts entries can therefore rely on 16 per byte.
    out.Add(657, !one);
    out.Add(nextIsOne ? 676 : 673, one);
    // Must come after both halves are added, since Lengthen changes the newest entry: 673 cycles
    // become 836 at the end of a byte.
    if (i % 8 == 7) out.Lengthen(163);
  }
  return out.Take();
}

void AppendLead(std::vector<std::uint8_t>& bytes) {
  // 512 zero bytes are 4096 equal bits, or 8192 half-waves, a steady tone of about 2.8 s at 2 MHz.
  // The first bit of E6h is a 1 and ends the even pattern.
  bytes.insert(bytes.end(), 512, 0x00);
  bytes.push_back(0xE6);
}

void AppendName(std::vector<std::uint8_t>& bytes, const std::string& name, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    // A longer name is cut at `length` and a shorter one filled with spaces: "SPIEL" in 6 places
    // ends in one space.
    bytes.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : static_cast<std::uint8_t>(' '));
  }
}

// --- Turbo --------------------------------------------------------------------------

class TurboWriter {
 public:
  explicit TurboWriter(const MachineTiming& timing) : out_(timing) {}

  // After the tone, one shorter pair of half-waves marks where the words begin. It is about as
  // long as a 1 bit, but comes as two half-waves directly behind the long ones.
  void Lead(int halfWaves) {
    for (int i = 0; i < halfWaves; ++i) Step(1020);
    Step(515);
    Step(511);
  }
  void Word(std::uint16_t word) {
    // Bits go out lowest first, unlike in Ac1Bits. A 1 is one half-wave of 499 cycles, a 0 is two
    // that add up to 503, so bits last about equally long and differ in their number of toggles.
    // The polarity of a bit depends on how many 1s came before it.
    for (int i = 0; i < 16; ++i) {
      if ((word >> i) & 1) {
        Step(499);
      } else {
        Step(250);
        Step(253);
      }
    }
  }
  // Writes 18 words: the address, 16 data words and the checksum. `bytes` must point to at least
  // 32 bytes.
  void Block(std::uint16_t address, const std::uint8_t* bytes, bool wrongChecksum) {
    Word(address);
    unsigned sum = address;
    for (int i = 0; i < 16; ++i) {
      // The low byte comes first in memory: 34h, 12h becomes 1234h.
      const auto word = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
      Word(word);
      sum += word;
    }
    // The sum covers the address as well as the data and keeps its low 16 bits. A wrong checksum
    // is one too high, so it always differs from the right one.
    Word(static_cast<std::uint16_t>(sum + (wrongChecksum ? 1 : 0)));
  }
  Signal Take() { return out_.Take(); }

 private:
  // Each step toggles the output.
  void Step(double cycles) {
    // Toggled before the half-wave is added, so the first one is high. The level carries on
    // through leads and blocks.
    level_ = !level_;
    out_.Add(cycles, level_);
  }
  SignalBuilder out_;
  bool level_ = false;
};

// --- The recorder -------------------------------------------------------------------

// The signal's level, +1 or -1, averaged over each sample's span.
void Sample(const Signal& signal, const Recorder& recorder, double level, std::uint32_t rate, double& clock,
            std::vector<float>& out) {
  const double samplePeriod = 1.0 / rate;
  // The next sample's start follows from the samples already written, so `clock` must stand at the
  // end of `out` on entry. Silence leaves it there.
  double sampleStart = static_cast<double>(out.size()) * samplePeriod;
  double sum = 0;
  for (const HalfWave& half : signal) {
    // The speed is taken once per half-wave, at its start. The depth must stay below 1, or the
    // tape would stand still or run backwards.
    const double wow = 1.0 + recorder.wowDepth * std::sin(2 * std::numbers::pi * recorder.wowHz * clock);
    const double shape = half.high ? 1.0 + recorder.asymmetry : 1.0 - recorder.asymmetry;
    const double seconds = half.seconds * shape / (recorder.speed * wow);
    double from = clock;
    const double to = clock + seconds;
    const double value = half.high ? level : -level;
    // Closes each sample that ends within this half-wave. What is left over goes into `sum` and is
    // completed by the next half-wave, so a sample a quarter high and three quarters low gets -0.5
    // of the level.
    while (to >= sampleStart + samplePeriod) {
      sum += value * (sampleStart + samplePeriod - from);
      out.push_back(static_cast<float>(sum / samplePeriod));
      sum = 0;
      from = sampleStart += samplePeriod;
    }
    sum += value * (to - from);
    clock = to;
  }
  // The last, partly covered sample is written as if the rest of it were silent, and the clock
  // moves on to its end.
  if (sum != 0) {
    out.push_back(static_cast<float>(sum / samplePeriod));
    clock = static_cast<double>(out.size()) * samplePeriod;
  }
}

void Silence(double seconds, std::uint32_t rate, double& clock, std::vector<float>& out) {
  const auto count = static_cast<std::size_t>(seconds * rate);
  out.insert(out.end(), count, 0.0f);
  // Taken from the sample count, not by adding `seconds`, so that the fraction of a sample cut off
  // above does not build up between pieces.
  clock = static_cast<double>(out.size()) / rate;
}

void LowPass(std::vector<float>& samples, double seconds, std::uint32_t rate) {
  // The part of the remaining distance an RC stage covers in one sample, about 0.25 for 80 us at
  // 44100 Hz. `seconds` must be above 0, which Render checks.
  const double a = 1.0 - std::exp(-1.0 / (seconds * rate));
  double y = 0;
  for (float& s : samples) {
    y += (s - y) * a;
    s = static_cast<float>(y);
  }
}

// The edges' own rounding: one RC stage that charges with one time constant and discharges with another.
void RoundEdges(std::vector<float>& samples, double riseSeconds, double fallSeconds, std::uint32_t rate) {
  // A time constant of 0 gives weight 1, which follows the input at once, so one direction can be
  // rounded alone. At 44100 Hz, 10 us gives about 0.90 and 60 us about 0.31.
  const auto weight = [rate](double seconds) { return seconds > 0 ? 1.0 - std::exp(-1.0 / (seconds * rate)) : 1.0; };
  const double rise = weight(riseSeconds);
  const double fall = weight(fallSeconds);
  double y = 0;
  for (float& s : samples) {
    // Rising or falling is judged against the present output, not by the sign of the input.
    y += (s - y) * (s > y ? rise : fall);
    s = static_cast<float>(y);
  }
}

// H(s) = (s - w) / (s + w), by the bilinear transform with its corner kept:
// every level passes unchanged, the phase turns from 180 degrees below the
// corner to none far above it. The signal minus twice its own low-passed self.
void AllPass(std::vector<float>& samples, double hz, std::uint32_t rate) {
  const double t = std::tan(std::numbers::pi * hz / rate);
  const double c = (1 - t) / (1 + t);
  double previousIn = 0;
  double previousOut = 0;
  for (float& s : samples) {
    // With c below 1 a constant level comes out with its sign turned, since (c - 1) / (1 - c) is
    // -1, while the fastest alternation passes as it is. For 300 Hz at 44100 Hz, c is about 0.958.
    const double y = c * s - previousIn + c * previousOut;
    previousIn = s;
    previousOut = y;
    s = static_cast<float>(y);
  }
}

double Hum(double seconds) {
  const double w = 2 * std::numbers::pi * 50.0 * seconds;
  // The fixed phases keep the harmonics from starting together. The 50 Hz part has amplitude 1,
  // and the whole can go above that.
  return std::sin(w) + 0.5 * std::sin(2 * w + 1.0) + 0.3 * std::sin(3 * w + 2.0);
}

// A two-pole resonance of a mouth or throat at `hz`, `width` Hz wide.
class Resonance {
 public:
  Resonance(double hz, double width, std::uint32_t rate) {
    // The pole's distance from the origin sets how fast the ringing dies, its angle the frequency.
    // Any width above 0 keeps it below 1, so the ringing ends. The gain is not evened out; Voice
    // scales its result afterwards.
    const double r = std::exp(-std::numbers::pi * width / rate);
    a1_ = 2 * r * std::cos(2 * std::numbers::pi * hz / rate);
    a2_ = -r * r;
  }
  double Step(double x) {
    const double y = x + a1_ * y1_ + a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a1_, a2_, y1_ = 0, y2_ = 0;
};

// The voice alone, its loudest sample at 1.
std::vector<double> Voice(std::size_t count, std::uint32_t rate, unsigned seed) {
  // The first three resonances of five vowels.
  constexpr double kVowels[5][3] = {
      {730, 1090, 2440}, {270, 2290, 3010}, {300, 870, 2240}, {530, 1840, 2480}, {570, 840, 2410}};
  constexpr double kSyllable = 0.22;
  constexpr double kVoiced = 0.16;
  std::mt19937 random(seed);
  std::normal_distribution<double> hiss(0.0, 1.0);
  std::vector<double> voice(count, 0.0);
  double phase = 0;
  // Differs from the first syllable's number, so the first sample already fills `mouth` before it
  // is used.
  long syllable = -1;
  std::vector<Resonance> mouth;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const auto now = static_cast<long>(t / kSyllable);
    if (now != syllable) {
      syllable = now;
      const auto& vowel = kVowels[random() % 5];
      mouth = {Resonance(vowel[0], 90, rate), Resonance(vowel[1], 110, rate), Resonance(vowel[2], 170, rate)};
    }
    const double within = t - static_cast<double>(syllable) * kSyllable;
    double excitation = 0;
    if (within < kVoiced) {
      const double pitch = 120.0 * (1.0 + 0.15 * std::sin(2 * std::numbers::pi * 1.3 * t));
      phase += pitch / rate;
      if (phase >= 1) {
        // Keeps the part beyond 1, so the pulses hold their average pitch although 120 Hz is 367.5
        // samples at 44100 Hz.
        phase -= 1;
        excitation = std::sin(std::numbers::pi * within / kVoiced);
      }
      voice[i] = mouth[0].Step(excitation) + 0.5 * mouth[1].Step(excitation) + 0.25 * mouth[2].Step(excitation);
    } else {
      // A hissed consonant: noise, its low notes taken off by the difference of two samples.
      const double h = hiss(random);
      voice[i] = 0.02 * (h - (i > 0 ? hiss(random) : 0.0));
    }
  }
  // Keeps the division below defined when nothing was voiced or `count` is 0.
  double loudest = 1e-9;
  for (const double v : voice) loudest = std::max(loudest, std::fabs(v));
  for (double& v : voice) v /= loudest;
  return voice;
}

// Spoken words alone, their loudest sample at 1.
std::vector<double> Words(std::size_t count, std::uint32_t rate, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> words(count, 0.0);
  std::size_t at = 0;
  while (at < count) {
    const auto length = static_cast<std::size_t>((0.1 + 0.2 * unit(random)) * rate);
    const double tones[3] = {150 + 150 * unit(random), 300 + 600 * unit(random), 150 + 750 * unit(random)};
    const double weights[3] = {1.0, 0.6, 0.3 * unit(random)};
    const double loudness = 0.4 + 0.6 * unit(random);
    // A syllable that would run past the end is cut there.
    for (std::size_t i = 0; i < length && at + i < count; ++i) {
      const double t = static_cast<double>(i) / rate;
      // Swells quickly, fades slowly.
      const double part = static_cast<double>(i) / static_cast<double>(length);
      // Both branches meet at 1 where `part` is 0.2: a syllable of 200 ms swells for 40 ms and
      // fades for 160 ms.
      const double envelope = part < 0.2 ? std::sin(std::numbers::pi / 2 * part / 0.2)
                                         : std::cos(std::numbers::pi / 2 * (part - 0.2) / 0.8);
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += weights[k] * std::sin(2 * std::numbers::pi * tones[k] * t);
      words[at + i] = loudness * envelope * sum;
    }
    at += length + static_cast<std::size_t>((0.05 + 0.15 * unit(random)) * rate);
  }
  double loudest = 1e-9;
  for (const double v : words) loudest = std::max(loudest, std::fabs(v));
  for (double& v : words) v /= loudest;
  return words;
}

void Damage(std::vector<float>& samples, const TapeDamage& damage, std::uint32_t rate, unsigned seed) {
  // Both ends are held within the recording, so damage past its end touches nothing and `last -
  // first` can serve as a length.
  const auto first = std::min(samples.size(), static_cast<std::size_t>(damage.from * rate));
  const auto last = std::min(samples.size(), static_cast<std::size_t>((damage.from + damage.seconds) * rate));
  // A burst replaces the signal and a drop-out scales it, while speech and words are added to it.
  // Their peak is 1 before scaling, so `level` is a part of full scale, whatever the piece's own
  // level.
  switch (damage.kind) {
    case TapeDamage::Kind::Burst: Crease(samples, rate, damage.from, damage.seconds, seed); break;
    case TapeDamage::Kind::DropOut: DropOut(samples, rate, damage.from, damage.seconds); break;
    case TapeDamage::Kind::Speech: {
      const std::vector<double> voice = Voice(last - first, rate, seed);
      for (std::size_t i = first; i < last; ++i) samples[i] += static_cast<float>(damage.level * voice[i - first]);
      break;
    }
    case TapeDamage::Kind::Words: {
      const std::vector<double> words = Words(last - first, rate, seed);
      for (std::size_t i = first; i < last; ++i) samples[i] += static_cast<float>(damage.level * words[i - first]);
      break;
    }
  }
}

void HighPass(std::vector<float>& samples, double hz, std::uint32_t rate) {
  const double rc = 1.0 / (2 * std::numbers::pi * hz);
  // The share of a step that remains after one sample, and again after each further one. For 800
  // Hz at 44100 Hz it is about 0.898, so over a half-wave of 328.5 us the level sags to about a
  // fifth.
  const double alpha = rc / (rc + 1.0 / rate);
  double y = 0;
  double previous = 0;
  for (float& s : samples) {
    y = alpha * (y + s - previous);
    // Must be kept before `s` is overwritten, as the next step needs the input, not the output.
    previous = s;
    s = static_cast<float>(y);
  }
}

}  // namespace

Signal SaveStandard(const StandardSave& save, const MachineTiming& timing) {
  std::vector<std::uint8_t> bytes;
  AppendLead(bytes);
  bytes.push_back('U');
  AppendName(bytes, save.name, save.nameLength);
  // A name of 40 characters fills 256 bytes together with its zeros; the other lengths have 256
  // zeros behind the name.
  bytes.insert(bytes.end(), save.nameLength == 40 ? 216 : 256, 0x00);
  // Counts on through all blocks, as wrongChecksums does: if the first block has 1300 bytes, its
  // records are 0 to 5 and the second block starts at 6.
  std::size_t record = 0;
  for (std::size_t b = 0; b < save.blocks.size(); ++b) {
    const MemoryBlock& block = save.blocks[b];
    if (b > 0) bytes.insert(bytes.end(), save.bytesBetweenBlocks, 0x00);
    // recordLength must be from 1 to 256: 0 would never advance, and the length has a single byte.
    // Of 1300 bytes the last record holds 20.
    for (std::size_t at = 0; at < block.bytes.size(); at += save.recordLength, ++record) {
      const std::size_t length = std::min(save.recordLength, block.bytes.size() - at);
      const auto address = static_cast<std::uint16_t>(block.address + at);
      bytes.push_back('<');
      bytes.push_back(static_cast<std::uint8_t>(length & 0xFF));  // 256 is written as 00h
      bytes.push_back(static_cast<std::uint8_t>(address & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(address >> 8));
      // The sum covers both address bytes and the data, but not the length: address 4000h with
      // data 01h, 02h gives 43h.
      unsigned sum = (address & 0xFFu) + (address >> 8);
      for (std::size_t i = 0; i < length; ++i) {
        bytes.push_back(block.bytes[at + i]);
        sum += block.bytes[at + i];
      }
      bytes.push_back(static_cast<std::uint8_t>(sum + (save.wrongChecksums.count(record) ? 1 : 0)));
    }
  }
  bytes.push_back('x');
  bytes.push_back(static_cast<std::uint8_t>(save.run & 0xFF));
  // The last byte of the file, so the last bit on tape is bit 0 of the run address's high byte.
  bytes.push_back(static_cast<std::uint8_t>(save.run >> 8));
  return Ac1Bits(bytes, timing);
}

Signal SaveBasic(const std::string& name, const std::vector<std::uint8_t>& program, const MachineTiming& timing) {
  std::vector<std::uint8_t> bytes;
  AppendLead(bytes);
  AppendName(bytes, name, 6);
  bytes.push_back(0xD3);
  // The length has its high byte first, unlike the addresses in the other two formats. No checksum
  // follows the program.
  bytes.push_back(static_cast<std::uint8_t>(program.size() >> 8));
  bytes.push_back(static_cast<std::uint8_t>(program.size() & 0xFF));
  bytes.insert(bytes.end(), program.begin(), program.end());
  return Ac1Bits(bytes, timing);
}

Signal SaveTurbo(const TurboSave& save, const MachineTiming& timing) {
  TurboWriter out(timing);
  // The address of the last byte itself, before padding: 33 bytes from 8000h end at 8020h, though
  // two blocks reach 803Fh. An empty save would put the end below the start.
  const auto end = static_cast<std::uint16_t>(save.load + save.bytes.size() - 1);
  // The parts must add up to the 32 bytes Block reads: 8 + 16 + 2 for the separators + 1 for the
  // type + 4 for the addresses + 1.
  std::vector<std::uint8_t> name(8, 'N');
  AppendName(name, save.name, 16);
  name.push_back(':');
  name.push_back(' ');
  name.push_back(static_cast<std::uint8_t>(save.type));
  name.push_back(static_cast<std::uint8_t>(end & 0xFF));
  name.push_back(static_cast<std::uint8_t>(end >> 8));
  name.push_back(static_cast<std::uint8_t>(save.load & 0xFF));
  name.push_back(static_cast<std::uint8_t>(save.load >> 8));
  name.push_back('L');
  out.Lead(2000);
  out.Block(0x1896, name.data(), false);
  std::vector<std::uint8_t> padded = save.bytes;
  // Rounds up to whole blocks, 33 bytes to 64, so that Block never reads past the end.
  padded.resize((padded.size() + 31) / 32 * 32, 0xFF);
  for (std::size_t block = 0; block * 32 < padded.size(); ++block) {
    // The first data block has a full lead again, about 1 s at 2 MHz; between the others 14
    // half-waves, about 7 ms, are enough.
    out.Lead(block == 0 ? 2000 : 14);
    out.Block(static_cast<std::uint16_t>(save.load + block * 32), padded.data() + block * 32,
              save.wrongChecksums.count(block) > 0);
  }
  return out.Take();
}

std::vector<float> Render(const std::vector<TapePiece>& pieces, const Recorder& recorder, std::uint32_t sampleRate,
                          double silenceAfter) {
  std::vector<float> samples;
  double clock = 0;
  double quietest = 1;
  for (const TapePiece& piece : pieces) {
    Silence(piece.silenceBefore, sampleRate, clock, samples);
    // A copy, because the piece is const and the last half-wave may have to go.
    Signal signal = piece.signal;
    if (recorder.dropLastHalfWave && !signal.empty()) signal.pop_back();
    Sample(signal, recorder, piece.level, sampleRate, clock, samples);
    quietest = std::min(quietest, piece.level);
  }
  Silence(silenceAfter, sampleRate, clock, samples);
  for (std::size_t i = 0; i < recorder.damages.size(); ++i) {
    // Each damage has a seed of its own, so two bursts on one tape are not the same noise.
    Damage(samples, recorder.damages[i], sampleRate, recorder.seed + 100 + static_cast<unsigned>(i));
  }
  // Damage is already in the samples here, so the filters shape it like the signal. Noise, hiss,
  // hum and offset are added behind the filters and stay as they are.
  if (recorder.riseSeconds > 0 || recorder.fallSeconds > 0) {
    RoundEdges(samples, recorder.riseSeconds, recorder.fallSeconds, sampleRate);
  }
  if (recorder.highPassHz > 0) HighPass(samples, recorder.highPassHz, sampleRate);
  if (recorder.allPassHz > 0) AllPass(samples, recorder.allPassHz, sampleRate);
  if (recorder.lowPassSeconds > 0) LowPass(samples, recorder.lowPassSeconds, sampleRate);
  std::mt19937 random(recorder.seed);
  // Measured against the quietest piece: 0.3 with pieces at 0.9 and 0.2 gives a deviation of 0.06
  // throughout.
  std::normal_distribution<double> noise(0.0, recorder.noise * quietest);
  std::normal_distribution<double> hiss(0.0, recorder.hissLevel);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Turned over before hum and offset are added, so dcOffset keeps its sign on an inverted tape.
    double value = recorder.inverted ? -samples[i] : samples[i];
    if (recorder.noise > 0) value += noise(random);
    if (recorder.hissLevel > 0) value += hiss(random);
    if (recorder.humLevel > 0) value += recorder.humLevel * Hum(static_cast<double>(i) / sampleRate);
    value += recorder.dcOffset;
    // Loud sums are clipped at full scale, which also keeps them within the range WavFile can
    // convert.
    samples[i] = static_cast<float>(std::clamp(value, -1.0, 1.0));
  }
  return samples;
}

// The samples must have been rendered at recording.sampleRate, and `bits` must be 8 or 16. Numbers
// are written byte by byte, low byte first, whatever the host's own order.
std::string WavFile(const std::vector<float>& samples, const Recording& recording) {
  const std::uint32_t bytesPerSample = recording.bits / 8;
  const std::uint32_t frameSize = bytesPerSample * recording.channels;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * frameSize);
  std::string wav;
  const auto put32 = [&wav](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto put16 = [&wav](std::uint32_t v) {
    wav.push_back(static_cast<char>(v & 0xFF));
    wav.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  wav += "RIFF";
  // Counts everything behind this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the data.
  put32(36 + dataSize);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(recording.channels);
  put32(recording.sampleRate);
  put32(recording.sampleRate * frameSize);
  put16(frameSize);
  put16(recording.bits);
  wav += "data";
  put32(dataSize);
  wav.reserve(wav.size() + dataSize);
  const auto putSample = [&](double value) {
    if (recording.bits == 8) {
      // 8-bit WAV samples are unsigned around 128, so -1..1 becomes 1..255; 16-bit ones are
      // signed.
      wav.push_back(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + 127 * value))));
    } else {
      put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * value))));
    }
  };
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (recording.channels == 1) {
      putSample(samples[i]);
      continue;
    }
    // The other channel holds a quiet hum, no tape signal.
    const double hum = 0.05 * std::sin(2 * std::numbers::pi * 50.0 * static_cast<double>(i) / recording.sampleRate);
    // Left goes first in each frame. With signalChannel 2 neither condition holds and both sides
    // carry the tape.
    putSample(recording.signalChannel == 1 ? hum : samples[i]);
    putSample(recording.signalChannel == 0 ? hum : samples[i]);
  }
  return wav;
}

std::string RecordTape(const std::vector<TapePiece>& pieces, const Recorder& recorder, const Recording& recording) {
  return WavFile(Render(pieces, recorder, recording.sampleRate, recording.silenceAfter), recording);
}

void Crease(std::vector<float>& samples, std::uint32_t sampleRate, double from, double seconds, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> loud(-0.8f, 0.8f);
  const auto first = static_cast<std::size_t>(from * sampleRate);
  const auto last = std::min(samples.size(), static_cast<std::size_t>((from + seconds) * sampleRate));
  // Overwrites the signal at a loudness of its own, independent of the piece's level. Called
  // through Damage, the noise still passes the filters; called on rendered samples, it stays raw.
  for (std::size_t i = first; i < last; ++i) samples[i] = loud(random);
}

void DropOut(std::vector<float>& samples, std::uint32_t sampleRate, double from, double seconds) {
  const auto first = std::min(samples.size(), static_cast<std::size_t>(from * sampleRate));
  const auto last = std::min(samples.size(), static_cast<std::size_t>((from + seconds) * sampleRate));
  // Scales instead of clearing, so a trace of the signal remains. Hiss that Render adds later is
  // not lowered.
  for (std::size_t i = first; i < last; ++i) samples[i] *= 0.01f;
}

}  // namespace quarnel::testing::tape

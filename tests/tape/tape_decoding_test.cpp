// Recordings made here from the sample files, with what tapes and recorders
// do to them, decoded back: one row per format, degradation and outcome. The
// encoder knows the formats only from their description, not from the decoder.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "support/memory_file_port.h"
#include "tape/recorded_samples.h"
#include "tape/recording.h"

namespace quarnel {
namespace {

using namespace testing::tape;
using tape::TapeFormat;

struct ExpectedFile {
  TapeFormat format;
  std::string name;
  std::uint16_t load;
  std::vector<std::uint8_t> image;  // from load to the end address
  std::optional<std::uint16_t> run;
  std::size_t blocks;
  std::vector<std::uint16_t> badBlocks;  // their addresses
};

// Damage on the tape at a place of the pieces: `part` of the way into the
// signal of piece `piece`, less `secondsBefore` (in the pause before it).
struct DamageAt {
  TapeDamage::Kind kind = TapeDamage::Kind::Burst;
  std::size_t piece = 0;
  double part = 0;
  double secondsBefore = 0;
  double seconds = 0;
  double level = 0.5;
};

struct TapeCase {
  const char* what;
  std::function<std::vector<TapePiece>()> pieces;
  Recorder recorder;
  Recording recording;
  std::vector<ExpectedFile> files;
  std::vector<int> unknownAtSecond = {};  // where sound that is no file begins, in whole seconds
  // A crease: loud noise for this long this far into the first piece's signal (a part of it).
  double creaseAt = 0;
  double creaseSeconds = 0;
  // A burst or a drop-out ruins the blocks it falls on, and no others; speech ruins none.
  std::vector<DamageAt> damages = {};
};

void PrintTo(const TapeCase& c, std::ostream* out) { *out << c.what; }

// A voice on the tape harms no block.
bool Spoken(TapeDamage::Kind kind) { return kind == TapeDamage::Kind::Speech || kind == TapeDamage::Kind::Words; }

// --- The files saved ----------------------------------------------------------------

const MachineTiming kAc1;

const std::vector<std::uint8_t>& Collection() {
  static const std::vector<std::uint8_t> bytes = AllSamples();
  return bytes;
}
const std::vector<std::uint8_t>& Game() {
  static const std::vector<std::uint8_t> bytes = SampleBytes("SPIEL_2000_27FF_2000.BIN");
  return bytes;
}
const std::vector<std::uint8_t>& BasicProgram() {
  static const std::vector<std::uint8_t> bytes = SampleBytes("QUADRAT.BAS");
  return bytes;
}

std::size_t Records(std::size_t bytes) { return (bytes + 255) / 256; }

std::vector<std::uint16_t> RecordAddresses(std::uint16_t load, std::size_t bytes) {
  std::vector<std::uint16_t> addresses;
  for (std::size_t at = 0; at < bytes; at += 256) addresses.push_back(static_cast<std::uint16_t>(load + at));
  return addresses;
}

StandardSave CollectionSave() {
  StandardSave save;
  save.name = "SAMMLUNG";
  save.nameLength = 16;
  save.blocks = {{0x4000, Collection()}};
  save.run = 0x4003;
  return save;
}

ExpectedFile CollectionFile(std::vector<std::uint16_t> bad = {}) {
  return {TapeFormat::Ac1Standard, "SAMMLUNG", 0x4000, Collection(), 0x4003, Records(Collection().size()), bad};
}

StandardSave GameSave() {
  StandardSave save;
  save.name = "SPIEL";
  save.blocks = {{0x2000, Game()}};
  save.run = 0x2000;
  return save;
}

ExpectedFile GameFile() { return {TapeFormat::Ac1Standard, "SPIEL", 0x2000, Game(), 0x2000, 1, {}}; }

ExpectedFile BasicFile() { return {TapeFormat::BasicCsave, "QUADRA", 0x60F7, BasicProgram(), std::nullopt, 1, {}}; }

TurboSave CollectionTurbo() {
  TurboSave save;
  save.name = "SAMMLUNG TURBO";
  save.type = 'P';
  save.load = 0x8000;
  save.bytes = Collection();
  return save;
}

std::size_t TurboBlocks(std::size_t bytes) { return (bytes + 31) / 32; }

ExpectedFile CollectionTurboFile(std::vector<std::uint16_t> bad = {}) {
  return {
      TapeFormat::Turbo, "SAMMLUNG TURBO", 0x8000, Collection(), std::nullopt, TurboBlocks(Collection().size()), bad};
}

std::function<std::vector<TapePiece>()> One(std::function<Signal()> signal) {
  return [signal] { return std::vector<TapePiece>{{signal(), 0.7, 0.5}}; };
}

Signal StandardOf(const StandardSave& save) { return SaveStandard(save, kAc1); }

Recorder With(std::function<void(Recorder&)> change) {
  Recorder recorder;
  change(recorder);
  return recorder;
}

Recording Rate(std::uint32_t rate, std::uint16_t bits = 16, std::uint16_t channels = 1, int signalChannel = 0) {
  Recording recording;
  recording.sampleRate = rate;
  recording.bits = bits;
  recording.channels = channels;
  recording.signalChannel = signalChannel;
  return recording;
}

const std::function<std::vector<TapePiece>()> kStandard = One([] { return StandardOf(CollectionSave()); });
const std::function<std::vector<TapePiece>()> kBasic = One([] { return SaveBasic("QUADRA", BasicProgram(), kAc1); });
const std::function<std::vector<TapePiece>()> kTurbo = One([] { return SaveTurbo(CollectionTurbo(), kAc1); });

// A machine whose clock runs 1.5 % slow and whose loops jitter by up to 20 cycles.
const MachineTiming kOtherMachine{1'970'000, 20, 5};

// A recording that stops `seconds` after the last toggle of the output, the last half-wave never closed.
std::function<std::vector<TapePiece>()> Unclosed(std::function<Signal()> signal, double seconds) {
  return [signal, seconds] {
    Signal s = signal();
    s.back().seconds = seconds;
    return std::vector<TapePiece>{{s, 0.7, 0.5}};
  };
}

Recording Ending(double silenceAfter) {
  Recording recording;
  recording.silenceAfter = silenceAfter;
  return recording;
}

// One Turbo block whose words cancel in pairs (a word, then its negative), so
// that its checksum is its address: the last bit saved, the checksum's bit 15,
// is the address's.
TurboSave TurboEndingIn(std::uint16_t load) {
  TurboSave save;
  save.name = "ENDE";
  save.type = 'D';
  save.load = load;
  for (std::size_t i = 0; i < 8; ++i) {
    const auto word = static_cast<std::uint16_t>(Game()[2 * i] | Game()[2 * i + 1] << 8);
    const auto negative = static_cast<std::uint16_t>(0x10000 - word);
    for (const std::uint16_t w : {word, negative}) {
      save.bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
      save.bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
  }
  return save;
}

ExpectedFile TurboEndingInFile(std::uint16_t load) {
  return {TapeFormat::Turbo, "ENDE", load, TurboEndingIn(load).bytes, std::nullopt, 1, {}};
}

// The game saved with this run address: the last bit saved is bit 0 of its high byte.
StandardSave GameRunningAt(std::uint16_t run) {
  StandardSave save = GameSave();
  save.run = run;
  return save;
}

ExpectedFile GameRunningAtFile(std::uint16_t run) {
  return {TapeFormat::Ac1Standard, "SPIEL", 0x2000, Game(), run, 1, {}};
}

// A recorder's chain as it leaves the level after the last toggle: coupling
// that lets it sag back towards the middle, treble loss, a little hiss, 8 bit;
// the samples stop where the recording ends.
Recorder SaggingChain() {
  Recorder r;
  r.highPassHz = 300;
  r.lowPassSeconds = 40e-6;
  r.hissLevel = 0.003;
  return r;
}

Recording EndingAt8Bit() {
  Recording recording = Rate(44100, 8);
  recording.silenceAfter = 0;
  return recording;
}

// Two files with a pause of four seconds between them, for what is heard in it.
const std::function<std::vector<TapePiece>()> kGameThenBasic = [] {
  return std::vector<TapePiece>{{StandardOf(GameSave()), 0.7, 0.5},
                                {SaveBasic("QUADRA", BasicProgram(), kAc1), 0.7, 4.0}};
};

// A recorder's playback chain as it comes: edges that rise faster than they
// fall, coupling that lets the level sag, a little treble loss.
void RecorderChain(Recorder& r) {
  r.riseSeconds = 15e-6;
  r.fallSeconds = 45e-6;
  r.highPassHz = 200;
  r.lowPassSeconds = 20e-6;
}

// The chain with the recorder's hiss, and mains hum, as parts of full scale.
Recorder ChainHissing(double hiss, double hum) {
  Recorder r;
  RecorderChain(r);
  r.hissLevel = hiss;
  r.humLevel = hum;
  return r;
}

// Words in the pause of kGameThenBasic (the game's file ends at 5,16 s, the
// BASIC program's lead begins at 9,16 s), at a level of full scale.
DamageAt WordsBefore(double secondsBefore, double seconds, double level) {
  return {
      .kind = TapeDamage::Kind::Words, .piece = 1, .secondsBefore = secondsBefore, .seconds = seconds, .level = level};
}

Recorder WithNoise(double sigma, unsigned seed) {
  Recorder r;
  r.noise = sigma;
  r.seed = seed;
  return r;
}

// Edges that rise and fall as RC stages of these time constants.
Recorder Rounded(double riseSeconds, double fallSeconds) {
  Recorder r;
  r.riseSeconds = riseSeconds;
  r.fallSeconds = fallSeconds;
  return r;
}

// Mains hum and the recorder's own hiss, as parts of full scale.
Recorder Humming(double hum, double hiss) {
  Recorder r;
  r.humLevel = hum;
  r.hissLevel = hiss;
  return r;
}

// A tape played this much faster than it was saved.
Recorder Played(double speed) {
  Recorder r;
  r.speed = speed;
  return r;
}

Recorder Shifted(Recorder r, double allPassHz) {
  r.allPassHz = allPassHz;
  return r;
}

Recorder Dull(Recorder r, double lowPassSeconds) {
  r.lowPassSeconds = lowPassSeconds;
  return r;
}

std::vector<TapeCase> Cases() {
  return {
      // format, degradation: outcome
      {"AC1 sauber", kStandard, {}, {}, {CollectionFile()}},
      {"AC1 20 % langsam", kStandard, With([](Recorder& r) { r.speed = 0.8; }), {}, {CollectionFile()}},
      {"AC1 30 % schnell", kStandard, With([](Recorder& r) { r.speed = 1.3; }), {}, {CollectionFile()}},
      {"AC1 Gleichlauf 15 %", kStandard, With([](Recorder& r) { r.wowDepth = 0.15; }), {}, {CollectionFile()}},
      {"AC1 Rauschen 0,3", kStandard, With([](Recorder& r) { r.noise = 0.3; }), {}, {CollectionFile()}},
      {"AC1 Tiefpass 80 us", kStandard, With([](Recorder& r) { r.lowPassSeconds = 80e-6; }), {}, {CollectionFile()}},
      {"AC1 Gleichspannung", kStandard, With([](Recorder& r) { r.dcOffset = 0.25; }), {}, {CollectionFile()}},
      {"AC1 umgepolt", kStandard, With([](Recorder& r) { r.inverted = true; }), {}, {CollectionFile()}},
      {"AC1 ohne letzte Halbwelle",
       kStandard,
       With([](Recorder& r) { r.dropLastHalfWave = true; }),
       {},
       {CollectionFile()}},
      {"AC1 ungleiche Halbwellen, Phasendrehung",
       kStandard,
       With([](Recorder& r) {
         r.asymmetry = 0.1;
         r.highPassHz = 100;
       }),
       {},
       {CollectionFile()}},
      {"AC1 anderer Rechner",
       One([] { return SaveStandard(CollectionSave(), kOtherMachine); }),
       {},
       {},
       {CollectionFile()}},
      {"AC1 11025 Hz, 8 Bit", kStandard, {}, Rate(11025, 8), {CollectionFile()}},
      {"AC1 48000 Hz stereo, rechts", kStandard, {}, Rate(48000, 16, 2, 1), {CollectionFile()}},
      {"AC1 Name mit 40 Zeichen",
       One([] {
         StandardSave save = GameSave();
         save.name = "EIN SPIEL MIT EINEM NAMEN AUS 40 ZEICHEN";
         save.nameLength = 40;
         return StandardOf(save);
       }),
       {},
       {},
       {{TapeFormat::Ac1Standard, "EIN SPIEL MIT EINEM NAMEN AUS 40 ZEICHEN", 0x2000, Game(), 0x2000, 1, {}}}},
      {"AC1 Name aus U, x und <",
       One([] {
         StandardSave save = GameSave();
         save.name = "Ux<x<U";
         return StandardOf(save);
       }),
       {},
       {},
       {{TapeFormat::Ac1Standard, "Ux<x<U", 0x2000, Game(), 0x2000, 1, {}}}},
      {"AC1 falsche Pruefsumme im zweiten Block",
       One([] {
         StandardSave save = CollectionSave();
         save.wrongChecksums = {1};
         return StandardOf(save);
       }),
       {},
       {},
       {CollectionFile({0x4100})}},
      {"AC1 Knick im Band", kStandard, {}, {}, {CollectionFile()}, {}, 0.8, 0.05},
      {"AC1 in zwei Teilen: Bild bei 1000h, Programm bei 2000h",
       One([] {
         StandardSave save;
         save.name = "BILD";
         save.blocks = {{0x1000, Collection()}, {0x2000, Game()}};
         save.bytesBetweenBlocks = 20;
         save.run = 0x2000;
         return StandardOf(save);
       }),
       {},
       {},
       {{TapeFormat::Ac1Standard,
         "BILD",
         0x1000,
         [] {
           std::vector<std::uint8_t> image(0x2000 - 0x1000, 0);
           std::copy(Collection().begin(), Collection().end(), image.begin());
           image.insert(image.end(), Game().begin(), Game().end());
           return image;
         }(),
         0x2000,
         Records(Collection().size()) + 1,
         {}}}},

      {"BASIC sauber", kBasic, {}, {}, {BasicFile()}},
      {"BASIC 30 % schnell, Rauschen",
       kBasic,
       With([](Recorder& r) {
         r.speed = 1.3;
         r.noise = 0.3;
       }),
       {},
       {BasicFile()}},
      {"BASIC umgepolt, Tiefpass",
       kBasic,
       With([](Recorder& r) {
         r.inverted = true;
         r.lowPassSeconds = 80e-6;
       }),
       {},
       {BasicFile()}},
      {"BASIC ohne letzte Halbwelle", kBasic, With([](Recorder& r) { r.dropLastHalfWave = true; }), {}, {BasicFile()}},
      {"BASIC Name beginnt mit U",
       One([] { return SaveBasic("UHR", BasicProgram(), kAc1); }),
       {},
       {},
       {{TapeFormat::BasicCsave, "UHR", 0x60F7, BasicProgram(), std::nullopt, 1, {}}}},

      {"Turbo sauber", kTurbo, {}, {}, {CollectionTurboFile()}},
      {"Turbo 20 % langsam", kTurbo, With([](Recorder& r) { r.speed = 0.8; }), {}, {CollectionTurboFile()}},
      {"Turbo 30 % schnell", kTurbo, With([](Recorder& r) { r.speed = 1.3; }), {}, {CollectionTurboFile()}},
      {"Turbo Gleichlauf 15 %", kTurbo, With([](Recorder& r) { r.wowDepth = 0.15; }), {}, {CollectionTurboFile()}},
      {"Turbo Rauschen 0,3", kTurbo, With([](Recorder& r) { r.noise = 0.3; }), {}, {CollectionTurboFile()}},
      {"Turbo Tiefpass 80 us",
       kTurbo,
       With([](Recorder& r) { r.lowPassSeconds = 80e-6; }),
       {},
       {CollectionTurboFile()}},
      {"Turbo Gleichspannung", kTurbo, With([](Recorder& r) { r.dcOffset = -0.25; }), {}, {CollectionTurboFile()}},
      {"Turbo umgepolt", kTurbo, With([](Recorder& r) { r.inverted = true; }), {}, {CollectionTurboFile()}},
      {"Turbo ohne letzte Halbwelle",
       kTurbo,
       With([](Recorder& r) { r.dropLastHalfWave = true; }),
       {},
       {CollectionTurboFile()}},
      {"Turbo ungleiche Halbwellen",
       kTurbo,
       With([](Recorder& r) { r.asymmetry = 0.15; }),
       {},
       {CollectionTurboFile()}},
      {"Turbo anderer Rechner",
       One([] { return SaveTurbo(CollectionTurbo(), kOtherMachine); }),
       {},
       {},
       {CollectionTurboFile()}},
      {"Turbo 22050 Hz, 8 Bit", kTurbo, {}, Rate(22050, 8), {CollectionTurboFile()}},
      {"Turbo falsche Pruefsumme im dritten Block",
       One([] {
         TurboSave save = CollectionTurbo();
         save.wrongChecksums = {2};
         return SaveTurbo(save, kAc1);
       }),
       {},
       {},
       {CollectionTurboFile({0x8040})}},

      // What a cassette recorder's analog chain does, one effect a row.
      {"AC1 Phasendrehung 150 Hz", kStandard, With([](Recorder& r) { r.allPassHz = 150; }), {}, {CollectionFile()}},
      {"AC1 Phasendrehung 300 Hz", kStandard, With([](Recorder& r) { r.allPassHz = 300; }), {}, {CollectionFile()}},
      {"AC1 Phasendrehung 700 Hz", kStandard, With([](Recorder& r) { r.allPassHz = 700; }), {}, {CollectionFile()}},
      {"BASIC Phasendrehung 150 Hz", kBasic, With([](Recorder& r) { r.allPassHz = 150; }), {}, {BasicFile()}},
      {"Turbo Phasendrehung 300 Hz", kTurbo, With([](Recorder& r) { r.allPassHz = 300; }), {}, {CollectionTurboFile()}},
      {"Turbo Phasendrehung 1500 Hz, 20 % schnell", kTurbo, Shifted(Played(1.2), 1500), {}, {CollectionTurboFile()}},
      {"Turbo Phasendrehung 1500 Hz, 25 % schnell", kTurbo, Shifted(Played(1.25), 1500), {}, {CollectionTurboFile()}},
      {"AC1 Kopplung 800 Hz", kStandard, With([](Recorder& r) { r.highPassHz = 800; }), {}, {CollectionFile()}},
      {"BASIC Kopplung 800 Hz", kBasic, With([](Recorder& r) { r.highPassHz = 800; }), {}, {BasicFile()}},
      {"Turbo Kopplung 800 Hz", kTurbo, With([](Recorder& r) { r.highPassHz = 800; }), {}, {CollectionTurboFile()}},
      {"AC1 Flanken steigen schneller als sie fallen", kStandard, Rounded(10e-6, 60e-6), {}, {CollectionFile()}},
      {"Turbo Flanken steigen schneller als sie fallen", kTurbo, Rounded(10e-6, 60e-6), {}, {CollectionTurboFile()}},
      {"AC1 Recorder: Flanken, Kopplung, Tiefpass, 25 % schnell",
       kStandard,
       With([](Recorder& r) {
         RecorderChain(r);
         r.speed = 1.25;
       }),
       {},
       {CollectionFile()}},
      {"AC1 leise mit Netzbrummen", kStandard, Humming(0.02, 0.002), {}, {CollectionFile()}},
      {"BASIC leise mit Netzbrummen", kBasic, Humming(0.01, 0.002), {}, {BasicFile()}},
      {"Turbo leise mit Netzbrummen", kTurbo, Humming(0.02, 0.002), {}, {CollectionTurboFile()}},
      {"AC1 Netzbrummen ohne Rauschen", kStandard, Humming(0.01, 0), {}, {CollectionFile()}},

      // White noise of 0.3 of the level, another stretch of it each time.
      {"AC1 Rauschen 0,3, zweite Folge", kStandard, WithNoise(0.3, 21), {}, {CollectionFile()}},
      {"AC1 Rauschen 0,3, dritte Folge", kStandard, WithNoise(0.3, 22), {}, {CollectionFile()}},
      {"BASIC Rauschen 0,3", kBasic, WithNoise(0.3, 23), {}, {BasicFile()}},
      {"Turbo Rauschen 0,3, zweite Folge", kTurbo, WithNoise(0.3, 24), {}, {CollectionTurboFile()}},
      {"Turbo Rauschen 0,3, dritte Folge", kTurbo, WithNoise(0.3, 25), {}, {CollectionTurboFile()}},
      // Hiss of nearly half the level takes it over its middle between the edges, and breaks the lead tone into
      // unknown signal, unless the level is averaged over a part of the half-wave.
      {"AC1 Rauschen 0,45", kStandard, WithNoise(0.45, 31), {}, {CollectionFile()}},
      {"BASIC Rauschen 0,45", kBasic, WithNoise(0.45, 33), {}, {BasicFile()}},
      {"AC1 30 % schnell, Tiefpass 80 us, anderer Rechner",
       One([] { return SaveStandard(CollectionSave(), kOtherMachine); }),
       With([](Recorder& r) {
         r.speed = 1.3;
         r.lowPassSeconds = 80e-6;
       }),
       {},
       {CollectionFile()}},
      {"Turbo 30 % schnell, Tiefpass 80 us, anderer Rechner",
       One([] { return SaveTurbo(CollectionTurbo(), kOtherMachine); }),
       With([](Recorder& r) {
         r.speed = 1.3;
         r.lowPassSeconds = 80e-6;
       }),
       {},
       {CollectionTurboFile()}},
      // Treble loss leaves Turbo's short half-waves little of their level above the noise.
      {"Turbo Tiefpass 40 us, Rauschen 0,3", kTurbo, Dull(WithNoise(0.3, 8), 40e-6), {}, {CollectionTurboFile()}},
      {"Turbo Tiefpass 40 us, Rauschen 0,3, zweite Folge",
       kTurbo,
       Dull(WithNoise(0.3, 13), 40e-6),
       {},
       {CollectionTurboFile()}},
      {"Turbo Tiefpass 60 us, Rauschen 0,25", kTurbo, Dull(WithNoise(0.25, 14), 60e-6), {}, {CollectionTurboFile()}},
      // Hiss breaks a dull lead tone into runs; they are one tone, the file's from its beginning, and no unknown
      // signal.
      {"AC1 Tiefpass 80 us, Rauschen 0,3", kStandard, Dull(WithNoise(0.3, 1), 80e-6), {}, {CollectionFile()}},
      {"AC1 Tiefpass 80 us, Rauschen 0,3, zweite Folge",
       kStandard,
       Dull(WithNoise(0.3, 3), 80e-6),
       {},
       {CollectionFile()}},
      {"AC1 Tiefpass 80 us, Rauschen 0,3, dritte Folge",
       kStandard,
       Dull(WithNoise(0.3, 7), 80e-6),
       {},
       {CollectionFile()}},
      // A phase shift takes the level over its middle before the step; hiss then makes a step of it there.
      {"AC1 Phasendrehung 150 Hz, Rauschen 0,3", kStandard, Shifted(WithNoise(0.3, 2), 150), {}, {CollectionFile()}},
      {"AC1 Phasendrehung 150 Hz, Rauschen 0,3, zweite Folge",
       kStandard,
       Shifted(WithNoise(0.3, 3), 150),
       {},
       {CollectionFile()}},
      {"AC1 Phasendrehung 150 Hz, Rauschen 0,3, dritte Folge",
       kStandard,
       Shifted(WithNoise(0.3, 13), 150),
       {},
       {CollectionFile()}},
      {"Turbo 22050 Hz, Rauschen 0,2", kTurbo, WithNoise(0.2, 26), Rate(22050), {CollectionTurboFile()}},
      {"Turbo 11025 Hz", kTurbo, {}, Rate(11025), {CollectionTurboFile()}},
      {"Turbo 11025 Hz, 8 Bit, Tiefpass 40 us",
       kTurbo,
       With([](Recorder& r) { r.lowPassSeconds = 40e-6; }),
       Rate(11025, 8),
       {CollectionTurboFile()}},

      // The recording stops before the last half-wave has ended.
      {"Turbo endet 0,3 ms nach der letzten Flanke",
       Unclosed([] { return SaveTurbo(CollectionTurbo(), kAc1); }, 0.0003),
       {},
       Ending(0),
       {CollectionTurboFile()}},
      {"Turbo endet 0,4 ms nach der letzten Flanke",
       Unclosed([] { return SaveTurbo(CollectionTurbo(), kAc1); }, 0.0004),
       {},
       Ending(0),
       {CollectionTurboFile()}},
      {"AC1 endet 0,3 ms nach der letzten Flanke",
       Unclosed([] { return StandardOf(CollectionSave()); }, 0.0003),
       {},
       Ending(0),
       {CollectionFile()}},
      // The same through a recorder's chain, with the last bit a 1 and a 0: the
      // checksum's bit 15 (Turbo), bit 0 of the run address's high byte (AC1).
      {"Turbo endet 0,25 ms nach der letzten Flanke, letztes Bit 1, Kopplung, Tiefpass, Rauschen",
       Unclosed([] { return SaveTurbo(TurboEndingIn(0x8000), kAc1); }, 0.00025),
       SaggingChain(),
       EndingAt8Bit(),
       {TurboEndingInFile(0x8000)}},
      {"Turbo endet 0,4 ms nach der letzten Flanke, letztes Bit 1, Kopplung, Tiefpass, Rauschen",
       Unclosed([] { return SaveTurbo(TurboEndingIn(0xC000), kAc1); }, 0.0004),
       SaggingChain(),
       EndingAt8Bit(),
       {TurboEndingInFile(0xC000)}},
      {"Turbo endet 0,25 ms nach der letzten Flanke, letztes Bit 0, Kopplung, Tiefpass, Rauschen",
       Unclosed([] { return SaveTurbo(TurboEndingIn(0x4000), kAc1); }, 0.00025),
       SaggingChain(),
       EndingAt8Bit(),
       {TurboEndingInFile(0x4000)}},
      {"Turbo endet 0,4 ms nach der letzten Flanke, letztes Bit 0, Kopplung, Tiefpass, Rauschen",
       Unclosed([] { return SaveTurbo(TurboEndingIn(0x4000), kAc1); }, 0.0004),
       SaggingChain(),
       EndingAt8Bit(),
       {TurboEndingInFile(0x4000)}},
      {"AC1 endet 0,25 ms nach der letzten Flanke, letztes Bit 1, Kopplung, Tiefpass, Rauschen",
       Unclosed([] { return StandardOf(GameRunningAt(0x2100)); }, 0.00025),
       SaggingChain(),
       EndingAt8Bit(),
       {GameRunningAtFile(0x2100)}},
      {"AC1 endet 0,4 ms nach der letzten Flanke, letztes Bit 0, Kopplung, Tiefpass, Rauschen",
       Unclosed([] { return StandardOf(GameRunningAt(0x2000)); }, 0.0004),
       SaggingChain(),
       EndingAt8Bit(),
       {GameRunningAtFile(0x2000)}},

      // Bursts and a drop-out inside records: the record named, the bytes behind it found again.
      {"AC1 Knacken 0,5 ms in einem Block",
       kStandard,
       {},
       {},
       {CollectionFile()},
       {},
       0,
       0,
       {{.part = 0.42, .seconds = 0.0005}}},
      {"AC1 Knacken 1 ms in einem Block",
       kStandard,
       {},
       {},
       {CollectionFile()},
       {},
       0,
       0,
       {{.part = 0.63, .seconds = 0.001}}},
      {"AC1 Knacken 3 ms in einem Block",
       kStandard,
       {},
       {},
       {CollectionFile()},
       {},
       0,
       0,
       {{.part = 0.55, .seconds = 0.003}}},
      {"AC1 zwei Knacken, 2 ms",
       kStandard,
       {},
       {},
       {CollectionFile()},
       {},
       0,
       0,
       {{.part = 0.3, .seconds = 0.002}, {.part = 0.75, .seconds = 0.002}}},
      {"AC1 Aussetzer 60 ms",
       kStandard,
       {},
       {},
       {CollectionFile()},
       {},
       0,
       0,
       {{.kind = TapeDamage::Kind::DropOut, .part = 0.5, .seconds = 0.06}}},
      {"Turbo Knacken 2 ms", kTurbo, {}, {}, {CollectionTurboFile()}, {}, 0, 0, {{.part = 0.6, .seconds = 0.002}}},
      {"Turbo Aussetzer 60 ms",
       kTurbo,
       {},
       {},
       {CollectionTurboFile()},
       {},
       0,
       0,
       {{.kind = TapeDamage::Kind::DropOut, .part = 0.6, .seconds = 0.06}}},

      {"Sprache zwischen zwei Dateien",
       kGameThenBasic,
       {},
       {},
       {GameFile(), BasicFile()},
       {6},  // the game's file runs from 0,5 s for 4,66 s, the voice begins 3 s before the next
       0,
       0,
       {{.kind = TapeDamage::Kind::Speech, .piece = 1, .secondsBefore = 3.0, .seconds = 2.0, .level = 0.4}}},

      // Words spoken into the microphone, through the chain, at 5 to 40 % of the files' level (0,7): one
      // unknown signal from the first syllable, the pauses between syllables within it; hiss and hum none.
      {"Worte zwischen zwei Dateien, 5 % des Pegels",
       kGameThenBasic,
       ChainHissing(0.003, 0),
       {},
       {GameFile(), BasicFile()},
       {6},
       0,
       0,
       {WordsBefore(3.0, 2.0, 0.035)}},
      {"Worte zwischen zwei Dateien, 15 % des Pegels, Netzbrummen",
       kGameThenBasic,
       ChainHissing(0.003, 0.01),
       {},
       {GameFile(), BasicFile()},
       {6},
       0,
       0,
       {WordsBefore(3.0, 1.5, 0.1)}},
      {"Worte zwischen zwei Dateien, 40 % des Pegels",
       kGameThenBasic,
       ChainHissing(0.003, 0),
       {},
       {GameFile(), BasicFile()},
       {6},
       0,
       0,
       {WordsBefore(3.0, 3.0, 0.28)}},
      {"zweimal Worte zwischen zwei Dateien, eine Sekunde Rauschen dazwischen",
       kGameThenBasic,
       ChainHissing(0.003, 0),
       {},
       {GameFile(), BasicFile()},
       {5, 7},
       0,
       0,
       {WordsBefore(3.5, 1.0, 0.07), WordsBefore(1.5, 1.0, 0.07)}},
      {"Rauschen und Netzbrummen zwischen zwei Dateien",
       kGameThenBasic,
       ChainHissing(0.003, 0.01),
       {},
       {GameFile(), BasicFile()}},

      {"zwei Dateien, ungleich laut nach der Pause",
       [] {
         return std::vector<TapePiece>{{StandardOf(GameSave()), 0.9, 0.5}, {StandardOf(CollectionSave()), 0.2, 1.0}};
       },
       {},
       {},
       {GameFile(), CollectionFile()}},
      {"drei Formate auf einem Band, Gleichlauf und Rauschen",
       [] {
         return std::vector<TapePiece>{{SaveTurbo(CollectionTurbo(), kAc1), 0.6, 0.5},
                                       {StandardOf(GameSave()), 0.7, 0.8},
                                       {SaveBasic("QUADRA", BasicProgram(), kAc1), 0.5, 0.4}};
       },
       With([](Recorder& r) {
         r.wowDepth = 0.1;
         r.noise = 0.2;
       }),
       {},
       {CollectionTurboFile(), GameFile(), BasicFile()}},
      {"ein Ton, der keine Datei ist, vor einer Datei",
       [] {
         return std::vector<TapePiece>{{Tone(2000, 0.0005), 0.6, 2.2}, {StandardOf(GameSave()), 0.7, 1.0}};
       },
       {},
       {},
       {GameFile()},
       {2}},
      {"ein Vorton ohne Datei",
       [] {
         StandardSave save = GameSave();
         Signal lead = StandardOf(save);
         lead.resize(8192 + 6);  // the lead tone and three bits of the sync byte, then a pause
         return std::vector<TapePiece>{{lead, 0.6, 0.5}, {StandardOf(GameSave()), 0.7, 1.0}};
       },
       {},
       {},
       {GameFile()},
       {0}},
  };
}

class TapeDecoding : public ::testing::TestWithParam<TapeCase> {};

double SignalSeconds(const TapePiece& piece, double speed) {
  double seconds = 0;
  for (const HalfWave& half : piece.signal) seconds += half.seconds;
  return seconds / speed;
}

// Where each damage falls in the recording, in seconds.
std::vector<TapeDamage> DamagesOf(const TapeCase& c, const std::vector<TapePiece>& pieces) {
  std::vector<TapeDamage> damages;
  for (const DamageAt& d : c.damages) {
    double start = 0;
    for (std::size_t i = 0; i < d.piece; ++i)
      start += pieces[i].silenceBefore + SignalSeconds(pieces[i], c.recorder.speed);
    start += pieces[d.piece].silenceBefore;
    const double from = start + d.part * SignalSeconds(pieces[d.piece], c.recorder.speed) - d.secondsBefore;
    damages.push_back({d.kind, from, d.seconds, d.level});
  }
  return damages;
}

std::string Recorded(const TapeCase& c) {
  const std::vector<TapePiece> pieces = c.pieces();
  Recorder recorder = c.recorder;
  recorder.damages = DamagesOf(c, pieces);
  std::vector<float> samples = Render(pieces, recorder, c.recording.sampleRate, c.recording.silenceAfter);
  if (c.creaseSeconds > 0) {
    double signalSeconds = 0;
    for (const HalfWave& half : pieces.front().signal) signalSeconds += half.seconds;
    Crease(samples, c.recording.sampleRate, pieces.front().silenceBefore + c.creaseAt * signalSeconds, c.creaseSeconds,
           11);
  }
  return WavFile(samples, c.recording);
}

// The blocks a burst or a drop-out fell on: those read within a block's length of it.
bool NearDamage(const tape::TapeBlock& block, const std::vector<TapeDamage>& damages, double blockSeconds) {
  return std::any_of(damages.begin(), damages.end(), [&](const TapeDamage& d) {
    return !Spoken(d.kind) && block.time > d.from - blockSeconds && block.time < d.from + d.seconds + blockSeconds;
  });
}

// A damaged file: every block at a block's address, the bad ones beside the
// damage, and every byte of the good ones right.
void ExpectDamagedOnlyWhereDamaged(const tape::TapeFile& got, const ExpectedFile& want,
                                   const std::vector<TapeDamage>& damages) {
  const bool turbo = want.format == TapeFormat::Turbo;
  const std::size_t blockBytes = turbo ? 32 : 256;
  // A block's time on tape, at 1500 or 4000 bits a second, with 30 % to spare.
  const double blockSeconds = 1.3 * static_cast<double>(blockBytes + 6) * 8 / (turbo ? 4000.0 : 1500.0);
  std::size_t bad = 0;
  for (const tape::TapeBlock& block : got.blocks) {
    SCOPED_TRACE("Block " + std::to_string(block.address));
    ASSERT_GE(block.address, want.load);
    const std::size_t from = block.address - want.load;
    EXPECT_EQ(from % blockBytes, 0u);
    ASSERT_LE(from + block.bytes.size(), (want.image.size() + blockBytes - 1) / blockBytes * blockBytes);
    if (block.bad) {
      ++bad;
      EXPECT_TRUE(NearDamage(block, damages, blockSeconds)) << "bei " << block.time << " s";
      continue;
    }
    const std::size_t count = std::min(block.bytes.size(), want.image.size() - from);
    EXPECT_TRUE(std::equal(block.bytes.begin(), block.bytes.begin() + static_cast<std::ptrdiff_t>(count),
                           want.image.begin() + static_cast<std::ptrdiff_t>(from)));
  }
  // A short burst may leave every bit readable; then no block is bad and all are right.
  const auto ruinous =
      std::count_if(damages.begin(), damages.end(), [](const TapeDamage& d) { return !Spoken(d.kind); });
  EXPECT_LE(bad, 2u * static_cast<std::size_t>(ruinous));
}

TEST_P(TapeDecoding, GivesTheFilesSaved) {
  const TapeCase& c = GetParam();
  const std::vector<TapeDamage> damages = DamagesOf(c, c.pieces());
  testing::MemoryFilePort files;
  files.files["BAND.WAV"] = Recorded(c);
  const OpenedFile opened = files.OpenForReading("BAND.WAV", FileHold::None);
  ASSERT_TRUE(opened.file);
  const tape::Channel channel =
      c.recording.channels == 2 && c.recording.signalChannel == 1 ? tape::Channel::Right : tape::Channel::Left;
  const tape::RecordingResult result = tape::ReadRecording(*opened.file, channel);
  ASSERT_TRUE(result.contents) << result.failure;
  const tape::TapeContents& contents = *result.contents;
  ASSERT_EQ(contents.files.size(), c.files.size());
  for (std::size_t i = 0; i < c.files.size(); ++i) {
    SCOPED_TRACE("Datei " + std::to_string(i + 1));
    const tape::TapeFile& got = contents.files[i];
    const ExpectedFile& want = c.files[i];
    EXPECT_EQ(got.format, want.format);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.load, want.load);
    EXPECT_EQ(got.end, want.load + want.image.size() - 1);
    EXPECT_EQ(got.run, want.run);
    EXPECT_EQ(got.blocks.size(), want.blocks);
    std::vector<std::uint16_t> bad;
    for (const tape::TapeBlock& block : got.blocks) {
      if (block.bad) bad.push_back(block.address);
    }
    if (c.creaseSeconds > 0) {
      // One record is lost to the crease, wherever it fell; it stays at its address and the rest are whole.
      ASSERT_EQ(bad.size(), 1u);
      const std::vector<std::uint16_t> records = RecordAddresses(want.load, want.image.size());
      EXPECT_NE(std::find(records.begin(), records.end(), bad.front()), records.end());
      std::vector<std::uint8_t> image = got.Image();
      ASSERT_EQ(image.size(), want.image.size());
      const std::size_t from = bad.front() - want.load;
      const std::size_t to = std::min(from + 256, image.size());
      EXPECT_TRUE(std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(from), want.image.begin()));
      EXPECT_TRUE(std::equal(image.begin() + static_cast<std::ptrdiff_t>(to), image.end(),
                             want.image.begin() + static_cast<std::ptrdiff_t>(to)));
      continue;
    }
    if (i == 0 && std::any_of(damages.begin(), damages.end(), [](const TapeDamage& d) { return !Spoken(d.kind); })) {
      ExpectDamagedOnlyWhereDamaged(got, want, damages);
      EXPECT_TRUE(got.complete);
      continue;
    }
    EXPECT_EQ(bad, want.badBlocks);
    if (want.badBlocks.empty()) {
      EXPECT_EQ(got.Image(), want.image);
      EXPECT_TRUE(got.complete);
    }
  }
  std::vector<int> unknown;
  for (const tape::UnknownSignal& signal : contents.unknown) unknown.push_back(static_cast<int>(signal.time));
  EXPECT_EQ(unknown, c.unknownAtSecond);
}

INSTANTIATE_TEST_SUITE_P(Rows, TapeDecoding, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace quarnel

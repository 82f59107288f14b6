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
};

void PrintTo(const TapeCase& c, std::ostream* out) { *out << c.what; }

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

std::string Recorded(const TapeCase& c) {
  const std::vector<TapePiece> pieces = c.pieces();
  std::vector<float> samples = Render(pieces, c.recorder, c.recording.sampleRate, c.recording.silenceAfter);
  if (c.creaseSeconds > 0) {
    double signalSeconds = 0;
    for (const HalfWave& half : pieces.front().signal) signalSeconds += half.seconds;
    Crease(samples, c.recording.sampleRate, pieces.front().silenceBefore + c.creaseAt * signalSeconds, c.creaseSeconds,
           11);
  }
  return WavFile(samples, c.recording);
}

TEST_P(TapeDecoding, GivesTheFilesSaved) {
  const TapeCase& c = GetParam();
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

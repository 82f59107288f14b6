// quarnel-listing and cassette recordings: the table of contents, the files
// written out, one file listed, the catalogue's rows. The recordings are made
// here from the sample files; the expected lines are written from the rules.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/listing_options.h"
#include "cli/listing_tool.h"
#include "support/memory_file_port.h"
#include "tape/recorded_samples.h"
#include "tool_run.h"

namespace quarnel {
namespace {

using namespace testing::tape;

using testing::Outcome;

class TapeOptions : public ::testing::Test {
 protected:
  Outcome Run(const std::vector<std::string>& args) { return testing::RunTool(args, files_); }

  // The game at 2000h, then a Turbo file at 3000h, a tone that is no file, and a BASIC program.
  void RecordTape(const std::string& path, Recording recording = {}) {
    StandardSave game;
    game.name = "SPIEL";
    game.blocks = {{0x2000, SampleBytes("SPIEL_2000_27FF_2000.BIN")}};
    game.run = 0x2000;
    TurboSave signs;
    signs.name = "ZEICHEN";
    signs.type = 'P';
    signs.load = 0x3000;
    signs.bytes = SampleBytes("ZEICHEN.BIN");
    const MachineTiming timing;
    files_.files[path] =
        testing::tape::RecordTape({{SaveStandard(game, timing), 0.7, 0.5},
                                   {SaveTurbo(signs, timing), 0.7, 0.5},
                                   {Tone(2000, 0.0005), 0.7, 0.5},
                                   {SaveBasic("QUADRA", SampleBytes("QUADRAT.BAS"), timing), 0.7, 0.5}},
                                  {}, recording);
  }

  testing::MemoryFilePort files_ = [] {
    testing::MemoryFilePort files;
    files.separators = "/";
    return files;
  }();
};

const char kTsvHeader[] = "number\tformat\tname\tload\tend\trun\tblocks\tbad_blocks\ttime\tremark";

// A z80 file as its header's layout has it: load, end and start address, the
// creator, the type, D3h D3h D3h, the name padded with zeros; then the bytes.
std::string Z80Of(std::uint16_t load, std::uint16_t start, char type, const std::string& name,
                  const std::vector<std::uint8_t>& data) {
  const auto end = static_cast<std::uint16_t>(load + data.size() - 1);
  std::string z80;
  for (const std::uint16_t word : {load, end, start}) {
    z80.push_back(static_cast<char>(word & 0xFF));
    z80.push_back(static_cast<char>(word >> 8));
  }
  z80 += "QUARNL";
  z80 += type;
  z80 += "\323\323\323";
  z80 += name + std::string(16 - name.size(), '\0');
  return z80 + std::string(data.begin(), data.end());
}

std::string GameZ80() { return Z80Of(0x2000, 0x2000, 'M', "SPIEL", SampleBytes("SPIEL_2000_27FF_2000.BIN")); }
std::string SignsZ80() { return Z80Of(0x3000, 0x0000, 'P', "ZEICHEN", SampleBytes("ZEICHEN.BIN")); }
std::string BasicZ80() { return Z80Of(0x60F7, 0x0000, 'B', "QUADRA", SampleBytes("QUADRAT.BAS")); }

// CRC-16 (SDLC as the listing names it: polynomial 1021h from FFFFh), a plain loop.
std::string Crc(const std::string& bytes) {
  unsigned crc = 0xFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1) & 0xFFFF;
  }
  static const char kDigits[] = "0123456789ABCDEF";
  return {kDigits[crc >> 12], kDigits[(crc >> 8) & 15], kDigits[(crc >> 4) & 15], kDigits[crc & 15]};
}

TEST_F(TapeOptions, TableOfContentsAsTsvAndJson) {
  RecordTape("BAND.WAV");
  // Each piece follows half a second of silence. A byte of the standard format takes 8 bits of 1330
  // cycles and 163 more, 5.4 ms at 2 MHz; the game is 863 bytes (512 of lead, sync, 'U', six of name,
  // 256 zeros, a record of 84, the end of 3), 4.66 s: the Turbo file begins at 5.66 s. Its two lead
  // tones of 2000 half-waves of 1020 cycles and its two blocks of 288 bits of 250 cycles take 2.2 s:
  // the tone begins at 8.4 s, and after its second the BASIC program at 9.9 s.
  const Outcome tsv = Run({"--tape", "BAND.WAV"});
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.out, std::string(kTsvHeader) +
                         "\n"
                         "1\tAC1\tSPIEL\t2000\t204E\t2000\t1\t0\t0:00\t\n"
                         "2\tTurbo\tZEICHEN\t3000\t3017\t\t1\t0\t0:05\t\n"
                         "\t\t\t\t\t\t\t\t0:08\tunbekanntes Signal bei 0:08\n"
                         "3\tBASIC\tQUADRA\t60F7\t6141\t\t1\t0\t0:09\t\n");
  const Outcome json = Run({"--tape", "--format", "json", "BAND.WAV"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(
      json.out,
      "[\n"
      "  {\"number\": 1, \"format\": \"AC1\", \"name\": \"SPIEL\", \"load\": \"2000\", \"end\": \"204E\", "
      "\"run\": \"2000\", \"blocks\": 1, \"bad_blocks\": 0, \"time\": \"0:00\", \"remark\": null},\n"
      "  {\"number\": 2, \"format\": \"Turbo\", \"name\": \"ZEICHEN\", \"load\": \"3000\", \"end\": \"3017\", "
      "\"run\": null, \"blocks\": 1, \"bad_blocks\": 0, \"time\": \"0:05\", \"remark\": null},\n"
      "  {\"number\": null, \"format\": null, \"name\": null, \"load\": null, \"end\": null, \"run\": null, "
      "\"blocks\": null, \"bad_blocks\": null, \"time\": \"0:08\", \"remark\": \"unbekanntes Signal bei 0:08\"},\n"
      "  {\"number\": 3, \"format\": \"BASIC\", \"name\": \"QUADRA\", \"load\": \"60F7\", \"end\": \"6141\", "
      "\"run\": null, \"blocks\": 1, \"bad_blocks\": 0, \"time\": \"0:09\", \"remark\": null}\n"
      "]\n");
}

TEST_F(TapeOptions, BadBlocksAreNamedWithAddressAndTime) {
  StandardSave save;
  save.name = "SAMMLUNG";
  save.nameLength = 16;
  save.blocks = {{0x4000, AllSamples()}};
  save.run = 0x4000;
  save.wrongChecksums = {2};
  files_.files["KAPUTT.WAV"] = testing::tape::RecordTape({{SaveStandard(save, MachineTiming{})}}, {}, {});
  ASSERT_EQ(AllSamples().size(), 0x4BFu);  // 4000h to 44BEh, five records
  const Outcome outcome = Run({"--tape", "KAPUTT.WAV"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // After half a second of silence, the lead tone, sync, 'U', the name and its zeros are 786 bytes of
  // 5.4 ms, 4.25 s; each record of 256 bytes takes 261 bytes, 1.41 s: the third one's data at 7.6 s.
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) +
                             "\n1\tAC1\tSAMMLUNG\t4000\t44BE\t4000\t5\t1\t0:00\tfehlerhafter Block 4200h bei 0:07\n");
}

TEST_F(TapeOptions, ExtractWritesZ80FilesAndReplacesNone) {
  RecordTape("BAND.WAV");
  files_.files["AUS/SPIEL.z80"] = "schon da";
  const Outcome outcome = Run({"--tape", "BAND.WAV", "--extract", "AUS"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(files_.files.at("AUS/SPIEL.z80"), "schon da");
  EXPECT_EQ(files_.files.at("AUS/SPIEL-2.z80"), GameZ80());
  EXPECT_EQ(files_.files.at("AUS/ZEICHEN.z80"), SignsZ80());
  EXPECT_EQ(files_.files.at("AUS/QUADRA.z80"), BasicZ80());
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) +
                             "\tfile\n"
                             "1\tAC1\tSPIEL\t2000\t204E\t2000\t1\t0\t0:00\t\tAUS/SPIEL-2.z80\n"
                             "2\tTurbo\tZEICHEN\t3000\t3017\t\t1\t0\t0:05\t\tAUS/ZEICHEN.z80\n"
                             "\t\t\t\t\t\t\t\t0:08\tunbekanntes Signal bei 0:08\t\n"
                             "3\tBASIC\tQUADRA\t60F7\t6141\t\t1\t0\t0:09\t\tAUS/QUADRA.z80\n");
}

TEST_F(TapeOptions, ExtractReplacesNoFileThatAppearsBetweenTheLookAndTheWrite) {
  RecordTape("BAND.WAV");
  files_.appearing["AUS/SPIEL.z80"] = "dazwischen";
  const Outcome outcome = Run({"--tape", "BAND.WAV", "--extract", "AUS"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(files_.files.at("AUS/SPIEL.z80"), "dazwischen");
  EXPECT_EQ(files_.files.at("AUS/SPIEL-2.z80"), GameZ80());
  EXPECT_NE(outcome.out.find("\tAUS/SPIEL-2.z80\n"), std::string::npos) << outcome.out;
}

TEST_F(TapeOptions, TapeFileIsListedAsAnyFileWithItsOptions) {
  RecordTape("BAND.WAV");
  // The hex dump of the z80 file from its load address, header included.
  const Outcome hex = Run({"--tape-file", "3", "--view", "hex", "--oem", "BAND.WAV"});
  EXPECT_EQ(hex.status, 0) << hex.err;
  EXPECT_EQ(hex.out.substr(0, hex.out.find('\n')),
            "60F7h: F7 60 41 61 00 00 51 55  41 52 4E 4C 42 D3 D3 D3 | .`Aa..QUARNLB...");
  // The BASIC view behind the header block.
  const Outcome text = Run({"--tape-file", "3", "--oem", "BAND.WAV"});
  EXPECT_NE(text.out.find(";NAME = QUADRA\n;-"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\n    10  REM  QUADRATZAHLEN\n"), std::string::npos) << text.out;
  const Outcome info = Run({"--tape-file", "1", "--info", "BAND.WAV"});
  EXPECT_EQ(info.out,
            "SPIEL.z80\nDateityp  : MC-Programm mit Startrahmen\n \nAdr.   Code         Mnemo                "
            "Kommentar\n39 Zeilen\n");
  const Outcome missing = Run({"--tape-file", "4", "BAND.WAV"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Die Aufnahme hat keine Datei 4\n");
}

TEST_F(TapeOptions, CatalogGivesARowPerFileOfARecording) {
  RecordTape("BAND.WAV");
  const Outcome outcome = Run({"--catalog", "BAND.WAV"});
  EXPECT_EQ(outcome.status, 1);  // the tone is no file
  EXPECT_EQ(outcome.out,
            "path\tsize\tz80_header\tz80_name\tz80_type\tz80_load\tz80_end\tz80_start\tstart_address\tkind_code\tkind\t"
            "crc\terror\n"
            "BAND.WAV#1\t111\ttrue\tSPIEL\tM\t2000\t204E\t2000\t2000\t6\tMC-Programm mit Startrahmen\t" +
                Crc(GameZ80()) +
                "\t\n"
                "BAND.WAV#2\t56\ttrue\tZEICHEN\tP\t3000\t3017\t0000\t3000\t8\tMC-Programm\t" +
                Crc(SignsZ80()) +
                "\t\n"
                "BAND.WAV\t\t\t\t\t\t\t\t\t\t\t\tunbekanntes Signal bei 0:08\n"
                "BAND.WAV#3\t107\ttrue\tQUADRA\tB\t60F7\t6141\t0000\t60F7\t4\tBASIC-Quelldatei (ab 60F7h)\t" +
                Crc(BasicZ80()) + "\t\n");
}

TEST_F(TapeOptions, ChannelPicksTheSideOfAStereoRecording) {
  Recording right;
  right.channels = 2;
  right.signalChannel = 1;
  RecordTape("STEREO.WAV", right);
  EXPECT_NE(Run({"--tape", "--channel", "right", "STEREO.WAV"}).out.find("1\tAC1\tSPIEL"), std::string::npos);
  EXPECT_EQ(Run({"--tape", "--channel", "left", "STEREO.WAV"}).out.find("1\tAC1\tSPIEL"), std::string::npos);
}

TEST_F(TapeOptions, RecordingThatCannotBeReadIsAFailure) {
  files_.files["KEINE.WAV"] = "RIFF\004\000\000\000WAVEfmt ";
  const Outcome outcome = Run({"--tape", "KEINE.WAV"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Keine WAV-Aufnahme\n");
  const Outcome missing = Run({"--tape", "NICHTDA.WAV"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Datei\303\266ffnen fehlgeschlagen!\nDie Datei wurde nicht gefunden.\n");
}

TEST(TapeOptionsUsage, OptionsGoTogetherAsTheyMean) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // "" when accepted
  } cases[] = {
      {{"--tape", "A.WAV"}, ""},
      {{"--tape", "--extract", "D", "--format", "json", "--channel", "left", "A.WAV"}, ""},
      {{"--tape-file", "2", "--view", "hex", "--channel=right", "A.WAV"}, ""},
      {{"--catalog", "--channel", "mix", "A.WAV", "B.BIN"}, ""},
      {{"--extract", "D", "A.WAV"}, "--extract gilt nur mit --tape"},
      {{"--format", "json", "A.WAV"}, "--format gilt nur mit --catalog oder --tape"},
      {{"--channel", "left", "A.WAV"}, "--channel gilt nur mit --tape, --tape-file oder --catalog"},
      {{"--channel", "both", "--tape", "A.WAV"}, "--channel erwartet left, right oder mix, nicht 'both'"},
      {{"--tape-file", "0", "A.WAV"}, "--tape-file erwartet eine Dateinummer ab 1, nicht '0'"},
      {{"--tape-file", "x1", "A.WAV"}, "--tape-file erwartet eine Dateinummer ab 1, nicht 'x1'"},
      {{"--tape", "--tape-file", "1", "A.WAV"}, "--tape gilt nicht mit --catalog oder --tape-file"},
      {{"--tape", "--catalog", "A.WAV"}, "--tape gilt nicht mit --catalog oder --tape-file"},
      {{"--tape", "A.WAV", "B.WAV"}, "nur eine Datei erlaubt"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseListingOptions(c.args);
    EXPECT_EQ(parsed.error, c.error) << c.args.front();
    EXPECT_EQ(parsed.options.has_value(), std::string(c.error).empty()) << c.args.front();
  }
}

}  // namespace
}  // namespace quarnel

// The analysis measured on a corpus of small AC1 programs, each showing the
// way real programs use a pattern: pasmo assembles every source at test time,
// and its own listing says for every byte whether it is an instruction, and
// where the labels are. The analysis gets the file as a user would give it,
// by its name or its z80 header, without any entry of the user's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/file_kind.h"
#include "core/file_loading.h"
#include "core/number_format.h"
#include "support/pasmo.h"
#include "support/recording_host.h"
#include "views/program_analysis.h"
#include "z80/analysed_listing.h"
#include "z80/assembler_source.h"

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// How the file reaches the analysis: a name NAME_AAAA_EEEE_SSSS.BIN with
// the start address given, or a z80 header with the start address given.
enum class Container { Name, Z80Header };

// What the analysis must reach on a source at least, in per cent; what it
// may list as code wrongly at most, in per cent of the bytes.
struct Floor {
  double codeFound;
  double falseCode;
  double labelsFound;
  double labelsRight;
};

struct CorpusCase {
  const char* source;  // in data/corpus
  const char* pattern;
  Container container;
  std::optional<std::uint16_t> start;  // else the load address
  Floor floor;
};

// One row per pattern, in the order the issue names them; the long programs last.
const CorpusCase kCorpus[] = {
    {"command_table.asm", "command table of letter and word", Container::Name, {}, {100, 0, 100, 100}},
    {"name_table.asm", "command table of a name and a word", Container::Name, {}, {100, 0, 100, 93.7}},
    {"word_table.asm", "word table through JP (HL)", Container::Name, {}, {100, 0, 100, 93.7}},
    {"jp_vectors.asm", "JP block at the program's start", Container::Name, {}, {100, 0, 100, 100}},
    {"basic_vectors.asm", "words behind the start's JP block", Container::Name, {}, {100, 0, 100, 90.9}},
    {"rom_counts.asm", "ROM at 0000h, counts, JP list copied", Container::Name, {}, {100, 0, 100, 100}},
    {"rom_routines.asm", "ROM at 0000h, routines called by number", Container::Name, {}, {100, 0, 100, 71.4}},
    {"code_pointers.asm", "LD rr,nn giving a code address", Container::Name, {}, {100, 0, 100, 100}},
    {"return_pushed.asm", "a return address pushed before a JP", Container::Name, {}, {100, 0, 100, 90}},
    {"low_byte_table.asm", "low-byte jump table to a page", Container::Name, {}, {100, 0, 100, 100}},
    {"inline_parameters.asm", "data after CALL stepped over", Container::Name, {}, {100, 0, 100, 90}},
    {"frames_after_zeros.asm", "frames after odd 00h runs", Container::Name, {}, {100, 0, 100, 75}},
    {"frame_titles.asm", "code behind a title behind a frame", Container::Name, {}, {100, 0, 100, 100}},
    {"header_no_autostart.asm", "z80 header with start 0000h", Container::Z80Header, 0x0000, {100, 0, 100, 100}},
    {"name_start.asm", "the name's third address", Container::Name, 0x2040, {100, 0, 100, 100}},
    {"relocated_block.asm", "a block moved and run elsewhere", Container::Name, {}, {100, 0, 100, 80}},
    {"loader_blocks.asm", "blocks moved by LDIR and LDDR, entered there", Container::Name, {}, {100, 0, 100, 90.9}},
    {"loader_moves.asm", "blocks moved by a shared LDIR routine", Container::Name, {}, {100, 0, 100, 88.8}},
    {"loader_round.asm", "a block moved with a round length", Container::Name, {}, {100, 0, 100, 83.3}},
    {"game_interrupts.asm", "IM 2 page through HL, a shared exit, counts", Container::Name, {}, {100, 0, 100, 92.3}},
    {"game_ram_vectors.asm", "IM 2 table in RAM that the program fills", Container::Name, {}, {100, 0, 100, 90}},
    {"clock_ctc.asm", "IM 2 vectors of the CTC, long routines", Container::Name, {}, {100, 0, 100, 96.1}},
    {"texts_and_tables.asm", "texts and tables that stay data", Container::Name, {}, {100, 0, 90, 90}},
    {"frame_at_start.asm",
     "zeros before a frame, a text after RST 18h like SCH",
     Container::Name,
     0x2000,
     {100, 0, 100, 100}},
    {"graphics_no_autostart.asm",
     "a JP block at the load address, start 0000h",
     Container::Z80Header,
     0x0000,
     {100, 0, 100, 100}},
    {"cpm_bios_long.asm", "17 JPs of a BIOS, long routines behind tables", Container::Name, {}, {100, 0, 100, 100}},
    {"cpm_ramdisk_bios.asm", "disk parameter headers, RAM behind", Container::Name, {}, {100, 0, 100, 96.5}},
    {"monitor.asm", "a monitor ROM", Container::Name, {}, {100, 0, 97, 100}},
    {"basic_interpreter.asm", "a BASIC's core", Container::Name, {}, {100, 0, 97.9, 97.9}},
    {"cpm_bios.asm", "a CP/M BIOS", Container::Name, {}, {100, 0, 100, 100}},
    {"game.asm", "a game: data that reads as code", Container::Name, {}, {100, 0, 88.4, 95.8}},
    {"forth_kernel.asm", "a FORTH kernel", Container::Name, {}, {100, 0, 70.9, 95.6}},
    {"forth_fig.asm", "a FORTH: name, link to the name, code field", Container::Name, {}, {100, 0, 90.6, 95.1}},
    {"forth_linked.asm", "a FORTH: link, count and name, code field", Container::Name, {}, {100, 0, 93.1, 96.4}},
    {"token_basic.asm", "BASIC tokens, RST 20h check, TSTC", Container::Name, {}, {100, 0, 96.2, 97.4}},
    {"cpm_tool.asm", "CP/M texts behind calls, stack read", Container::Name, {}, {100, 0, 85, 89.4}},
    {"state_game.asm", "states in RAM, records, offsets, RST 10h", Container::Name, {}, {100, 0, 100, 91.3}},
    {"jump_table.asm", "JP table by index*3, CPIR, own JP set", Container::Name, {}, {96.4, 0, 100, 100}},
    {"editor_keys.asm", "key tables walked, counted, via IX", Container::Name, {}, {100, 0, 97.7, 97.7}},
    {"screen_controls.asm", "offsets to a base right behind them, at 0000h", Container::Name, {}, {100, 0, 100, 88.2}},
    {"pushed_returns.asm", "return addresses pushed, routines reached by JP", Container::Name, {}, {97, 0, 100, 100}},
    {"shared_dispatch.asm",
     "an index set on ways that jump to a shared dispatch",
     Container::Name,
     {},
     {100, 0, 100, 100}},
    {"key_commands.asm",
     "key tables a shared routine searches, long commands",
     Container::Name,
     {},
     {100, 0, 100, 95.7}},
};

std::string Hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::filesystem::path(QUARNEL_TESTDATA_DIR) / "corpus" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file as the user has it: the program's bytes under a name with its
// addresses, or behind a z80 header.
struct CorpusFile {
  std::string name;
  Bytes bytes;
};

CorpusFile FileOf(const CorpusCase& c, const PasmoTruth& truth) {
  std::string stem = std::filesystem::path(c.source).stem().string();
  std::erase(stem, '_');  // the name's addresses are its only underscores
  const auto end = static_cast<std::uint16_t>(truth.origin + truth.bytes.size() - 1);
  const std::uint16_t start = c.start.value_or(truth.origin);
  if (c.container == Container::Name) {
    return {stem + "_" + Hex4(truth.origin) + "_" + Hex4(end) + "_" + Hex4(start) + ".BIN", truth.bytes};
  }
  Bytes file = {static_cast<std::uint8_t>(truth.origin), static_cast<std::uint8_t>(truth.origin >> 8),
                static_cast<std::uint8_t>(end),          static_cast<std::uint8_t>(end >> 8),
                static_cast<std::uint8_t>(start),        static_cast<std::uint8_t>(start >> 8)};
  file.resize(12, 0x00);
  file.insert(file.end(), {'M', 0xD3, 0xD3, 0xD3});
  const std::string name = "CORPUS";
  file.insert(file.end(), name.begin(), name.end());
  file.resize(32, ' ');
  file.insert(file.end(), truth.bytes.begin(), truth.bytes.end());
  return {stem + ".Z80", file};
}

// A loaded file, its kind detected, as the viewer has it after opening it.
struct LoadedCorpusFile {
  ViewState state;
  RecordingHost host;

  LoadedCorpusFile(const CorpusFile& file, UmlautMode umlauts = UmlautMode::Ac1Umlauts) {
    state.Prefs.Umlauts = umlauts;
    state.File.DisplayName = file.name;
    state.File.Path = file.name;
    state.File.Bytes = file.bytes;
    state.File.Size = static_cast<std::uint32_t>(file.bytes.size());
    state.File.Loaded = true;
    state.DisplayAddress = AddressFromFileName(file.name);
    DetectFileKind(state, host);
    state.AnalyseFlow = true;
  }
};

struct Figures {
  std::size_t bytes = 0;
  std::size_t instructionBytes = 0;  // by the source
  std::size_t right = 0;
  std::size_t codeFound = 0;
  std::size_t falseCode = 0;
  std::size_t sourceLabels = 0;
  std::size_t labelsFound = 0;
  std::size_t analysisLabels = 0;
  std::size_t labelsRight = 0;

  void Add(const Figures& f) {
    bytes += f.bytes;
    instructionBytes += f.instructionBytes;
    right += f.right;
    codeFound += f.codeFound;
    falseCode += f.falseCode;
    sourceLabels += f.sourceLabels;
    labelsFound += f.labelsFound;
    analysisLabels += f.analysisLabels;
    labelsRight += f.labelsRight;
  }
  static double Percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? 100.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  }
  double CodeFound() const { return Percent(codeFound, instructionBytes); }
  double FalseCode() const { return Percent(falseCode, bytes); }
  double LabelsFound() const { return Percent(labelsFound, sourceLabels); }
  double LabelsRight() const { return Percent(labelsRight, analysisLabels); }
  double BytesRight() const { return Percent(right, bytes); }
};

// Per byte: listed as an instruction (an undefined prefix and a cut-off
// instruction are listed as instructions too); frames and texts are data.
std::vector<bool> ListedAsInstruction(const ProgramFlow& flow) {
  std::vector<bool> code(flow.bytes.Size(), false);
  for (std::size_t at = 0; at < flow.bytes.Size(); ++at) {
    const UnitKind kind = flow.UnitKindAt(at);
    if (kind != UnitKind::Instruction && kind != UnitKind::Undefined && kind != UnitKind::CutOff) continue;
    const std::size_t length = flow.UnitStartingAt(at).length;
    for (std::size_t i = 0; i < length && at + i < code.size(); ++i) code[at + i] = true;
  }
  return code;
}

// Where the file holds the byte a label in the file names: pasmo's listing
// labels a block that runs elsewhere at its load place, the analysis where
// it runs.
std::uint16_t PlaceInFile(const ProgramFlow& flow, const Label& label) {
  return static_cast<std::uint16_t>(flow.origin + *flow.OffsetOf(label.address));
}

// With QUARNEL_CORPUS_DETAIL set, the bytes and labels the analysis got
// wrong are printed, a range a line.
void PrintDetail(const PasmoTruth& truth, const ProgramFlow& flow, const std::vector<bool>& code) {
  if (std::getenv("QUARNEL_CORPUS_DETAIL") == nullptr) return;
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] == truth.instruction[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < code.size() && code[end] != truth.instruction[end] && code[end] == code[i]) ++end;
    std::printf("  %s %s-%s\n", code[i] ? "false code" : "missed code", Hex4(flow.AddressAt(i)).c_str(),
                Hex4(flow.AddressAt(end - 1)).c_str());
    i = end;
  }
  for (const std::uint16_t label : truth.labels) {
    const std::size_t offset = static_cast<std::uint16_t>(label - truth.origin);
    if ((flow.marks[offset] & offset_mark::kLabel) == 0) std::printf("  missed label %s\n", Hex4(label).c_str());
  }
  const std::set<std::uint16_t> sourceLabels(truth.labels.begin(), truth.labels.end());
  for (const Label& label : flow.labels) {
    if (label.inFile && !sourceLabels.contains(PlaceInFile(flow, label)))
      std::printf("  wrong label %s (from %s)\n", Hex4(label.address).c_str(),
                  Hex4(flow.refs[label.first].from).c_str());
  }
}

Figures Measure(const PasmoTruth& truth, const ProgramFlow& flow) {
  Figures f;
  const std::vector<bool> code = ListedAsInstruction(flow);
  PrintDetail(truth, flow, code);
  f.bytes = truth.bytes.size();
  for (std::size_t i = 0; i < f.bytes; ++i) {
    f.instructionBytes += truth.instruction[i] ? 1 : 0;
    f.right += truth.instruction[i] == code[i] ? 1 : 0;
    f.codeFound += truth.instruction[i] && code[i] ? 1 : 0;
    f.falseCode += !truth.instruction[i] && code[i] ? 1 : 0;
  }
  const std::set<std::uint16_t> sourceLabels(truth.labels.begin(), truth.labels.end());
  f.sourceLabels = sourceLabels.size();
  for (const Label& label : flow.labels) {
    if (!label.inFile) continue;
    ++f.analysisLabels;
    if (sourceLabels.contains(PlaceInFile(flow, label))) ++f.labelsRight;
  }
  f.labelsFound = f.labelsRight;
  return f;
}

// The start of each listing line and what it lists: the address and the
// directive or mnemonic, without the characters.
std::vector<std::string> LineShapes(const CorpusFile& file, UmlautMode umlauts) {
  LoadedCorpusFile loaded(file, umlauts);
  ReassembleAnalysed(loaded.state, AnalyseLoadedProgram(loaded.state));
  std::vector<std::string> shapes;
  for (std::size_t i = 0; i < loaded.state.Lines.LineCount(); ++i) {
    std::string line(loaded.state.Lines.LineAt(i).substr(0, 24));
    std::replace(line.begin(), line.end(), '\330', '0');  // the AC1 modes slash the zero
    shapes.push_back(line);
  }
  return shapes;
}

void PrintRow(const char* name, const Figures& f) {
  std::printf("%-26s %6zu %8.1f %8.2f %8.1f %8.1f   %3zu/%-3zu %3zu/%-3zu\n", name, f.bytes, f.BytesRight(),
              f.FalseCode(), f.CodeFound(), f.LabelsFound(), f.labelsFound, f.sourceLabels, f.labelsRight,
              f.analysisLabels);
}

TEST(AnalysisCorpus, EverySourceReachesItsFloor) {
  std::printf("%-26s %6s %8s %8s %8s %8s   %-7s %-7s\n", "source", "bytes", "right%", "false%", "code%", "labels%",
              "found", "right");
  Figures all;
  for (const CorpusCase& c : kCorpus) {
    SCOPED_TRACE(c.source);
    const PasmoTruth truth = AssembleWithPasmoListing(ReadSource(c.source));
    ASSERT_TRUE(truth.ok) << truth.messages;
    const CorpusFile file = FileOf(c, truth);
    LoadedCorpusFile loaded(file);
    const Figures f = Measure(truth, AnalyseLoadedProgram(loaded.state));
    PrintRow(c.source, f);
    all.Add(f);
    EXPECT_GE(f.CodeFound() + 1e-9, c.floor.codeFound) << c.pattern;
    EXPECT_LE(f.FalseCode() - 1e-9, c.floor.falseCode) << c.pattern;
    EXPECT_GE(f.LabelsFound() + 1e-9, c.floor.labelsFound) << c.pattern;
    EXPECT_GE(f.LabelsRight() + 1e-9, c.floor.labelsRight) << c.pattern;
  }
  PrintRow("all", all);
}

// What each rule gains: the corpus analysed with the rule switched off. No
// rule may list more data as code than it finds code, nor give more wrong
// labels than right ones. (Rules overlap: code that two rules find is the
// gain of neither.)
struct RuleSwitch {
  const char* name;
  bool EvidenceRules::*rule;
};

const RuleSwitch kRules[] = {
    {"inline parameters", &EvidenceRules::inlineParameters},
    {"loaded tables", &EvidenceRules::loadedTables},
    {"pointer tables", &EvidenceRules::pointerTables},
    {"code fields", &EvidenceRules::codeFields},
    {"FORTH words", &EvidenceRules::forthWords},
    {"interrupt tables", &EvidenceRules::interruptTables},
    {"code addresses", &EvidenceRules::codeAddresses},
    {"JP blocks", &EvidenceRules::jumpBlocks},
    {"start JP blocks", &EvidenceRules::startJumpBlocks},
    {"unnamed tables", &EvidenceRules::unnamedTables},
    {"unreached routines", &EvidenceRules::unreachedRoutines},
    {"counts no addresses", &EvidenceRules::countsAreNoAddresses},
    {"data labels", &EvidenceRules::dataLabels},
    {"relocated blocks", &EvidenceRules::relocatedBlocks},
    {"value flow", &EvidenceRules::valueFlow},
    {"restart vectors", &EvidenceRules::restartVectors},
    {"inline walks", &EvidenceRules::inlineWalks},
};

Figures CorpusFigures(const FlowOptions& options) {
  Figures all;
  for (const CorpusCase& c : kCorpus) {
    const PasmoTruth truth = AssembleWithPasmoListing(ReadSource(c.source));
    if (!truth.ok) continue;
    LoadedCorpusFile loaded(FileOf(c, truth));
    all.Add(Measure(truth, AnalyseLoadedProgram(loaded.state, options)));
  }
  return all;
}

TEST(AnalysisCorpus, EveryRuleGainsMoreThanItCosts) {
  const Figures with = CorpusFigures({});
  std::printf("%-22s %10s %10s %10s %10s\n", "without", "code", "false", "labels", "right");
  for (const RuleSwitch& r : kRules) {
    FlowOptions options;
    options.rules.*r.rule = false;
    const Figures without = CorpusFigures(options);
    const auto gained = static_cast<long>(with.codeFound) - static_cast<long>(without.codeFound);
    const auto falseGained = static_cast<long>(with.falseCode) - static_cast<long>(without.falseCode);
    const auto labelsGained = static_cast<long>(with.labelsFound) - static_cast<long>(without.labelsFound);
    const auto wrongGained = static_cast<long>(with.analysisLabels - with.labelsRight) -
                             static_cast<long>(without.analysisLabels - without.labelsRight);
    std::printf("%-22s %+10ld %+10ld %+10ld %+10ld\n", r.name, gained, falseGained, labelsGained, -wrongGained);
    EXPECT_LE(falseGained, gained) << r.name;
    EXPECT_LE(wrongGained, labelsGained) << r.name;
  }
}

// The source of every corpus program assembles back to its bytes.
TEST(AnalysisCorpus, EverySourceComesBackFromPasmo) {
  for (const CorpusCase& c : kCorpus) {
    SCOPED_TRACE(c.source);
    const PasmoTruth truth = AssembleWithPasmoListing(ReadSource(c.source));
    ASSERT_TRUE(truth.ok) << truth.messages;
    LoadedCorpusFile loaded(FileOf(c, truth));
    Listing source;
    BuildAssemblerSource(loaded.state, source);
    const Assembled assembled = AssembleWithPasmo(source);
    ASSERT_TRUE(assembled.bytes.has_value()) << assembled.messages;
    EXPECT_TRUE(*assembled.bytes == truth.bytes);
  }
}

// The split into code, data and text lines is the same in every character mode.
TEST(AnalysisCorpus, LinesAreTheSameInEveryCharacterMode) {
  for (const CorpusCase& c : kCorpus) {
    SCOPED_TRACE(c.source);
    const PasmoTruth truth = AssembleWithPasmoListing(ReadSource(c.source));
    ASSERT_TRUE(truth.ok) << truth.messages;
    const CorpusFile file = FileOf(c, truth);
    const std::vector<std::string> ac1 = LineShapes(file, UmlautMode::Ac1Umlauts);
    EXPECT_EQ(LineShapes(file, UmlautMode::Ac1Umlauts17h), ac1);
    EXPECT_EQ(LineShapes(file, UmlautMode::OemUmlauts), ac1);
  }
}

}  // namespace
}  // namespace quarnel::testing

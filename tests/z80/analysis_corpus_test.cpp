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
    {"rom_counts.asm", "ROM at 0000h, counts, JP list copied", Container::Name, {}, {100, 0, 100, 100}},
    {"code_pointers.asm", "LD rr,nn giving a code address", Container::Name, {}, {100, 0, 100, 100}},
    {"low_byte_table.asm", "low-byte jump table to a page", Container::Name, {}, {100, 0, 100, 100}},
    {"inline_parameters.asm", "data after CALL stepped over", Container::Name, {}, {100, 0, 100, 90}},
    {"frames_after_zeros.asm", "frames after odd 00h runs", Container::Name, {}, {100, 0, 100, 75}},
    {"frame_titles.asm", "code behind a title behind a frame", Container::Name, {}, {100, 0, 100, 100}},
    {"header_no_autostart.asm", "z80 header with start 0000h", Container::Z80Header, 0x0000, {100, 0, 100, 100}},
    {"name_start.asm", "the name's third address", Container::Name, 0x2040, {100, 0, 100, 100}},
    {"relocated_block.asm", "a block moved and run elsewhere", Container::Name, {}, {100, 0, 100, 66.6}},
    {"texts_and_tables.asm", "texts and tables that stay data", Container::Name, {}, {100, 0, 90, 90}},
    {"monitor.asm", "a monitor ROM", Container::Name, {}, {100, 0, 97, 100}},
    {"basic_interpreter.asm", "a BASIC's core", Container::Name, {}, {100, 0, 97.9, 97.9}},
    {"cpm_bios.asm", "a CP/M BIOS", Container::Name, {}, {100, 0, 100, 100}},
    {"game.asm", "a game: data that reads as code", Container::Name, {}, {100, 0, 88.4, 95.8}},
    {"forth_kernel.asm", "a FORTH kernel", Container::Name, {}, {85.2, 0, 45.1, 93.3}},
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
    if (flow.LabelInFile(label) == nullptr) std::printf("  missed label %s\n", Hex4(label).c_str());
  }
  const std::set<std::uint16_t> sourceLabels(truth.labels.begin(), truth.labels.end());
  for (const Label& label : flow.labels) {
    if (label.inFile && !sourceLabels.contains(label.address))
      std::printf("  wrong label %s\n", Hex4(label.address).c_str());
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
    if (sourceLabels.contains(label.address)) ++f.labelsRight;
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
    {"interrupt tables", &EvidenceRules::interruptTables},
    {"code addresses", &EvidenceRules::codeAddresses},
    {"JP blocks", &EvidenceRules::jumpBlocks},
    {"unnamed tables", &EvidenceRules::unnamedTables},
    {"unreached routines", &EvidenceRules::unreachedRoutines},
    {"counts no addresses", &EvidenceRules::countsAreNoAddresses},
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

// A z80dasm block file and symbol file steer the analysed listing as z80dasm
// splits the file: z80dasm itself disassembles each sample with them, and
// for every byte its output and the listing agree on whether it begins an
// instruction, lies inside one, is a data byte or a word of a table; every
// name of the two files stands where z80dasm puts it, and every label of the
// listing at an address that z80dasm labels too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "loaded_program.h"
#include "shell/listing_navigation.h"
#include "shell/steering_file.h"
#include "support/whole_file.h"
#include "views/program_analysis.h"
#include "z80/analysed_listing.h"

namespace quarnel {
namespace {

constexpr std::uint16_t kOrigin = 0x2000;

// What a byte is: the first of an instruction ('C') or one inside it ('c'),
// a data byte ('D'), the first byte of a word ('W') or its second ('w').
using Split = std::string;

struct Names {
  std::map<std::uint16_t, std::set<std::string>> byAddress;  // the label lines in the file
};

struct Reading {
  Split split;
  Names names;
};

void MarkUnit(Split& split, std::size_t offset, std::size_t count, char first, char inside) {
  for (std::size_t i = 0; i < count && offset + i < split.size(); ++i) split[offset + i] = i == 0 ? first : inside;
}

char FirstOf(std::string_view mnemonic) {
  if (mnemonic.starts_with("defb") || mnemonic.starts_with("DEFB") || mnemonic.starts_with("DEFM")) return 'D';
  if (mnemonic.starts_with("defw") || mnemonic.starts_with("DEFW")) return 'W';
  return 'C';
}

char InsideOf(char first) { return first == 'D' ? 'D' : first == 'W' ? 'w' : 'c'; }

std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// z80dasm's lines: "<tab>ld sp,01856h<tabs>;2007<tab>31 56 18 <tab>1 V ." for
// each instruction, DEFB or DEFW, and "name:" for a label.
Reading ReadZ80dasm(const std::string& output, std::size_t size) {
  Reading reading{Split(size, '?'), {}};
  std::istringstream lines(output);
  std::string line;
  std::vector<std::string> pendingNames;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] != '\t') {
      // "name:" on a line of its own is a label; "name:<tab>equ 0x07fa" is not.
      if (line.back() == ':') pendingNames.push_back(line.substr(0, line.size() - 1));
      continue;
    }
    const std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos || line.compare(1, 3, "org") == 0) continue;
    const std::string mnemonic = Trimmed(std::string_view(line).substr(0, semicolon));
    const std::string comment = line.substr(semicolon + 1);
    const auto address = static_cast<std::uint16_t>(std::stoul(comment.substr(0, 4), nullptr, 16));
    const std::size_t tab = comment.find('\t');
    const std::size_t bytesEnd = comment.find('\t', tab + 1);
    const std::string bytes = comment.substr(tab + 1, bytesEnd - tab - 1);
    const std::size_t count = Trimmed(bytes).size() / 3 + 1;
    const std::size_t offset = static_cast<std::uint16_t>(address - kOrigin);
    const char first = FirstOf(mnemonic);
    MarkUnit(reading.split, offset, count, first, InsideOf(first));
    for (std::string& name : pendingNames) reading.names.byAddress[address].insert(std::move(name));
    pendingNames.clear();
  }
  return reading;
}

// The analysed listing's lines: an address line's bytes reach to the next
// address line; a DEFB or DEFM line's are data, a DEFW line's a word, any
// other's one instruction.
Reading ReadListing(const Listing& listing, std::size_t size) {
  Reading reading{Split(size, '?'), {}};
  std::vector<std::string> pendingNames;
  std::optional<std::size_t> lastOffset;
  char lastFirst = 'C';
  const auto close = [&](std::size_t end) {
    if (lastOffset) MarkUnit(reading.split, *lastOffset, end - *lastOffset, lastFirst, InsideOf(lastFirst));
  };
  for (std::size_t i = 0; i < listing.LineCount(); ++i) {
    const std::string_view line = listing.LineAt(i);
    if (line.starts_with(";") || line.empty()) continue;
    const std::optional<std::uint16_t> address = LineAddress(line);
    if (!address) {
      // "start_start:" and "L202F:", perhaps with a comment behind.
      const std::size_t colon = line.find(':');
      if (colon != std::string_view::npos) pendingNames.emplace_back(line.substr(0, colon));
      continue;
    }
    const std::size_t offset = static_cast<std::uint16_t>(*address - kOrigin);
    close(offset);
    lastOffset = offset;
    const std::string_view mnemonic = line.size() > 20 ? line.substr(20) : std::string_view();
    lastFirst = FirstOf(mnemonic);
    // A DEFB line is one unit of data for the listing, as many of one byte are for z80dasm.
    for (std::string& name : pendingNames) reading.names.byAddress[*address].insert(std::move(name));
    pendingNames.clear();
  }
  close(size);
  return reading;
}

std::string RunZ80dasm(const std::vector<std::uint8_t>& bytes, const std::string& blocks, const std::string& symbols) {
  static int run = 0;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quarnel-z80dasm-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "file.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(folder / "blocks.txt", std::ios::binary) << blocks;
  std::ofstream(folder / "symbols.txt", std::ios::binary) << symbols;
  const std::string command = "z80dasm -b '" + (folder / "blocks.txt").string() + "' -S '" +
                              (folder / "symbols.txt").string() + "' -g 0x2000 -a -l -t '" +
                              (folder / "file.bin").string() + "' 2>/dev/null";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    if (::pclose(pipe) != 0) output.clear();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return output;
}

struct Z80dasmCase {
  const char* name;
  std::vector<std::uint8_t> bytes;  // at 2000h
  const char* blocks;
  const char* symbols;
  // Labels of the listing where z80dasm has none: a worddata table is read as
  // the words directive, whose words are followed as addresses.
  std::set<std::uint16_t> labelsBeyond = {};
};

// The sample game: its jump over the start frame, the frame and the text
// behind RST 18h as bytes, the rest code; a routine named, a ROM routine too.
// A table program: a text, a table of two pointers, routines, one unnamed;
// its table read once as pointers, once as words.
std::vector<Z80dasmCase> Cases() {
  const std::vector<std::uint8_t> tableProgram = {0x21, 0x0C, 0x20, 0x5E, 0x23, 0x56, 0xEB, 0xE9,
                                                  0x48, 0x49, 0x00, 0x00, 0x10, 0x20, 0x14, 0x20,
                                                  0x3E, 0x01, 0x18, 0x02, 0x3E, 0x02, 0xD7, 0xC9};
  return {
      {"SampleGame", testing::WholeFileBytes(std::string(QUARNEL_SAMPLES_DIR) + "/SPIEL_2000_27FF_2000.BIN"),
       "; Zahlenraten\n"
       "anfang: start 0x2000 end 0x2003 type code\n"
       "rahmen: start 0x2003 end 0x2007 type bytedata\n"
       "start: start 0x2007 end 0x200b type code\n"
       "meldung: start 0x200b end 0x202b type bytedata\n"
       "warte: unlabeled start 0x202b end 0x204f type code\n",
       "taste: equ 0x07fa\npiepen: equ 0x2041\n"},
      {"TableOfPointers", tableProgram,
       "main: start 0x2000 end 0x2008 type code\n"
       "gruss: start 0x2008 end 0x200c type bytedata\n"
       "tab: start 0x200c end 0x2010 type pointers\n"
       "eins: start 0x2010 end 0x2014 type code\n"
       "zwei: unlabeled start 0x2014 end 0x2018 type code\n",
       "ausgabe: equ 0x2016\nzeichen: equ 0x0010\n"},
      {"TableOfWords",
       tableProgram,
       "main: start 0x2000 end 0x2008 type code\n"
       "gruss: start 0x2008 end 0x200c type bytedata\n"
       "tab: unlabeled start 0x200c end 0x2010 type worddata\n"
       "rest: start 0x2010 end 0x2018 type code\n",
       "",
       {0x2014}},
  };
}

class Z80dasmSplit : public ::testing::TestWithParam<Z80dasmCase> {};

TEST_P(Z80dasmSplit, TheListingSplitsTheFileAsZ80dasmDoes) {
  const Z80dasmCase& c = GetParam();
  ASSERT_FALSE(c.bytes.empty());
  const std::string output = RunZ80dasm(c.bytes, c.blocks, c.symbols);
  ASSERT_FALSE(output.empty()) << "z80dasm did not run";
  const Reading z80dasm = ReadZ80dasm(output, c.bytes.size());

  const SteeringReading steering = ParseSteering(std::string(c.blocks) + c.symbols);
  ASSERT_TRUE(steering.problems.empty()) << steering.problems.front().reason;
  ViewState state = LoadedProgram(c.bytes, steering.steering);
  ReassembleAnalysed(state, AnalyseLoadedProgram(state));
  const Reading quarnel = ReadListing(state.Lines, c.bytes.size());

  EXPECT_EQ(quarnel.split, z80dasm.split) << output;
  EXPECT_EQ(z80dasm.split.find('?'), std::string::npos) << "z80dasm left bytes out\n" << output;
  // Every name of the files that z80dasm puts on a label line in the file is one of the listing's there.
  for (const auto& [address, names] : z80dasm.names.byAddress) {
    for (const std::string& name : names) {
      if (name.ends_with("_end") || (name.size() == 6 && name[0] == 'l' && name.back() == 'h')) continue;
      const auto found = quarnel.names.byAddress.find(address);
      EXPECT_TRUE(found != quarnel.names.byAddress.end() && found->second.contains(name))
          << name << " at " << std::hex << address;
    }
  }
  // And every label of the listing stands where z80dasm has one.
  for (const auto& [address, names] : quarnel.names.byAddress) {
    EXPECT_NE(z80dasm.names.byAddress.contains(address), c.labelsBeyond.contains(address))
        << *names.begin() << " at " << std::hex << address;
  }
}

INSTANTIATE_TEST_SUITE_P(EachSample, Z80dasmSplit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Z80dasmCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quarnel

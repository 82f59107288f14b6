// Which data addresses get a label line: a counted value, the second byte
// of a word variable and a fill's target get none; the places code names
// as data do.
#include "z80/data_labels.h"

#include <gtest/gtest.h>

#include <memory>

#include "z80/program_flow.h"
#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool Labelled(const Bytes& bytes, std::uint16_t address, const EvidenceRules& rules = {}) {
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  const ByteView view(exact.get(), bytes.size());
  const ProgramFlow flow =
      AnalyseProgramFlow(view, 0x2000, ProgramEntries(view, 0x2000, std::nullopt), UserSteering{}, rules);
  return flow.LabelInFile(address) != nullptr;
}

struct LabelCase {
  const char* what;
  Bytes bytes;  // at 2000h
  std::uint16_t address;
  bool labelled;
};

// Padding of 30h bytes of NOP-free data behind the code, so that each address asked lies in the file.
Bytes WithData(Bytes code) {
  code.resize(0x30, 0xFF);
  return code;
}

const LabelCase kCases[] = {
    {"a count counted down behind its load (LD HL,2020h; DEC HL; LD A,H; OR L)",
     WithData({0x21, 0x20, 0x20, 0x2B, 0x7C, 0xB5, 0x20, 0xFB, 0xC9}), 0x2020, false},
    {"a count the routine called counts down (LD DE,2020h; CALL delay)",
     WithData({0x11, 0x20, 0x20, 0xCD, 0x07, 0x20, 0xC9, 0x1B, 0x7A, 0xB3, 0x20, 0xFB, 0xC9}), 0x2020, false},
    {"the pair loaded anew before the count-down (LD DE,2020h; LD E,(HL); CALL delay)",
     WithData({0x11, 0x20, 0x20, 0x5E, 0xCD, 0x08, 0x20, 0xC9, 0x1B, 0x7A, 0xB3, 0x20, 0xFB, 0xC9}), 0x2020, true},
    {"an address read through (LD HL,2020h; LD A,(HL))", WithData({0x21, 0x20, 0x20, 0x7E, 0xC9}), 0x2020, true},
    {"a word variable read whole (LD HL,(2020h))", WithData({0x2A, 0x20, 0x20, 0x3A, 0x21, 0x20, 0xC9}), 0x2020, true},
    {"its second byte read alone (LD A,(2021h))", WithData({0x2A, 0x20, 0x20, 0x3A, 0x21, 0x20, 0xC9}), 0x2021, false},
    {"a byte variable beside a byte variable (LD A,(2020h); LD A,(2021h))",
     WithData({0x3A, 0x20, 0x20, 0x3A, 0x21, 0x20, 0xC9}), 0x2021, true},
    {"a fill's buffer (LD HL,2020h; LD DE,2021h; LD BC,15; LDIR)",
     WithData({0x21, 0x20, 0x20, 0x11, 0x21, 0x20, 0x01, 0x0F, 0x00, 0x36, 0x00, 0xED, 0xB0, 0xC9}), 0x2020, true},
    {"a fill's target behind its first byte",
     WithData({0x21, 0x20, 0x20, 0x11, 0x21, 0x20, 0x01, 0x0F, 0x00, 0x36, 0x00, 0xED, 0xB0, 0xC9}), 0x2021, false},
    {"an operand the code changes (LD (2004h),A into the CP 00h at 2003h)",
     WithData({0x32, 0x04, 0x20, 0xFE, 0x00, 0xC9}), 0x2004, false},
    {"the instruction whose operand the code changes", WithData({0x32, 0x04, 0x20, 0xFE, 0x00, 0xC9}), 0x2003, true},
    {"a block moved elsewhere: its target is a place (LD HL,2020h; LD DE,2024h; LDIR)",
     WithData({0x21, 0x20, 0x20, 0x11, 0x24, 0x20, 0x01, 0x04, 0x00, 0xED, 0xB0, 0xC9}), 0x2024, true},
};

TEST(DataLabels, WhichDataAddressesGetALabel) {
  for (const LabelCase& c : kCases) {
    EXPECT_EQ(Labelled(c.bytes, c.address), c.labelled) << c.what;
  }
}

// Without the rule the counted values, the bytes behind others and the
// operands changed are labelled, as every address loaded or reached is.
TEST(DataLabels, WithoutTheRuleEveryLoadedAddressIsLabelled) {
  EvidenceRules rules;
  rules.dataLabels = false;
  for (const LabelCase& c : kCases) {
    if (c.labelled) continue;
    EXPECT_TRUE(Labelled(c.bytes, c.address, rules)) << c.what;
  }
}

// A list of JP nn copied to the restart vectors in RAM (LD HL,list;
// LD DE,1802h; LD BC,6; LDIR; RST 08h): its words are stored into the
// vectors, its jumps are code where they lie. The cross-references of the
// routines name the jump and the RST that reaches them, never the jump's
// operand at 2011h or 2014h, which no line of the listing shows.
TEST(DataLabels, TheOperandOfAJumpCopiedToTheVectorsIsNoReference) {
  Bytes bytes = {0x21, 0x10, 0x20, 0x11, 0x02, 0x18, 0x01, 0x06, 0x00, 0xED, 0xB0, 0xCF, 0xC9};
  bytes.resize(0x10, 0xFF);
  bytes.insert(bytes.end(), {0xC3, 0x16, 0x20, 0xC3, 0x19, 0x20, 0xDB, 0x04, 0xC9, 0xAF, 0xC9});
  const ByteView view(bytes.data(), bytes.size());
  const ProgramFlow flow = AnalyseProgramFlow(view, 0x2000, ProgramEntries(view, 0x2000, std::nullopt));
  const auto fromsOf = [&flow](std::uint16_t address) {
    std::vector<std::uint16_t> froms;
    const Label* label = flow.LabelInFile(address);
    if (label == nullptr) return froms;
    for (std::size_t r = label->first; r < label->first + label->count; ++r) froms.push_back(flow.refs[r].from);
    return froms;
  };
  EXPECT_EQ(fromsOf(0x2016), (std::vector<std::uint16_t>{0x200B, 0x2010}));
  EXPECT_EQ(fromsOf(0x2019), (std::vector<std::uint16_t>{0x2013}));
}

}  // namespace
}  // namespace quarnel::testing

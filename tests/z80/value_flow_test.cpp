// The walk of the registers' values: where a routine lets its caller go on
// when it reads the bytes behind its call, one routine a row in the ways AC1
// and CP/M programs write them; and what a walk of traced code finds of the
// tables and vectors that code jumps through. Sources are assembled by pasmo.
#include "z80/value_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/pasmo.h"
#include "z80/program_flow.h"

namespace quarnel::testing {
namespace {

// The program at 2000h as the analysis has it before any rule ran.
ProgramFlow BareFlow(const std::vector<std::uint8_t>& bytes) {
  ProgramFlow flow;
  flow.bytes = ByteView(bytes.data(), bytes.size());
  flow.origin = 0x2000;
  flow.marks.assign(bytes.size(), 0);
  return flow;
}

struct CallCase {
  const char* name;
  const char* routine;  // assembled behind "ORG 2000h / CALL routine / the bytes behind the call"
  const char* behind;   // the bytes behind the call, at 2003h
  bool known;
  std::vector<std::uint32_t> offsets;  // where the caller goes on, as offsets from 2000h
};

TEST(ValueFlow, WhereARoutineLetsItsCallerGoOn) {
  const CallCase cases[] = {
      {"text to 00h through EX (SP),HL",
       "routine: EX (SP),HL\n l1: LD A,(HL)\n INC HL\n OR A\n JR Z,l2\n RST 10h\n JR l1\n l2: EX (SP),HL\n RET\n",
       " DEFM \"OK\",0\n",
       true,
       {6}},
      {"text to 00h, the pointer saved around the system call",
       "routine: POP HL\n l1: LD A,(HL)\n INC HL\n CP 0\n JR Z,l2\n PUSH HL\n LD E,A\n LD C,2\n CALL 0005h\n POP HL\n"
       " JR l1\n l2: JP (HL)\n",
       " DEFM \"ABC\",0\n",
       true,
       {7}},
      {"text to bit 7, the registers saved and the return address read below them",
       "routine: PUSH HL\n PUSH DE\n PUSH AF\n LD HL,6\n ADD HL,SP\n LD E,(HL)\n INC HL\n LD D,(HL)\n"
       " l1: LD A,(DE)\n INC DE\n OR A\n JP M,l2\n RST 10h\n JR l1\n"
       " l2: LD (HL),D\n DEC HL\n LD (HL),E\n POP AF\n POP DE\n POP HL\n RET\n",
       " DEFM \"JA\",'!'+80h\n",
       true,
       {6}},
      {"a character and a distance: two ways back",
       "routine: EX (SP),HL\n LD A,(DE)\n CP (HL)\n INC HL\n JR Z,l1\n PUSH BC\n LD C,(HL)\n LD B,0\n ADD HL,BC\n"
       " POP BC\n DEC DE\n l1: INC DE\n INC HL\n EX (SP),HL\n RET\n",
       " DEFB ',',4\n",
       true,
       {5, 9}},
      {"a length byte and as many bytes, the low byte of the address added to",
       "routine: POP HL\n LD A,(HL)\n INC A\n ADD A,L\n LD L,A\n JR NC,l1\n INC H\n l1: JP (HL)\n",
       " DEFB 3,1,2,3\n",
       true,
       {7}},
      {"the return address kept in a variable",
       "routine: POP HL\n LD A,(HL)\n INC HL\n LD (keep),HL\n LD (2100h),A\n LD HL,(keep)\n JP (HL)\n"
       " keep: DEFW 0\n",
       " DEFB 5\n",
       true,
       {4}},
      {"an error number: the routine does not come back",
       "routine: POP HL\n LD A,(HL)\n LD (2100h),A\n JP 0000h\n",
       " DEFB 7\n",
       true,
       {}},
      {"a word jumped to: code elsewhere, no way back",
       "routine: POP HL\n LD E,(HL)\n INC HL\n LD D,(HL)\n EX DE,HL\n JP (HL)\n",
       " DEFW 2000h\n",
       true,
       {}},
      {"nothing taken: the caller goes on behind the call",
       "routine: PUSH HL\n LD HL,1800h\n INC (HL)\n POP HL\n RET\n",
       "",
       true,
       {3}},
      {"a text through a routine that calls another for each character",
       "routine: EX (SP),HL\n CALL show\n EX (SP),HL\n RET\n"
       " show: LD A,(HL)\n INC HL\n OR A\n RET Z\n RST 10h\n JR show\n",
       " DEFM \"HALLO\",0\n",
       true,
       {9}},
      {"the return address thrown away by a loop of unknown length",
       "routine: POP HL\n l1: LD A,(1800h)\n OR A\n JR NZ,l1\n INC HL\n JP (HL)\n",
       "",
       true,
       {4}},
      {"the end of a text found by CPIR",
       "routine: POP HL\n PUSH HL\n LD C,9\n CALL 0005h\n POP HL\n XOR A\n LD B,A\n LD C,A\n CPIR\n JP (HL)\n",
       " DEFM \"NEIN\",0\n",
       true,
       {8}},
      {"a return address thrown away: not followed",
       "routine: INC SP\n INC SP\n LD HL,(2100h)\n JP (HL)\n",
       "",
       false,
       {}},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = std::string(" ORG 2000h\n CALL routine\n") + c.behind + " RET\n" + c.routine + " END\n";
    const Assembled assembled = AssembleWithPasmo(source);
    ASSERT_TRUE(assembled.bytes.has_value()) << assembled.messages;
    const std::vector<std::uint8_t>& bytes = *assembled.bytes;
    const ProgramFlow flow = BareFlow(bytes);
    const RestartTargets restarts{};
    ValueWalker walker(flow, restarts);
    const std::size_t routine = static_cast<std::size_t>(bytes[1] | bytes[2] << 8) - 0x2000;
    CallReturns returns = walker.ReturnsOfCall(routine, 3);
    EXPECT_EQ(returns.known, c.known);
    if (!c.known) continue;
    std::sort(returns.offsets.begin(), returns.offsets.end());
    EXPECT_EQ(returns.offsets, c.offsets);
  }
}

}  // namespace
}  // namespace quarnel::testing

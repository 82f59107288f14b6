// The analysis of a loaded file: which kinds hold code of their own. A text,
// an EDAS4 source and a BASIC program (saved from 60F7h or as code from
// 6000h) give no entries: what no rule of the analysis finds as code is data,
// DEFM for a run of four or more characters, else DEFB, eight bytes a line.
// Every other kind is traced from its origin.
#include "views/program_analysis.h"

#include "core/file_kind.h"
#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::BasicProgramBytes;
using testing::Bytes;
using testing::Cat;
using testing::Lines;
using testing::Text;

struct ProgramAnalysisFixture : testing::ViewFixture {
  Lines Source() {
    Listing source;
    BuildAssemblerSource(state, source);
    Lines lines;
    for (std::size_t i = 0; i < source.LineCount(); ++i) lines.emplace_back(source.LineAt(i));
    return lines;
  }
};

// One RET at 2000h, whatever kind the file was taken for.
TEST_F(ProgramAnalysisFixture, EveryKindButTextsAndBasicIsTracedFromItsOrigin) {
  struct Case {
    FileKind kind;
    bool traced;
  };
  const Case cases[] = {
      {FileKind::KindUnknown, true},       {FileKind::KindPlainText, false},
      {FileKind::KindPackedText, true},    {FileKind::KindEdasSource, false},
      {FileKind::KindBasic, false},        {FileKind::KindBasicAsCode, false},
      {FileKind::KindCodeWithFrame, true}, {FileKind::KindCodeWithAutostart, true},
      {FileKind::KindCode, true},          {FileKind::KindPackedTextFound, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Load(B({0xC9}), c.kind);
    state.DisplayAddress = 0x2000;
    // An entry has its label; no rule of the analysis takes a lone C9h for code.
    const Lines traced = {"        ORG 2000h", "L2000:", "        RET", "        END"};
    const Lines data = {"        ORG 2000h", "        DEFB 0C9h", "        END"};
    EXPECT_EQ(Source(), c.traced ? traced : data);
  }
}

// Files of those kinds as the detection finds them: no byte is taken for an
// instruction. (A BASIC program saved as code begins with the interpreter's
// jumps at 6000h, which the analysis' rule for a block of jumps at the start
// traces; the table above shows that its kind gives no entry.)
TEST_F(ProgramAnalysisFixture, TextsEdasSourcesAndBasicProgramsAreDataOnly) {
  struct Case {
    const char* what;
    Bytes file;
    std::uint32_t address;
    FileKind kind;
    Lines source;
  };
  const Case cases[] = {
      {"a plain text",
       Text("HELLO WORLD\r\nZWEITE ZEILE\r\n"),
       0x0000,
       FileKind::KindPlainText,
       {"        ORG 0000h", "        DEFM \"HELLO WORLD\"", "        DEFB 0Dh,0Ah", "        DEFM \"ZWEITE ZEILE\"",
        "        DEFB 0Dh,0Ah", "        END"}},
      // W0 = 13, W1 = 0: the record "0010 HALT", FFh at W0 - 1 and at the end.
      {"an EDAS4 source",
       Cat({B({0x0D, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00}), Text("HALT"), B({0x00, 0xFF, 0xFF})}),
       0x0000,
       FileKind::KindEdasSource,
       {"        ORG 0000h", "        DEFB 0Dh,00h,00h,00h,00h,10h,00h", "        DEFM \"HALT\"",
        "        DEFB 00h,0FFh,0FFh", "        END"}},
      // The line 10 HALLO, linked to 6101h, where the zero link stands.
      {"a BASIC program",
       BasicProgramBytes({{10, Text("HALLO")}}),
       0x60F7,
       FileKind::KindBasic,
       {"        ORG 60F7h", "        DEFB 01h,61h,0Ah,00h", "        DEFM \"HALLO\"", "        DEFB 00h,00h,00h,00h",
        "        END"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.file);
    state.DisplayAddress = c.address;
    DetectFileKind(state, host);
    ASSERT_EQ(state.CurrentKind, c.kind);
    EXPECT_EQ(Source(), c.source);
  }
}

}  // namespace
}  // namespace quarnel

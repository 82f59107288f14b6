// A file's LF or CR never stands in a line of the listing: where one of them
// would be copied as a character (a name, a frame's letter, a cursor position,
// a BASIC or packed text), the line shows its hex value in angle brackets, so
// that the saved listing has as many lines as the list. The expected lines are
// written from the rules, in the OEM mode (no slashed zeros).
#include <gtest/gtest.h>

#include <algorithm>

#include "support/pasmo.h"
#include "views/program_analysis.h"
#include "views/view_builder.h"
#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::BasicLine;
using testing::BasicProgramBytes;
using testing::Bytes;
using testing::Cat;
using testing::Fill;
using testing::Lines;
using testing::Text;
using testing::Z80Header;

struct Case {
  const char* name;
  Bytes file;
  FileKind kind;
  std::uint32_t address;
  std::uint32_t packedOffset;
  std::vector<std::string> expected;  // lines the listing holds, in this order
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct LineEndBytesFixture : testing::ViewFixture, ::testing::WithParamInterface<Case> {};

TEST_P(LineEndBytesFixture, AreShownAsHexAndNoLineHoldsThem) {
  const Case& c = GetParam();
  Load(c.file, c.kind);
  state.DisplayAddress = c.address;
  state.PackedTextOffset = c.packedOffset;
  state.SeparatorLines = 0;
  ASSERT_TRUE(BuildView(state, host, c.kind, ViewMode::TextView));
  const Lines lines = Listed();
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
  auto at = lines.begin();
  for (const std::string& want : c.expected) {
    const auto found = std::find(at, lines.end(), want);
    ASSERT_NE(found, lines.end()) << "missing: " << want;
    at = found + 1;
  }
}

const std::string kRow = "1001h  0E           DEFB 0Eh";

struct LineEndBytesSource : testing::ViewFixture {};

INSTANTIATE_TEST_SUITE_P(
    Places, LineEndBytesFixture,
    ::testing::Values(Case{"Z80HeaderTypeAndName",
                           Cat({Z80Header(0x2000, 0x2000, 0x2000, Text("QRN014"), 0x0D, "AB\nCD\r"), B({0xC9})}),
                           FileKind::KindCode,
                           0,
                           0,
                           {";PTYP = <0Dh>", ";NAME = AB<0Ah>CD<0Dh>"}},
                      Case{"StartFrameLetter",
                           B({0x00, 0x09, 0x0A, 0x0D, 0x00, 0x09, 0x0D, 0x0D}),
                           FileKind::KindCode,
                           0x1000,
                           0,
                           {"1000h  00 09 0A 0D  DEFB 00,09,'<0Ah>',0Dh ;Startrahmen, Kennbuchstabe '<0Ah>'",
                            "1004h  00 09 0D 0D  DEFB 00,09,'<0Dh>',0Dh ;Startrahmen, Kennbuchstabe '<0Dh>'"}},
                      // The name of the report: an LF and then what would read as an instruction.
                      Case{"PaketXName",
                           Cat({B({0x8D, 0x00, 0x0A}), Text(" DEFB 1;"), B({0x0D, 0x00, 0xCD, 0x03, 0xE0})}),
                           FileKind::KindCode,
                           0x1000,
                           0,
                           {"1000h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2",
                            "1002h               DEFM '<0Ah> DEFB 1;<0Dh>'",
                            "100Dh  CD 03 E0     CALL E003h          ;Umladeroutine"}},
                      // c2 = 8Ah is shown as 8Ah - 80h = 0Ah; r1 r2 = 0Dh 0Ah are a row.
                      Case{"CursorPositionColumn",
                           Cat({B({0xDF, 0x0E}), Text("051"), B({0x8A})}),
                           FileKind::KindCode,
                           0x1000,
                           0,
                           {kRow + ",'05','1<0Ah>'  ;Kursor auf Zeile=05,Spalte=1<0Ah> ;+Bit7 (Textende)"}},
                      Case{"CursorPositionRow",
                           B({0xDF, 0x0E, 0x0D, 0x0A, 0x50, 0xC1}),
                           FileKind::KindCode,
                           0x1000,
                           0,
                           {kRow + ",'<0Dh><0Ah>'       ;Kursor auf Zeile=<0Dh><0Ah>,Spalte=0",
                            "1004h               DEFM 'PA' ;+Bit7 (Textende)"}},
                      Case{"BasicStringAndText",
                           BasicProgramBytes({{10, Cat({B({0x22}), Text("A\rB"), B({0x22})})}, {20, Text("X\nY")}}),
                           FileKind::KindBasic,
                           0,
                           0,
                           {"    10  \"A<0Dh>B\"", "    20  X<0Ah>Y"}},
                      // An LF takes one place of the screen's 64, as on the AC1.
                      Case{"PackedTextLineFeed",
                           Cat({Fill(70, 0xC9), Text("AB\nCD"), B({0x0D}), Fill(62, 'x'), Text("\n"), Text("y"),
                                B({0x0D, 0x00})}),
                           FileKind::KindPackedText,
                           0,
                           70,
                           {"AB<0Ah>CD", std::string(62, 'x') + "<0Ah>y"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The source of the report's file: its name's LF once ended the comment, and
// pasmo read " DEFB 1;" as an instruction, one byte more than the file holds.
TEST_F(LineEndBytesSource, TheCraftedNameStaysInItsCommentAndAssemblesToTheFile) {
  const Bytes file = Cat({B({0x8D, 0x00, 0x0A}), Text(" DEFB 1;"), B({0x00, 0xCD, 0x03, 0xE0}), Fill(8, 0x11)});
  Load(file, FileKind::KindCode);
  state.DisplayAddress = 0x1000;
  Listing source;
  BuildAssemblerSource(state, source);
  std::vector<std::string> comments;
  for (std::size_t i = 0; i < source.LineCount(); ++i) {
    const std::string_view line = source.LineAt(i);
    for (const char c : line) ASSERT_GE(static_cast<unsigned char>(c), 0x20u) << line;
    if (line.find("DEFM") != std::string_view::npos && line.starts_with(";")) comments.emplace_back(line);
  }
  EXPECT_EQ(comments, std::vector<std::string>{"; 1002h               DEFM '<0Ah> DEFB 1;'"});
  const testing::Assembled back = testing::AssembleWithPasmo(source);
  ASSERT_TRUE(back.bytes.has_value()) << back.messages;
  EXPECT_EQ(*back.bytes, file);
}

}  // namespace
}  // namespace quarnel

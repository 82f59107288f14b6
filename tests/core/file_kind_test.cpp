/*
 * Checks how a file's kind is recognised from its bytes, first by the bare rules and then through
 * the detection that updates the viewer. RecogniseKind gets small hand-built files, each holding
 * one signature or just missing it, so that the order of the rules, their length limits and the
 * reported offsets show up as a changed kind or number. DetectFileKind then works on a ViewState
 * and a recording host, where the header flag, the offsets, the chosen view, the menus and the
 * status line count. Random data and the sample files guard against a rule that matches too much.
 */
#include "core/file_kind.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "support/recording_host.h"
#include "support/whole_file.h"
#include "views/byte_builder.h"

namespace quarnel {
namespace {

using testing::B;
using testing::BasicProgramBytes;
using testing::Bytes;
using testing::Cat;
using testing::Fill;
using testing::Put;
using testing::Text;
using testing::View;

// The three pieces of the display routine that rule 1 looks for, in `size` bytes of filler.
Bytes PackedLayout(std::size_t size, int filler = 0x01) {
  // The last piece ends at 45h, which is 69, so the packed text begins at 70, the offset the tests
  // expect. A size of 79 leaves nine bytes of text. The filler must not be able to complete
  // another signature of its own.
  Bytes data = Fill(size, filler);
  Put(data, 0x00, B({0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C}));
  Put(data, 0x25, B({0xC3, 0xFD, 0x07, 0xCB}));
  Put(data, 0x42, B({0x15, 0xD7, 0x18, 0xF6}));
  return data;
}

// An EDAS*4 file of n bytes whose first word is w0; the second word makes the sum.
Bytes EdasLayout(std::size_t n, int w0) {
  // The two words and one more byte must give the length: for n = 12 and w0 = 8 the second word is
  // 3, and 8 + 3 + 1 = 12. w0 must stay below n, or w1 turns negative.
  const int w1 = static_cast<int>(n) - 1 - w0;
  Bytes data = Fill(n, 0x20);
  Put(data, 0, B({w0 & 0xFF, w0 >> 8, w1 & 0xFF, w1 >> 8}));
  data.back() = 0xFF;
  return data;
}

// A program saved from 6000h has its first BASIC line at 60F7h, which is offset F7h. The link
// there is stored low byte first, so its high byte lies at F8h; the tests vary it to find which
// values pass.
Bytes BasicAsCodeLayout(int firstLinkHigh) {
  Bytes data = Fill(0x100, 0x00);
  Put(data, 0, B({0xC3, 0x5C, 0x40, 0xC3}));
  data[0xF8] = static_cast<std::uint8_t>(firstLinkHigh);
  return data;
}

// The name appears in the failure message, since the loops run many cases through one expectation.
struct KindCase {
  const char* name;
  Bytes data;
  FileKind kind;
};

// Each entry carries the signature of one kind, and the text entries mark the border between
// letters that pass and bytes that do not. E9h, 80h or a single 00h is enough to spoil a text,
// while the German letters, A7h and FFh pass.
TEST(RecogniseKind, EachRuleByItsSignature) {
  const KindCase cases[] = {
      {"packed_text_79_bytes", PackedLayout(79), FileKind::KindPackedText},
      {"edas_w0_8_of_12", EdasLayout(12, 8), FileKind::KindEdasSource},
      {"basic_chain_of_two_lines", BasicProgramBytes({{10, Text("A")}, {20, Text("B")}}), FileKind::KindBasic},
      {"basic_as_code_link_high_60", BasicAsCodeLayout(0x60), FileKind::KindBasicAsCode},
      {"basic_as_code_link_high_61", BasicAsCodeLayout(0x61), FileKind::KindBasicAsCode},
      {"frame_00_09_41_0d", Cat({Fill(5, 0xC9), B({0x00, 0x09, 0x41, 0x0D})}), FileKind::KindCodeWithFrame},
      {"frame_letter_may_be_anything", B({0x00, 0x09, 0x00, 0x0D}), FileKind::KindCodeWithFrame},
      {"packed_text_found_at_10", Cat({Fill(10, 0xC9), PackedLayout(90, 0xC9)}), FileKind::KindPackedTextFound},
      {"sch_autostart", Cat({Text("SCH"), B({0xC3, 0x00, 0x20})}), FileKind::KindCodeWithAutostart},
      {"rst18_clear_screen", B({0xC9, 0xDF, 0x0C, 0x80}), FileKind::KindCode},
      {"plain_text_crlf", Text("Hallo\r\nWelt\r\n"), FileKind::KindPlainText},
      {"plain_text_umlauts_and_paragraph", B({0x41, 0xE4, 0xA7, 0xC4, 0xD6, 0xF6, 0xDC, 0xFC, 0xDF, 0xD8, 0xFF}),
       FileKind::KindPlainText},
      {"text_with_e9_is_unknown", B({0x41, 0xE9}), FileKind::KindUnknown},
      {"text_with_80_is_unknown", B({0x41, 0x80}), FileKind::KindUnknown},
      {"text_with_one_00_is_unknown", Text(std::string("AB\0CD", 5)), FileKind::KindUnknown},
      {"empty_data_is_unknown", Bytes{}, FileKind::KindUnknown},
      {"one_letter_is_plain_text", B({0x41}), FileKind::KindPlainText},
      {"one_ffh_is_plain_text", B({0xFF}), FileKind::KindPlainText},
  };
  for (const KindCase& c : cases) EXPECT_EQ(RecogniseKind(View(c.data)).kind, c.kind) << c.name;
}

// Each file here satisfies two rules at once, so the kind tells which of them was asked first.
// Reordering the rules would change the result for such files although every single signature
// still worked.
TEST(RecogniseKind, RulesAreTriedInOrder) {
  Bytes schWithFrame = Cat({Text("SCH"), B({0x00, 0x09, 0x41, 0x0D})});
  EXPECT_EQ(RecogniseKind(View(schWithFrame)).kind, FileKind::KindCodeWithFrame) << "rule 5 before rule 7";

  // The frame is put at 80, behind the three pieces that end at 69, so both signatures stay whole
  // in the 100 bytes.
  Bytes packedWithFrame = PackedLayout(100);
  Put(packedWithFrame, 80, B({0x00, 0x09, 0x41, 0x0D}));
  EXPECT_EQ(RecogniseKind(View(packedWithFrame)).kind, FileKind::KindPackedText) << "rule 1 before rule 5";

  Bytes foundAfterFrame = Cat({B({0x00, 0x09, 0x41, 0x0D}), PackedLayout(90, 0xC9)});
  EXPECT_EQ(RecogniseKind(View(foundAfterFrame)).kind, FileKind::KindCodeWithFrame) << "rule 5 before rule 6";

  Bytes schWithClearScreen = Cat({Text("SCH"), B({0xDF, 0x0C})});
  EXPECT_EQ(RecogniseKind(View(schWithClearScreen)).kind, FileKind::KindCodeWithAutostart) << "rule 7 before rule 8";

  EXPECT_EQ(RecogniseKind(View(Text("SCH is text"))).kind, FileKind::KindCodeWithAutostart) << "rule 7 before rule 9";
}

TEST(RecogniseKind, PackedTextNeedsSeventyNineBytes) {
  // 78 bytes: rule 1 fails on the length, rule 6 finds the signature but fails
  // on the same length, and rule 8 decides.
  Bytes short78 = PackedLayout(78);
  // DFh 0Ch is the signature of rule 8. It gives the short file a kind of its own, so the result
  // shows that the search went past both packed text rules and did not merely end at unknown.
  Put(short78, 72, B({0xDF, 0x0C}));
  EXPECT_EQ(RecogniseKind(View(short78)).kind, FileKind::KindCode);

  // The same DFh 0Ch lies in this file too, but one more byte is enough for rule 1 to win.
  Bytes enough79 = PackedLayout(79);
  Put(enough79, 72, B({0xDF, 0x0C}));
  const KindFinding found = RecogniseKind(View(enough79));
  EXPECT_EQ(found.kind, FileKind::KindPackedText);
  EXPECT_EQ(found.packedTextOffset, 70u);

  // Only the first of the three pieces is present, which is all that the search of rule 6 needs. 3
  // + 6 + 69 = 78 bytes fail and the 79th makes it pass: the limit is on the whole data, not on
  // what follows the signature.
  Bytes foundShort = Cat({Fill(3, 0xC9), B({0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C}), Fill(69, 0xC9)});
  ASSERT_EQ(foundShort.size(), 78u);
  EXPECT_EQ(RecogniseKind(View(foundShort)).kind, FileKind::KindUnknown) << "the search does not go on";
  foundShort.push_back(0xC9);
  EXPECT_EQ(RecogniseKind(View(foundShort)).kind, FileKind::KindPackedTextFound);
}

TEST(RecogniseKind, PackedTextFoundOffsetIsSeventyBehindTheSignature) {
  // The signature begins at 10, and 10 + 70 = 80.
  const KindFinding found = RecogniseKind(View(Cat({Fill(10, 0xC9), PackedLayout(90, 0xC9)})));
  EXPECT_EQ(found.packedTextOffset, 80u);

  // The signature fills the last six bytes, 94 to 99, so 94 + 70 = 164 lies beyond the 100 bytes.
  // Whoever uses the offset must compare it with the size before reading.
  Bytes nearTheEnd = Fill(100, 0xC9);
  Put(nearTheEnd, 94, B({0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C}));
  EXPECT_EQ(RecogniseKind(View(nearTheEnd)).packedTextOffset, 164u) << "may lie past the end; the view copes";
}

// After a failed partial match the scan goes on behind the bytes it has looked at and does not
// step back. In 00 00 09 41 0D the second 00h is used up by the failed match, so the frame
// beginning there is missed. A search that finds every occurrence would give some files another
// kind.
TEST(RecogniseKind, ScansDoNotFindPatternsBeginningInsideAPartialMatch) {
  const KindCase cases[] = {
      {"00_00_09_41_0d", B({0x00, 0x00, 0x09, 0x41, 0x0D, 0xC9}), FileKind::KindUnknown},
      {"21_21_56_18_f9_3e_0c", Cat({B({0x21}), PackedLayout(90, 0xC9)}), FileKind::KindUnknown},
      {"df_df_0c", B({0xDF, 0xDF, 0x0C, 0x80}), FileKind::KindUnknown},
      {"00_09_xx_not_0d_skips_four", B({0x00, 0x09, 0x41, 0x42, 0x00, 0x09, 0x41, 0x0D}), FileKind::KindCodeWithFrame},
      // The four bytes skipped hold the 00h of a frame that would begin at the fourth.
      {"00_09_41_00_09_42_0d", B({0x00, 0x09, 0x41, 0x00, 0x09, 0x42, 0x0D}), FileKind::KindUnknown},
      {"00_09_at_the_end", B({0x80, 0x00, 0x09}), FileKind::KindUnknown},
      {"df_at_the_end", B({0x80, 0xDF}), FileKind::KindUnknown},
  };
  for (const KindCase& c : cases) EXPECT_EQ(RecogniseKind(View(c.data)).kind, c.kind) << c.name;
}

TEST(RecogniseKind, EdasWordsMustAddUpToTheLength) {
  // W0 = 8 puts the end of the text at 7, one below W0. By the same reckoning W0 = 0 gives -1, so
  // the result has to be signed.
  EXPECT_EQ(RecogniseKind(View(EdasLayout(12, 8))).edasTextEnd, 7);
  EXPECT_EQ(RecogniseKind(View(EdasLayout(12, 0))).edasTextEnd, -1) << "W0 = 0";
  EXPECT_EQ(RecogniseKind(View(B({0x04, 0x00, 0x00, 0x00, 0xFF}))).kind, FileKind::KindEdasSource)
      << "too short for a record, still EDAS*4";

  // Both spoiled files have a blank, 20h, at W0 - 1 = 7, so the check by the text end cannot
  // accept them in place of the sum.
  Bytes lastNotFF = EdasLayout(12, 8);
  lastNotFF.back() = 0xFE;
  EXPECT_NE(RecogniseKind(View(lastNotFF)).kind, FileKind::KindEdasSource);
  // W1 becomes 4, and 8 + 4 + 1 = 13 no longer matches the 12 bytes.
  Bytes sumOffByOne = EdasLayout(12, 8);
  sumOffByOne[2] = static_cast<std::uint8_t>(sumOffByOne[2] + 1);
  EXPECT_NE(RecogniseKind(View(sumOffByOne)).kind, FileKind::KindEdasSource);
  EXPECT_EQ(RecogniseKind(View(B({0xFF, 0xFF, 0xFF}))).kind, FileKind::KindPlainText)
      << "no second word: not EDAS*4, and FFh passes as text";
}

// An EDAS*4 source as the editor writes it: W0, W1, a spare byte, the records
// from 5, and FFh at W0 - 1; then `tail`.
Bytes EdasText(const Bytes& records, int w1, const Bytes& tail) {
  // Five bytes of head, the records and the closing FFh make up W0, so the FFh always lands at W0
  // - 1. Without records W0 is 6 and the FFh lies at 5. w1 is free, which lets the callers break
  // the sum on purpose.
  const int w0 = 5 + static_cast<int>(records.size()) + 1;
  return Cat({B({w0 & 0xFF, w0 >> 8, w1 & 0xFF, w1 >> 8, 0x00}), records, B({0xFF}), tail});
}

// Two records: line 10 "START LD A,B" and line 1990 "RET" behind six blanks.
Bytes TwoRecords() {
  // Line numbers are decimal digits packed two to a byte, low byte first: 90h 19h is 1990. A small
  // byte in the text stands for that many blanks, 01h for one and 06h for six, and 00h ends the
  // record. The two records take 15 and 7 bytes.
  return Cat({B({0x10, 0x00}), Text("START"), B({0x01}), Text("LD A,B"), B({0x00}), B({0x90, 0x19, 0x06}), Text("RET"),
              B({0x00})});
}

// Tape files are padded, cut short or carry another W1: the FFh at W0 - 1 and
// records that walk cleanly to it make them EDAS*4 sources all the same.
TEST(RecogniseKind, EdasSourcesFromTapeByTheirTextEnd) {
  const Bytes records = TwoRecords();
  // 5 + 22 = 27 is where the FFh lies, so W0 is 28.
  const std::size_t textEnd = 5 + records.size();
  Bytes padded = EdasText(records, 0, {});
  // The padding moves the last byte away from the FFh and breaks the sum of the words, so the file
  // can be recognised by its text end alone.
  padded.resize(128, 0x1A);
  const KindCase cases[] = {
      {"padded_with_1a_to_128_bytes", padded, FileKind::KindEdasSource},
      {"cut_after_its_ffh_w1_claims_more", EdasText(records, 0x80, {}), FileKind::KindEdasSource},
      {"w1_is_2", EdasText(records, 2, B({0xFF})), FileKind::KindEdasSource},
      {"no_records_at_all", B({0x06, 0x00, 0x02, 0x00, 0x00, 0xFF, 0x1A}), FileKind::KindEdasSource},
      // A record's text runs from 01h (a blank) to FEh (a character); only 00h ends it.
      {"text_bytes_01h_and_feh", EdasText(B({0x10, 0x00, 0x01, 0x41, 0xFE, 0x42, 0x00}), 0x1234, Fill(20, 0x00)),
       FileKind::KindEdasSource},
      {"text_byte_feh_before_the_end", EdasText(B({0x10, 0x00, 0x41, 0xFE, 0x00}), 0x1234, {}),
       FileKind::KindEdasSource},
      {"text_byte_01h_first", EdasText(B({0x10, 0x00, 0x01, 0x00}), 0x1234, {}), FileKind::KindEdasSource},
  };
  for (const KindCase& c : cases) {
    ASSERT_EQ(RecogniseKind(View(c.data)).kind, c.kind) << c.name;
    // W0 is read back from the first two bytes, low byte first, so each case states its own
    // expected end.
    EXPECT_EQ(RecogniseKind(View(c.data)).edasTextEnd, static_cast<std::int32_t>(c.data[0] | c.data[1] << 8) - 1)
        << c.name;
  }
  EXPECT_EQ(RecogniseKind(View(padded)).edasTextEnd, static_cast<std::int32_t>(textEnd));
}

// Each file breaks one condition of the walk. With W1 = 80h the sum would be 28 + 128 + 1 = 157,
// far from the real length, so the first EDAS*4 check cannot hide a walk that is too lenient.
TEST(RecogniseKind, EdasTextEndMustBeReachedByCleanRecords) {
  const Bytes records = TwoRecords();
  Bytes noMark = EdasText(records, 0x80, {});
  noMark.back() = 0xFE;
  // Offsets 5 and 6 hold the first line number. A nibble of Ah is no decimal digit, and the low
  // and the high byte are tested apart.
  Bytes nibbleA = EdasText(records, 0x80, {});
  nibbleA[5] = 0x1A;
  Bytes highNibbleA = EdasText(records, 0x80, {});
  highNibbleA[6] = 0xA0;
  // The FFh at W0 - 1 is still there, but an FFh met earlier, inside a record, rejects the file.
  Bytes markInsideARecord = EdasText(records, 0x80, {});
  markInsideARecord[8] = 0xFF;  // inside "START"
  // Dropping the final FFh leaves 27 bytes, while W0 = 28 asks for a byte at 27. The check must
  // compare with the size before it reads.
  Bytes w0PastTheData = EdasText(records, 0x80, {});
  w0PastTheData.pop_back();
  // Without the 00h the last record runs into the FFh and does not end in front of it.
  const Bytes lastRecordWithoutItsEnd = EdasText(Cat({B({0x10, 0x00}), Text("RET")}), 0x80, {});
  // In the last case the FFh does lie at W0 - 1 = 4, but that is in front of offset 5, where the
  // records begin. The smallest W0 with room for the head and the mark is 6.
  const KindCase cases[] = {
      {"no_ffh_at_w0_minus_1", noMark, FileKind::KindUnknown},
      {"line_number_nibble_a", nibbleA, FileKind::KindUnknown},
      {"line_number_high_nibble_a", highNibbleA, FileKind::KindUnknown},
      {"ffh_inside_a_record", markInsideARecord, FileKind::KindUnknown},
      {"w0_past_the_data", w0PastTheData, FileKind::KindUnknown},
      {"last_record_without_its_00h", lastRecordWithoutItsEnd, FileKind::KindUnknown},
      {"w0_5_ffh_at_4", B({0x05, 0x00, 0x02, 0x00, 0xFF, 0x1A}), FileKind::KindUnknown},
  };
  for (const KindCase& c : cases) EXPECT_EQ(RecogniseKind(View(c.data)).kind, c.kind) << c.name;
}

// Random data and every sample keep their kind: the text end and its walk are
// too strict to be met by chance, even with FFh placed at W0 - 1.
TEST(RecogniseKind, RandomFilesAreNoEdasSources) {
  // The fixed seed gives the same files in every run, so a failure can be repeated from its file
  // number.
  std::mt19937 random(20261222);
  for (int file = 0; file < 64; ++file) {
    // With 65536 bytes any 16-bit W0 other than zero has its W0 - 1 inside the data.
    Bytes data(65536);
    for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(random());
    EXPECT_NE(RecogniseKind(View(data)).kind, FileKind::KindEdasSource) << "file " << file;
    const std::size_t w0 = data[0] | data[1] << 8;
    // W0 = 0 has no byte in front of it; the subtraction would wrap to a huge index.
    if (w0 == 0) continue;
    data[w0 - 1] = 0xFF;
    EXPECT_NE(RecogniseKind(View(data)).kind, FileKind::KindEdasSource) << "file " << file << " with FFh at W0 - 1";
  }
}

TEST(RecogniseKind, EverySampleKeepsItsKind) {
  const std::pair<const char*, FileKind> samples[] = {
      {"SPIEL_2000_27FF_2000.BIN", FileKind::KindCodeWithFrame},
      {"LIESMICH.TXT", FileKind::KindPlainText},
      {"INFO.BIN", FileKind::KindPackedText},
      {"LESEN.BIN", FileKind::KindPackedTextFound},
      {"ZAEHLER.ASM", FileKind::KindEdasSource},
      {"QUADRAT.BAS", FileKind::KindBasic},
      {"QUADRAT.BIN", FileKind::KindBasicAsCode},
      {"AUTO_2000_2011_2000.BIN", FileKind::KindCodeWithAutostart},
      {"HALLO_2000_200C_2000.BIN", FileKind::KindCode},
      {"PIEP.Z80", FileKind::KindCode},
      {"ZEICHEN.BIN", FileKind::KindUnknown},
      {"UMLAUTE.TXT", FileKind::KindPlainText},
      {"UMLAUTE.BIN", FileKind::KindPackedText},
  };
  for (const auto& [name, kind] : samples) {
    const Bytes file = testing::WholeFileBytes(std::string(QUARNEL_SAMPLES_DIR) + "/" + name);
    // Empty data counts as unknown, which is also the kind expected of ZEICHEN.BIN, so a sample
    // read as empty could pass unnoticed without this check.
    ASSERT_FALSE(file.empty()) << name;
    const ByteView all = View(file);
    // RecogniseKind judges the bytes it is given and is handed the data behind the header. The
    // caller has to take off the 32 header bytes, as is done here for samples that carry the mark.
    EXPECT_EQ(RecogniseKind(HasZ80HeaderMark(all) ? all.From(32) : all).kind, kind) << name;
  }
}

// A link is an address in a program that begins at 60F7h, so its offset is the link less 60F7h:
// 60FDh means 6 and 6103h means 12. The chain is followed from offset 0 until a zero link.
TEST(RecogniseKind, BasicChainMustEndInAZeroLinkBehindAnEndByte) {
  const Bytes good = BasicProgramBytes({{10, Text("A")}, {20, Text("B")}});
  Bytes lastLineNotEnded = good;
  lastLineNotEnded[lastLineNotEnded.size() - 4] = 0x42;  // the 00 before the zero link
  // The record at 6 links to itself; then the records at 6 and 12 link to each other.
  const Bytes selfLink = B({0xFD, 0x60, 0x0A, 0x00, 0x41, 0x00, 0xFD, 0x60, 0x14, 0x00, 0x42, 0x00});
  // In both cyclic files a 00h stands in front of every link target, so the end byte check passes.
  // The walk itself has to notice that it never arrives, or it would run forever.
  const Bytes twoLineCycle =
      B({0xFD, 0x60, 0x0A, 0x00, 0x41, 0x00, 0x03, 0x61, 0x14, 0x00, 0x42, 0x00, 0xFD, 0x60, 0x1E, 0x00, 0x43, 0x00});
  // The last three cases concern the target: 60F7h is offset 0, the record itself; 60FFh is offset
  // 8 in 7 bytes; 60FCh is offset 5 in 6 bytes, where just one byte of the link is left.
  const KindCase cases[] = {
      {"chain_of_two_lines", good, FileKind::KindBasic},
      {"last_line_without_end_byte", lastLineNotEnded, FileKind::KindUnknown},
      {"link_to_itself", selfLink, FileKind::KindUnknown},
      {"two_lines_in_a_cycle", twoLineCycle, FileKind::KindUnknown},
      {"zero_link_at_0", B({0x00, 0x00, 0x00, 0x41}), FileKind::KindUnknown},
      {"link_60f7", B({0xF7, 0x60, 0x0A, 0x00, 0x00, 0x00, 0x00}), FileKind::KindUnknown},
      {"link_past_the_data", B({0xFF, 0x60, 0x0A, 0x00, 0x00, 0x00, 0x00}), FileKind::KindUnknown},
      {"half_a_link_at_the_end", B({0xFC, 0x60, 0x0A, 0x00, 0x00, 0x00}), FileKind::KindUnknown},
  };
  for (const KindCase& c : cases) EXPECT_EQ(RecogniseKind(View(c.data)).kind, c.kind) << c.name;
  // The record at 0 links forward to 8, which links back to the zero link at 5 behind the end byte at 4.
  const Bytes backAndEnd = B({0xFF, 0x60, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFC, 0x60, 0x14, 0x00, 0x00});
  // A walk that demanded rising links as its guard against cycles would refuse this chain, which
  // goes from 0 to 8 and back to 5.
  EXPECT_EQ(RecogniseKind(View(backAndEnd)).kind, FileKind::KindBasic) << "the links need not increase";
}

TEST(RecogniseKind, BasicAsCodeNeedsTheFirstLinkHighByte) {
  // 60h and 61h are accepted in the table of signatures; 62h is the first value above them.
  EXPECT_NE(RecogniseKind(View(BasicAsCodeLayout(0x62))).kind, FileKind::KindBasicAsCode);
  Bytes cut = BasicAsCodeLayout(0x60);
  // 0xF8 bytes end at offset F7h, so the link's high byte is just missing while the jumps at the
  // start are intact.
  cut.resize(0xF8);
  EXPECT_NE(RecogniseKind(View(cut)).kind, FileKind::KindBasicAsCode) << "the data must reach F8h";
}

// State and host live through a whole test, so a second Detect meets what the first one left
// behind. Some tests depend on that; the loops with many files reset the state themselves.
struct DetectFixture : ::testing::Test {
  ViewState state;
  testing::RecordingHost host;

  // Fills in the file fields by hand in place of a load. The view is set to text each time, so
  // that a later HexDump can come from the detection alone.
  void Detect(const Bytes& file) {
    state.File.Bytes = file;
    state.File.Size = static_cast<std::uint32_t>(file.size());
    state.File.Loaded = true;
    state.CurrentView = ViewMode::TextView;
    DetectFileKind(state, host);
  }
};

// What the kind line says of a file of each kind, as the status line reads.
TEST_F(DetectFixture, KindLineNamesEveryKind) {
  const std::pair<Bytes, const char*> files[] = {
      {B({0x41, 0xE9}), "Dateityp  : ???"},
      {Text("Hallo\r\nWelt\r\n"), "Dateityp  : Textdatei, normal"},
      {PackedLayout(79), "Dateityp  : Textdatei, selbstanzeigend"},
      {EdasLayout(12, 8), "Dateityp  : EDAS4-Quelldatei"},
      {BasicProgramBytes({{10, Text("A")}, {20, Text("B")}}), "Dateityp  : BASIC-Quelldatei (ab 60F7h)"},
      {BasicAsCodeLayout(0x60), "Dateityp  : BASIC-Quelldatei (ab 6000h als MC gesichert)"},
      {B({0x00, 0x09, 0x41, 0x0D}), "Dateityp  : MC-Programm mit Startrahmen"},
      {Cat({Text("SCH"), B({0xC3, 0x00, 0x20})}), "Dateityp  : MC-Programm mit SCH-Autostart"},
      {B({0xC9, 0xDF, 0x0C, 0x80}), "Dateityp  : MC-Programm"},
      {Cat({Fill(10, 0xC9), PackedLayout(90, 0xC9)}), "Dateityp  : Textdatei, selbstanzeigend"},
  };
  for (const auto& [file, line] : files) {
    // A fresh state keeps the header flag, kind and offsets of one file from reaching the next.
    state = ViewState();
    Detect(file);
    EXPECT_EQ(host.Field(StatusField::KindLine), line);
  }
  EXPECT_EQ(KindText(static_cast<FileKind>(9)), "???") << "codes 9 to 20 name no kind";
}

// A recognised kind leaves the view alone, and without a change of view the menus are not updated
// either.
TEST_F(DetectFixture, KnownKindSetsTheKindLineAndKeepsTheView) {
  Detect(Text("SCH"));
  EXPECT_EQ(state.CurrentKind, FileKind::KindCodeWithAutostart);
  EXPECT_FALSE(state.File.HasZ80Header);
  EXPECT_EQ(host.Field(StatusField::KindLine), "Dateityp  : MC-Programm mit SCH-Autostart");
  EXPECT_EQ(state.CurrentView, ViewMode::TextView);
  EXPECT_EQ(host.menuUpdates, 0);
}

TEST_F(DetectFixture, UnknownFileSwitchesToTheHexDumpAndUpdatesMenusFirst) {
  // Notes how many status writes had happened when the menus were updated: 0 means before the kind
  // line. The starting value 99 keeps a call that never came from looking like the right order.
  struct OrderHost : testing::RecordingHost {
    std::size_t writesAtMenuUpdate = 99;
    void UpdateMenus() override {
      writesAtMenuUpdate = statusWrites.size();
      RecordingHost::UpdateMenus();
    }
  } ordered;
  // The explicit length keeps the 00h in the string, and that byte is what makes the file unknown.
  // Detect is not used because it reports to the fixture's own host.
  state.File.Bytes = Text(std::string("AB\0", 3));
  state.File.Size = 3;
  state.File.Loaded = true;
  state.CurrentView = ViewMode::TextView;
  DetectFileKind(state, ordered);
  EXPECT_EQ(state.CurrentKind, FileKind::KindUnknown);
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_EQ(ordered.menuUpdates, 1);
  EXPECT_EQ(ordered.writesAtMenuUpdate, 0u) << "the menus follow before the kind line is set";
  EXPECT_EQ(ordered.Field(StatusField::KindLine), "Dateityp  : ???");
}

// SCH counts as an autostart at the beginning of the data, which is offset 32 here. Were the rules
// applied to the whole file, the header would stand in its place.
TEST_F(DetectFixture, Z80HeaderMovesEveryRuleToOffset32) {
  Bytes file = Cat({testing::Z80Header(0x2000, 0x20FF, 0x2000, Text("ABCDEF"), 'M', "PROG"), Text("SCH")});
  Detect(file);
  EXPECT_TRUE(state.File.HasZ80Header);
  EXPECT_EQ(state.CurrentKind, FileKind::KindCodeWithAutostart);

  // The header bytes themselves are never text: behind the header the data decides.
  Detect(Cat({testing::Z80Header(0x2000, 0x20FF, 0x2000, Text("ABCDEF"), 'M', "PROG"), Text("Hallo")}));
  // The header contains D3h and zero bytes, so this result is possible only if the text check
  // begins behind it.
  EXPECT_EQ(state.CurrentKind, FileKind::KindPlainText);
}

// Where no rule matches the data, the z80 header's type decides: P and M are
// machine code, B loaded at 60F7h a BASIC program. The data still comes first.
TEST_F(DetectFixture, Z80HeaderTypeDecidesWhatTheDataDoesNot) {
  // 00h and E9h are no text characters, and the three bytes match no other signature, so the
  // decision falls to the header.
  const Bytes unknown = B({0x00, 0xE9, 0x41});
  struct Case {
    const char* name;
    std::uint16_t aadr;
    int type;
    Bytes data;
    FileKind kind;
  };
  // Type B counts only together with the load address 60F7h, and the letters must be capitals. A
  // header without data behind it stays unknown even with type M, and the last two cases show a
  // data rule overruling the type.
  const Case cases[] = {
      {"type_m", 0x2000, 'M', unknown, FileKind::KindCode},
      {"type_p", 0x4000, 'P', unknown, FileKind::KindCode},
      {"type_b_at_60f7", 0x60F7, 'B', unknown, FileKind::KindBasic},
      {"type_b_elsewhere", 0x6000, 'B', unknown, FileKind::KindUnknown},
      {"lower_case_b", 0x60F7, 'b', unknown, FileKind::KindUnknown},
      {"lower_case_m", 0x2000, 'm', unknown, FileKind::KindUnknown},
      {"type_t", 0x2000, 'T', unknown, FileKind::KindUnknown},
      {"no_type", 0x2000, 0x00, unknown, FileKind::KindUnknown},
      {"no_data", 0x2000, 'M', Bytes{}, FileKind::KindUnknown},
      {"text_stays_text", 0x2000, 'M', Text("Hallo"), FileKind::KindPlainText},
      {"autostart_stays", 0x60F7, 'B', Text("SCH"), FileKind::KindCodeWithAutostart},
  };
  for (const Case& c : cases) {
    state = ViewState();
    // The host is replaced as well, so the kind line read below must have been written for this
    // case.
    host = testing::RecordingHost();
    Detect(Cat({testing::Z80Header(c.aadr, 0xFFFF, c.aadr, Text("ABCDEF"), c.type, "NAME"), c.data}));
    EXPECT_EQ(state.CurrentKind, c.kind) << c.name;
    EXPECT_EQ(host.Field(StatusField::KindLine), std::string(kKindLinePrefix).append(KindText(c.kind))) << c.name;
    EXPECT_EQ(state.CurrentView, c.kind == FileKind::KindUnknown ? ViewMode::HexDump : ViewMode::TextView) << c.name;
  }
  // Without the header mark the same bytes say nothing.
  Bytes unmarked = Cat({testing::Z80Header(0x2000, 0xFFFF, 0x2000, Text("ABCDEF"), 'M', "NAME"), unknown});
  // The mark is three bytes of D3h at 13 to 15, and changing the middle one destroys it. The
  // function is asked directly, because Detect would treat the unmarked header as ordinary data.
  unmarked[14] = 0x00;
  EXPECT_EQ(KindByZ80HeaderType(View(unmarked)), FileKind::KindUnknown);
}

// The 20 bytes have room for the mark but not for the 32 bytes of a header. The data must come out
// empty; a plain 20 - 32 in unsigned numbers would wrap to a huge length.
TEST_F(DetectFixture, HeaderMarkInAFileShorterThanTheHeaderLeavesNoData) {
  Bytes file = Fill(20, 0x41);
  Put(file, 13, B({0xD3, 0xD3, 0xD3}));
  Detect(file);
  EXPECT_TRUE(state.File.HasZ80Header);
  EXPECT_TRUE(state.File.Data().Empty());
  EXPECT_EQ(state.CurrentKind, FileKind::KindUnknown);
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
}

// No byte exists to be read, so every rule has to test the size first, and the view switches as
// for any unknown file.
TEST_F(DetectFixture, EmptyFileIsUnknown) {
  Detect(Bytes{});
  EXPECT_EQ(state.CurrentKind, FileKind::KindUnknown);
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_EQ(host.Field(StatusField::KindLine), "Dateityp  : ???");
}

// An offset keeps its old value when the next file is of another kind. Code that reads
// PackedTextOffset or EdasTextEnd therefore has to check CurrentKind first, since the number may
// belong to an earlier file.
TEST_F(DetectFixture, OffsetsAreSetOnlyForTheirKinds) {
  // Values that no file in this test would yield, so an unwanted write is noticed.
  state.PackedTextOffset = 1234;
  state.EdasTextEnd = 4321;
  Detect(Text("SCH"));
  EXPECT_EQ(state.PackedTextOffset, 1234u);
  EXPECT_EQ(state.EdasTextEnd, 4321);

  Detect(EdasLayout(12, 8));
  EXPECT_EQ(state.EdasTextEnd, 7);
  EXPECT_EQ(state.PackedTextOffset, 1234u);

  Detect(PackedLayout(79));
  EXPECT_EQ(state.PackedTextOffset, 70u);
  EXPECT_EQ(state.EdasTextEnd, 7);
}

TEST_F(DetectFixture, HeaderFlagIsClearedForTheNextFile) {
  Bytes file = Fill(40, 0x41);
  Put(file, 13, B({0xD3, 0xD3, 0xD3}));
  Detect(file);
  // The flag must really be set before the second file, or the check that it is cleared would
  // prove nothing.
  ASSERT_TRUE(state.File.HasZ80Header);
  Detect(Text("Hallo"));
  // A flag left standing would cut 32 bytes off a file that has no header; of the five bytes here
  // nothing would remain.
  EXPECT_FALSE(state.File.HasZ80Header);
}

}  // namespace
}  // namespace quarnel

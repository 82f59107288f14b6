// quarnel-listing on the samples, compared byte for byte with listings
// written by hand in tests/cli/data.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/sample_copy.h"
#include "support/whole_file.h"

namespace quarnel {
namespace {

// One run of the tool. The options go before the sample's path on the command line, and the name
// of the expected file also serves to name the test.
struct GoldenCase {
  const char* sample;
  std::vector<std::string> options;
  const char* expected;  // file in tests/cli/data
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.expected; }

// Cuts at LF and drops it, while a CR stays part of its line. Text with and without a final LF
// gives the same lines, so equal lines do not yet prove equal bytes.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class GoldenListing : public ::testing::TestWithParam<GoldenCase> {};

// Runs the tool in process on one sample and compares in three steps, from the most readable
// failure to the strictest check: single lines, number of lines, whole text.
TEST_P(GoldenListing, MatchesTheHandWrittenListing) {
  const GoldenCase& c = GetParam();
  const std::string expected = testing::WholeFile(std::string(QUARNEL_TESTDATA_DIR) + "/" + c.expected);
  // With an empty expectation the loop below would compare nothing, so the test stops here and
  // names the file.
  ASSERT_FALSE(expected.empty()) << c.expected;
  std::vector<std::string> args = c.options;
  args.push_back(testing::SampleCopies::Of(c.sample));
  PosixFilePort files;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunListingTool(args, files, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  // Line by line first, so a failure names the first line that differs.
  const std::vector<std::string> want = SplitLines(expected);
  const std::vector<std::string> got = SplitLines(out.str());
  // Goes only as far as the shorter text, which keeps both indexes in range. ASSERT ends the test
  // at the first difference, since one inserted line would make all the later ones differ as well.
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << c.expected << ", line " << i + 1;
  }
  // Reached when the common lines agree; it shows output that ends early or runs on.
  EXPECT_EQ(got.size(), want.size()) << c.expected;
  // The strict check, which also sees a final line end that SplitLines cannot tell apart.
  EXPECT_EQ(out.str(), expected) << c.expected;
}

// A sample appears once for each set of options worth its own listing. The expected names must
// differ from one another, even after CaseName has replaced their punctuation, because googletest
// refuses duplicate test names. To add a case, put the listing into tests/cli/data and a row here.
const GoldenCase kCases[] = {
    {"LIESMICH.TXT", {}, "LIESMICH.TXT.text.txt"},
    {"LIESMICH.TXT", {"--oem"}, "LIESMICH.TXT.oem.txt"},
    {"LIESMICH.TXT", {"--info"}, "LIESMICH.TXT.info.txt"},
    {"INFO.BIN", {}, "INFO.BIN.text.txt"},
    {"INFO.BIN", {"-i"}, "INFO.BIN.info.txt"},
    {"LESEN.BIN", {}, "LESEN.BIN.text.txt"},
    {"ZAEHLER.ASM", {}, "ZAEHLER.ASM.text.txt"},
    {"ZAEHLER.ASM", {"--info"}, "ZAEHLER.ASM.info.txt"},
    {"QUADRAT.BAS", {}, "QUADRAT.BAS.text.txt"},
    {"QUADRAT.BAS", {"--no-keyword-blank"}, "QUADRAT.BAS.noblank.txt"},
    {"QUADRAT.BAS", {"--info"}, "QUADRAT.BAS.info.txt"},
    {"QUADRAT.BIN", {}, "QUADRAT.BIN.text.txt"},
    {"QUADRAT.BIN", {"--info"}, "QUADRAT.BIN.info.txt"},
    {"ZEICHEN.BIN", {}, "ZEICHEN.BIN.text.txt"},
    {"ZEICHEN.BIN", {"--info"}, "ZEICHEN.BIN.info.txt"},
    {"ZEICHEN.BIN", {"--as-code", "--oem"}, "ZEICHEN.BIN.ascode-oem.txt"},
    {"SPIEL_2000_27FF_2000.BIN", {"-v", "hex", "--oem"}, "SPIEL_2000_27FF_2000.BIN.hex-oem.txt"},
    {"SPIEL_2000_27FF_2000.BIN", {"--oem"}, "SPIEL_2000_27FF_2000.BIN.text-oem.txt"},
    {"SPIEL_2000_27FF_2000.BIN", {"--oem", "--analyse"}, "SPIEL_2000_27FF_2000.BIN.analyse-oem.txt"},
    {"SPIEL_2000_27FF_2000.BIN", {"--info"}, "SPIEL_2000_27FF_2000.BIN.info.txt"},
    {"HALLO_2000_200C_2000.BIN", {}, "HALLO_2000_200C_2000.BIN.text.txt"},
    {"AUTO_2000_2011_2000.BIN", {"--oem"}, "AUTO_2000_2011_2000.BIN.text-oem.txt"},
    {"AUTO_2000_2011_2000.BIN", {"--info"}, "AUTO_2000_2011_2000.BIN.info.txt"},
    {"PIEP.Z80", {"--oem"}, "PIEP.Z80.text-oem.txt"},
    {"PIEP.Z80", {"--view", "hex", "--checksum"}, "PIEP.Z80.hex-checksum.txt"},
    {"UMLAUTE.TXT", {"--charset", "ac1-17h"}, "UMLAUTE.TXT.ac1-17h.txt"},
    {"UMLAUTE.TXT", {"--info"}, "UMLAUTE.TXT.info.txt"},
    {"UMLAUTE.BIN", {"--charset=ac1-17h"}, "UMLAUTE.BIN.ac1-17h.txt"},
    {"UMLAUTE.BIN", {"--info"}, "UMLAUTE.BIN.info.txt"},
};

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& param) {
  std::string name = param.param.expected;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

// Makes one test of each row, which can be run alone by filter, for example
// Samples/GoldenListing.MatchesTheHandWrittenListing/PIEP_Z80_text_oem_txt.
INSTANTIATE_TEST_SUITE_P(Samples, GoldenListing, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace quarnel

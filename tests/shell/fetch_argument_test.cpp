/*
 * Pins down how one argument is picked by its index, either from a raw command line or from an
 * argument vector that is already split, and which code comes back with it. The command-line side
 * is a table: each case runs from the instantiation through the fixture into a single comparison
 * of code and text. Separate tests cover long paths and the argument vector, which yields the same
 * codes but applies no quoting rules. Wherever the expected code is not Found, the expected text
 * is empty.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/startup.h"

namespace quarnel {
namespace {

struct CommandLineCase {
  // Becomes the suffix of the test's name, so it has to be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  std::string commandLine;
  // Zero is the program name itself; -1 is accepted as input too and expects TooFewArguments.
  int n;
  FetchResult expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class FetchArgumentTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(FetchArgumentTest, SplitsTheCommandLine) {
  const CommandLineCase& c = GetParam();
  EXPECT_EQ(FetchArgument(c.commandLine, c.n), c.expected) << c.commandLine;
}

// The quote check covers the whole line, whatever the index: a"b"c" holds three quotes, so even
// argument 0 is refused. A separator behind a word opens one more argument, even if nothing
// follows: index 2 of "quarnel.exe a  " is EmptyArgument, but of "quarnel.exe a" it is
// TooFewArguments. Leading blanks open nothing, so a line of blanks has no argument 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, FetchArgumentTest,
    ::testing::Values(
        // Code 1: the argument, its quotes removed.
        CommandLineCase{"QuotedProgramAndQuotedArgumentWithBlanks",
                        "\"C:\\Program Files\\quarnel.exe\" \"C:\\My Files\\demo.bin\"",
                        1,
                        {FetchCode::Found, "C:\\My Files\\demo.bin"}},
        CommandLineCase{"ProgramNameIsArgumentZero",
                        "\"C:\\Program Files\\quarnel.exe\" demo.bin",
                        0,
                        {FetchCode::Found, "C:\\Program Files\\quarnel.exe"}},
        CommandLineCase{"TabSeparatesLikeABlank", "quarnel.exe\tdemo.bin", 1, {FetchCode::Found, "demo.bin"}},
        CommandLineCase{
            "RunOfBlanksAndTabsIsOneSeparator", "quarnel.exe  \t  demo.bin   more", 1, {FetchCode::Found, "demo.bin"}},
        CommandLineCase{
            "BlanksBeforeTheProgramAreSkipped", "   quarnel.exe demo.bin", 1, {FetchCode::Found, "demo.bin"}},
        CommandLineCase{"TabInsideQuotesBecomesABlank", "quarnel.exe \"a\tb.bin\"", 1, {FetchCode::Found, "a b.bin"}},
        CommandLineCase{"QuotedStretchInTheMiddleOfAnArgument",
                        "quarnel.exe de\"mo 1\".bin x",
                        1,
                        {FetchCode::Found, "demo 1.bin"}},
        CommandLineCase{"EmptyPairCountsAsAnArgument", "quarnel.exe \"\" second", 2, {FetchCode::Found, "second"}},
        CommandLineCase{"ThirdArgument", "quarnel.exe a b", 2, {FetchCode::Found, "b"}},
        // Code 2: too few arguments.
        CommandLineCase{"ProgramAlone", "quarnel.exe", 1, {FetchCode::TooFewArguments, ""}},
        CommandLineCase{"EmptyCommandLine", "", 1, {FetchCode::TooFewArguments, ""}},
        CommandLineCase{"BlanksOnly", "   ", 0, {FetchCode::TooFewArguments, ""}},
        CommandLineCase{"BeyondTheLast", "quarnel.exe a", 2, {FetchCode::TooFewArguments, ""}},
        CommandLineCase{"NegativeIndex", "quarnel.exe a", -1, {FetchCode::TooFewArguments, ""}},
        // Code 3: the quotes do not pair up, whatever else the line holds.
        CommandLineCase{"ThreeQuotes", "quarnel.exe \"demo.bin\" \"", 1, {FetchCode::OddQuotes, ""}},
        CommandLineCase{"OneQuoteInTheProgramName", "\"quarnel.exe demo.bin", 1, {FetchCode::OddQuotes, ""}},
        CommandLineCase{"OddQuotesAlsoForArgumentZero", "quarnel.exe a\"b\"c\"", 0, {FetchCode::OddQuotes, ""}},
        // Code 4: the argument is there but empty.
        CommandLineCase{"BlanksAfterTheProgramName", "quarnel.exe   ", 1, {FetchCode::EmptyArgument, ""}},
        CommandLineCase{"TabAfterTheProgramName", "quarnel.exe\t", 1, {FetchCode::EmptyArgument, ""}},
        CommandLineCase{"QuotedEmptyPair", "quarnel.exe \"\"", 1, {FetchCode::EmptyArgument, ""}},
        CommandLineCase{"BlanksAfterTheLastArgument", "quarnel.exe a  ", 2, {FetchCode::EmptyArgument, ""}}),
    [](const ::testing::TestParamInfo<CommandLineCase>& param) { return std::string(param.param.name); });

TEST(FetchArgumentLength, LongCommandLinesAreNotCut) {
  // A cut path would name another file, so nothing is cut.
  const std::string path = "C:\\" + std::string(300, 'd') + "\\demo.bin";
  EXPECT_EQ(FetchArgument("\"C:\\" + std::string(200, 'p') + "\\quarnel.exe\" \"" + path + "\"", 1),
            (FetchResult{FetchCode::Found, path}));
}

TEST(FetchArgumentFromArgv, MapsTheArgumentVectorToTheSameCodes) {
  const std::vector<std::string> named{"quarnel", "demo.bin"};
  EXPECT_EQ(FetchArgumentFromArgv(named, 1), (FetchResult{FetchCode::Found, "demo.bin"}));
  EXPECT_EQ(FetchArgumentFromArgv(named, 0), (FetchResult{FetchCode::Found, "quarnel"}));
  EXPECT_EQ(FetchArgumentFromArgv({"quarnel", ""}, 1), (FetchResult{FetchCode::EmptyArgument, ""}));
  EXPECT_EQ(FetchArgumentFromArgv({"quarnel"}, 1), (FetchResult{FetchCode::TooFewArguments, ""}));
  EXPECT_EQ(FetchArgumentFromArgv({}, 0), (FetchResult{FetchCode::TooFewArguments, ""}));
  // The index is signed, so a negative one has to be refused before it serves as a position in the
  // vector.
  EXPECT_EQ(FetchArgumentFromArgv(named, -1), (FetchResult{FetchCode::TooFewArguments, ""}));
}

TEST(FetchArgumentFromArgv, TakesTheArgumentAsTheShellLeftIt) {
  // The shell has removed its quoting already: quotes and blanks left are part of the name.
  EXPECT_EQ(FetchArgumentFromArgv({"quarnel", "my \"odd\" file.bin"}, 1),
            (FetchResult{FetchCode::Found, "my \"odd\" file.bin"}));
  // A lone blank is a name here, whereas blanks at the end of a raw command line give
  // EmptyArgument.
  EXPECT_EQ(FetchArgumentFromArgv({"quarnel", " "}, 1), (FetchResult{FetchCode::Found, " "}));
}

}  // namespace
}  // namespace quarnel

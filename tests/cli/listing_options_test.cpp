/*
 * Feeds argument lists, without a program name in front, to ParseListingOptions and checks the
 * result from both sides. An accepted list fills options; a refused one leaves it empty and puts
 * the reason into error. Tables of argument lists cover defaults, spellings of an option, the
 * analysis switches, refused values and the choice of character set, and ParseAddressOption is
 * checked on its own for the hex rule behind the addresses. The tests share no state, so they can
 * run in any order.
 */
#include "cli/listing_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quarnel {
namespace {

// A file name is the one argument needed. output is tested as absent, not as an empty string,
// because an empty name is refused elsewhere.
TEST(ListingOptions, DefaultsAreTheViewersDefaults) {
  const ParsedOptions parsed = ParseListingOptions({"FILE.BIN"});
  ASSERT_TRUE(parsed.options);
  const ListingOptions& o = *parsed.options;
  EXPECT_EQ(o.view, ViewMode::TextView);
  EXPECT_FALSE(o.asCode);
  EXPECT_FALSE(o.checksum);
  EXPECT_EQ(o.umlauts, UmlautMode::Ac1Umlauts);
  EXPECT_FALSE(o.address);
  EXPECT_TRUE(o.separators);
  EXPECT_TRUE(o.keywordBlank);
  EXPECT_EQ(o.encoding, OutputEncoding::Utf8);
  EXPECT_FALSE(o.info);
  EXPECT_FALSE(o.output);
  EXPECT_EQ(o.file, "FILE.BIN");
}

TEST(ListingOptions, EveryOptionInShortLongAndEqualsForm) {
  // The lone "--" ends the options, so "-dash.bin" after it is taken as the file although it
  // starts with a dash. The address "e0" is hex without a prefix and in lower case, and gives
  // 0xE0.
  const ParsedOptions parsed =
      ParseListingOptions({"-v", "hex", "--as-code", "-c", "--oem", "-a", "e0", "--no-separators", "--no-keyword-blank",
                           "--encoding=cp1252", "-i", "--output", "out.txt", "--", "-dash.bin"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const ListingOptions& o = *parsed.options;
  EXPECT_EQ(o.view, ViewMode::HexDump);
  EXPECT_TRUE(o.asCode && o.checksum && o.info);
  EXPECT_EQ(o.umlauts, UmlautMode::OemUmlauts);
  EXPECT_EQ(o.address, 0xE0);
  EXPECT_FALSE(o.separators);
  EXPECT_FALSE(o.keywordBlank);
  EXPECT_EQ(o.encoding, OutputEncoding::Cp1252);
  EXPECT_EQ(o.output, "out.txt");
  EXPECT_EQ(o.file, "-dash.bin");

  // FFFF is the largest address four digits can give and must come through uncut. The list also
  // swaps the spellings of the first one: --view with an equals sign, --address in long form, -e
  // in short form.
  const ParsedOptions longForms = ParseListingOptions({"--view=text", "--address", "FFFF", "-e", "utf8", "F"});
  ASSERT_TRUE(longForms.options) << longForms.error;
  EXPECT_EQ(longForms.options->address, 0xFFFF);
}

TEST(ListingOptions, AnalysisWithRepeatedEntries) {
  // Entries add up instead of replacing each other and keep the order of the command line: "2010"
  // gives 0x2010 first, then "a" gives 0x000A. Sorting them would turn the expected list around.
  const ParsedOptions parsed = ParseListingOptions({"--analyse", "--entry", "2010", "--entry=a", "F"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->analyse);
  EXPECT_EQ(parsed.options->entries, (std::vector<std::uint16_t>{0x2010, 0x000A}));
  EXPECT_FALSE(ParseListingOptions({"F"}).options->analyse);
  EXPECT_FALSE(parsed.options->analyseImplied);
}

// An entry means nothing without the analysis, so it switches the analysis on;
// --source is written from the analysis anyway, and a catalogue has no entries.
TEST(ListingOptions, EntryWithoutAnalyseSwitchesTheAnalysisOn) {
  // implied is true only where an entry alone switched the analysis on. In the second row
  // --analyse comes after the entry and still clears it, so the parser can't decide this while it
  // reads the entry.
  const struct {
    std::vector<std::string> args;
    bool analyse;
    bool implied;
  } cases[] = {
      {{"--entry", "2010", "F"}, true, true},
      {{"--entry", "2010", "--analyse", "F"}, true, false},
      {{"--analyse", "F"}, true, false},
      {{"--source", "--entry", "2010", "F"}, false, false},
      {{"F"}, false, false},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseListingOptions(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    // The number of arguments is printed too, because two rows start with --entry and differ only
    // in length, 3 against 4.
    EXPECT_EQ(parsed.options->analyse, c.analyse) << c.args[0] << " " << c.args.size();
    EXPECT_EQ(parsed.options->analyseImplied, c.implied) << c.args[0] << " " << c.args.size();
  }
}

TEST(ListingOptions, BadUsageGivesAReason) {
  // In the row "--entry", "F" the F is itself a valid hex digit, so it is used up as the address
  // and no file remains. "AC1" fails where "ac1" is accepted, because the words of an option are
  // compared with their case.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"A", "B"},
      {"--view", "both", "F"},
      {"--view"},
      {"-a", "12345", "F"},
      {"-a", "", "F"},
      {"-a", "G0", "F"},
      {"--address=-1", "F"},
      {"-e", "latin1", "F"},
      {"--bogus", "F"},
      {"-o", "", "F"},
      {"-x", "F"},
      {"--entry", "12345", "F"},
      {"--entry", "F"},
      {"--charset", "ac2", "F"},
      {"--charset", "AC1", "F"},
      {"--charset"},
  };
  for (const auto& args : bad) {
    const ParsedOptions parsed = ParseListingOptions(args);
    // The first row is the empty list, for which args[0] must not be read.
    EXPECT_FALSE(parsed.options) << (args.empty() ? "(none)" : args[0]);
    EXPECT_FALSE(parsed.error.empty());
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line";
  }
}

// A value an option does not take is named, with what the option takes.
TEST(ListingOptions, ARefusedValueIsNamedWithTheWordsTheOptionTakes) {
  // The message names the long form even when the short one was typed: "-v HEX" is answered with
  // --view. The refused value is quoted exactly as given, without the option name in front when it
  // came as "--charset=ac2".
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--view", "both", "F"}, "--view erwartet hex oder text, nicht 'both'"},
      {{"-v", "HEX", "F"}, "--view erwartet hex oder text, nicht 'HEX'"},
      {{"--charset=ac2", "F"}, "--charset erwartet ac1, ac1-17h oder oem, nicht 'ac2'"},
      {{"--format", "xml", "--catalog", "F"}, "--format erwartet tsv oder json, nicht 'xml'"},
      {{"-e", "latin1", "F"}, "--encoding erwartet utf8 oder cp1252, nicht 'latin1'"},
      {{"-a", "G0", "F"}, "--address erwartet 1 bis 4 Hex-Ziffern, nicht 'G0'"},
      {{"--entry", "12345", "F"}, "--entry erwartet 1 bis 4 Hex-Ziffern, nicht '12345'"},
  };
  for (const auto& [args, error] : cases) {
    const ParsedOptions parsed = ParseListingOptions(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_EQ(parsed.error, error);
  }
}

// An option that names a file or a folder takes any name but the empty one.
TEST(ListingOptions, AnEmptyNameIsRefused) {
  // An empty argument after the option and nothing behind the equals sign are the same empty name.
  // The wording tells a file from a folder, and -o is again reported as --output.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-o", "", "F"}, "--output erwartet einen Dateinamen"},
      {{"--output=", "F"}, "--output erwartet einen Dateinamen"},
      {{"--steering", "", "F"}, "--steering erwartet einen Dateinamen"},
      {{"--site", "", "F"}, "--site erwartet einen Ordner"},
      {{"--site", "S", "--web-page=", "F"}, "--web-page erwartet einen Ordner"},
      {{"--tape", "--extract", "", "A.WAV"}, "--extract erwartet einen Ordner"},
  };
  for (const auto& [args, error] : cases) {
    const ParsedOptions parsed = ParseListingOptions(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_EQ(parsed.error, error);
  }
  const ParsedOptions named = ParseListingOptions({"--steering", "S.steuer", "--output=L.TXT", "F"});
  ASSERT_TRUE(named.options) << named.error;
  EXPECT_EQ(named.options->steering, "S.steuer");
  EXPECT_EQ(named.options->output, "L.TXT");
}

// --oem is the short form of --charset oem; the last of them given counts.
TEST(ListingOptions, CharsetChoosesTheUmlautMode) {
  // The last two rows hold the same two options in opposite order and expect opposite results,
  // which rules out a fixed precedence between them.
  const std::pair<std::vector<std::string>, UmlautMode> cases[] = {
      {{"--charset", "ac1", "F"}, UmlautMode::Ac1Umlauts},
      {{"--charset", "ac1-17h", "F"}, UmlautMode::Ac1Umlauts17h},
      {{"--charset=oem", "F"}, UmlautMode::OemUmlauts},
      {{"--oem", "F"}, UmlautMode::OemUmlauts},
      {{"--oem", "--charset", "ac1-17h", "F"}, UmlautMode::Ac1Umlauts17h},
      {{"--charset", "ac1-17h", "--oem", "F"}, UmlautMode::OemUmlauts},
  };
  for (const auto& [args, umlauts] : cases) {
    const ParsedOptions parsed = ParseListingOptions(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->umlauts, umlauts) << args[0] << " " << args[1];
  }
}

// Without these options a list that names no file is refused, as the empty list above shows, so
// they have to be recognised before the file is missed.
TEST(ListingOptions, HelpAndVersionNeedNoFile) {
  EXPECT_TRUE(ParseListingOptions({"--help"}).options->help);
  EXPECT_TRUE(ParseListingOptions({"-h"}).options->help);
  EXPECT_TRUE(ParseListingOptions({"--version"}).options->version);
}

TEST(ListingOptions, TheUsageWritesItsUmlautsAsUtf8) {
  // \303\274 are the two UTF-8 bytes of the small u umlaut. Octal escapes end after three digits,
  // so the f that follows stays a letter; a hex escape would swallow it.
  const std::string usage = kListingUsage;
  EXPECT_NE(usage.find("Zeilenpr\303\274fsumme"), std::string::npos);
  EXPECT_NE(usage.find("die f\303\274nf Statuszeilen"), std::string::npos);
  EXPECT_NE(usage.find("R\303\274ckgabe"), std::string::npos);
  // Fragments of words with the umlaut written as two letters. One hit anywhere in the usage
  // fails, so new help text has to use real umlauts as well.
  for (const char* spelledOut : {"fuer", "ruef", "fuenf", "Rueck", "oeff", "Groe"}) {
    EXPECT_EQ(usage.find(spelledOut), std::string::npos) << spelledOut;
  }
}

TEST(ParseAddressOption, OneToFourHexDigits) {
  // Zero is a valid address and must differ from the empty result of a refusal. "10000" has a
  // digit too many for 16 bits, while "12 " and "0x12" are short enough and fail on a character
  // that is no hex digit.
  EXPECT_EQ(ParseAddressOption("0"), 0);
  EXPECT_EQ(ParseAddressOption("1a2B"), 0x1A2B);
  EXPECT_FALSE(ParseAddressOption(""));
  EXPECT_FALSE(ParseAddressOption("10000"));
  EXPECT_FALSE(ParseAddressOption("12 "));
  EXPECT_FALSE(ParseAddressOption("0x12"));
}

}  // namespace
}  // namespace quarnel

// The desktop viewer's command line, a table of argument vectors: what runs,
// which file start-up gets, and the reason of a bad usage.
#include "shell/viewer_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

// Plain texts rather than strings in the rows: GCC 12 takes a table of strings
// built at -O2 for uninitialised and warns about every row.
struct Case {
  std::vector<std::string> args;  // after the program's name
  ViewerRun run;
  FetchCode fileCode;
  const char* file;
  const char* error;
};

constexpr FetchCode Found = FetchCode::Found;
constexpr FetchCode TooFew = FetchCode::TooFewArguments;
constexpr FetchCode Empty = FetchCode::EmptyArgument;

const std::vector<ToolkitOption> kToolkit{{"-platform", true}, {"-reverse", false}};

TEST(ViewerCommandLine, OptionsFilesAndBadUsage) {
  const Case cases[] = {
      {{}, ViewerRun::Window, TooFew, "", ""},
      {{"SPIEL.BIN"}, ViewerRun::Window, Found, "SPIEL.BIN", ""},
      {{"--help"}, ViewerRun::Help, TooFew, "", ""},
      {{"-h", "SPIEL.BIN"}, ViewerRun::Help, TooFew, "", ""},
      {{"--version"}, ViewerRun::Version, TooFew, "", ""},
      {{"--version", "--help"}, ViewerRun::Help, TooFew, "", ""},  // the usage tells more
      {{"--", "--help"}, ViewerRun::Window, Found, "--help", ""},
      {{"--", "-x.BIN"}, ViewerRun::Window, Found, "-x.BIN", ""},
      {{"-"}, ViewerRun::Window, Found, "-", ""},
      {{""}, ViewerRun::Window, Empty, "", ""},  // an empty argument, as start-up knows it
      {{"-x"}, ViewerRun::BadUsage, TooFew, "", "unbekannte Option '-x'"},
      {{"--hilfe", "SPIEL.BIN"}, ViewerRun::BadUsage, TooFew, "", "unbekannte Option '--hilfe'"},
      {{"A.BIN", "B.BIN"}, ViewerRun::BadUsage, TooFew, "", "nur eine Datei erlaubt"},
      // The toolkit's own options are its business, a value included.
      {{"-platform", "offscreen", "SPIEL.BIN"}, ViewerRun::Window, Found, "SPIEL.BIN", ""},
      {{"-reverse", "SPIEL.BIN"}, ViewerRun::Window, Found, "SPIEL.BIN", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"quarnel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ViewerCommandLine parsed = ParseViewerCommandLine(args, kToolkit);
    const std::string shown = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(parsed.run, c.run) << shown;
    EXPECT_EQ(parsed.file, (FetchResult{c.fileCode, c.file})) << shown;
    EXPECT_EQ(parsed.error, c.error) << shown;
  }
}

TEST(ViewerCommandLine, WithoutToolkitOptionsTheirNamesAreUnknown) {
  EXPECT_EQ(ParseViewerCommandLine({"quarnel", "-platform", "offscreen"}).run, ViewerRun::BadUsage);
}

TEST(ViewerCommandLine, UsageSpeaksGermanWithRealUmlauts) {
  const std::string usage = kViewerUsage;
  EXPECT_EQ(usage.rfind("Aufruf: quarnel ", 0), 0u);
  EXPECT_NE(usage.find("--version"), std::string::npos);
  EXPECT_NE(usage.find("\303\226ffnen-Dialog"),
            std::string::npos);  // Ö in UTF-8
  EXPECT_NE(usage.find("f\303\274r Dateinamen"),
            std::string::npos);  // ü
  EXPECT_EQ(std::string(kViewerVersion), "quarnel (Quarnel Vers. 1.4c)\n");
}

}  // namespace
}  // namespace quarnel

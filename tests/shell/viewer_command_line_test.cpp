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

constexpr FetchCode kFound = FetchCode::Found;
constexpr FetchCode kTooFew = FetchCode::TooFewArguments;
constexpr FetchCode kEmpty = FetchCode::EmptyArgument;

const std::vector<ToolkitOption> kToolkit{{"-platform", true}, {"-reverse", false}};

TEST(ViewerCommandLine, OptionsFilesAndBadUsage) {
  const Case cases[] = {
      {{}, ViewerRun::Window, kTooFew, "", ""},
      {{"SPIEL.BIN"}, ViewerRun::Window, kFound, "SPIEL.BIN", ""},
      {{"--help"}, ViewerRun::Help, kTooFew, "", ""},
      {{"-h", "SPIEL.BIN"}, ViewerRun::Help, kTooFew, "", ""},
      {{"--version"}, ViewerRun::Version, kTooFew, "", ""},
      {{"--version", "--help"}, ViewerRun::Help, kTooFew, "", ""},  // the usage tells more
      {{"--", "--help"}, ViewerRun::Window, kFound, "--help", ""},
      {{"--", "-x.BIN"}, ViewerRun::Window, kFound, "-x.BIN", ""},
      {{"-"}, ViewerRun::Window, kFound, "-", ""},
      {{""}, ViewerRun::Window, kEmpty, "", ""},  // an empty argument, as start-up knows it
      {{"-x"}, ViewerRun::BadUsage, kTooFew, "", "unbekannte Option '-x'"},
      {{"--hilfe", "SPIEL.BIN"}, ViewerRun::BadUsage, kTooFew, "", "unbekannte Option '--hilfe'"},
      {{"A.BIN", "B.BIN"}, ViewerRun::BadUsage, kTooFew, "", "nur eine Datei erlaubt"},
      // The toolkit's own options are its business, a value included.
      {{"-platform", "offscreen", "SPIEL.BIN"}, ViewerRun::Window, kFound, "SPIEL.BIN", ""},
      {{"-reverse", "SPIEL.BIN"}, ViewerRun::Window, kFound, "SPIEL.BIN", ""},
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

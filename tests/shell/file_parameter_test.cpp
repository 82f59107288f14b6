// The web page's "?file=" parameter: only a relative path on the page's own
// site is taken, whatever a browser would read as another site is refused.
#include "shell/file_parameter.h"

#include <gtest/gtest.h>

#include <utility>

namespace quarnel {
namespace {

TEST(FileParameter, OnlyARelativePathOfThisSiteIsTaken) {
  // Each parameter (as the page's URLSearchParams decodes it) with whether it is taken.
  const std::pair<const char*, bool> cases[] = {
      {"samples/SPIEL_2000_27FF_2000.BIN", true},
      {"SPIEL.BIN", true},
      {"/archiv/SPIEL.BIN", true},           // a path from the site's root is still this site
      {"archiv/zeit:1985/SPIEL.BIN", true},  // a colon behind the first slash names no scheme
      {"SPIEL.BIN?v=2#x", true},
      {"FORTH-AC1  4000 5FFF 0000.BIN", true},  // blanks inside a name go as %20
      {"archiv/ /X.BIN", true},
      {"samples/", true},  // a folder is fetched and then refused as one
      {"", false},
      {"https://example.org/X.BIN", false},
      {"javascript:alert(1)", false},
      {"data:application/octet-stream,AB", false},
      {"C:/X.BIN", false},  // a drive letter reads as a scheme
      {"//example.org/X.BIN", false},
      {"\\\\example.org\\X.BIN", false},
      {"/\\example.org/X.BIN", false},   // browsers read the backslash as a second slash
      {" //example.org/X.BIN", false},   // URL parsing strips the blank in front
      {"X.BIN ", false},                 // and the one behind
      {"/\t/example.org/X.BIN", false},  // and drops the tab inside
      {"/\n/example.org/X.BIN", false},
      {"X.BIN\177", false},
      {"X\001.BIN", false},
  };
  for (const auto& [parameter, allowed] : cases) EXPECT_EQ(FileParameterAllowed(parameter), allowed) << parameter;
}

TEST(FileParameter, TheNameIsTheLastSegmentBeforeQueryAndFragmentAndAFolderIsKnownByItsSlash) {
  // Each parameter with the name it gives and whether it names a folder.
  const struct {
    const char* parameter;
    const char* name;
    bool folder;
  } cases[] = {
      {"samples/SPIEL_2000_27FF_2000.BIN", "SPIEL_2000_27FF_2000.BIN", false},
      {"SPIEL.BIN?v=2/3#a/b", "SPIEL.BIN", false},
      {"FORTH-AC1  4000 5FFF 0000.BIN", "FORTH-AC1  4000 5FFF 0000.BIN", false},
      {"archiv/", "archiv", true},
      {"sammlung/archiv//", "archiv", true},
      {"archiv/?x=/", "archiv", true},
      {"archiv?x=/", "archiv", false},
      {"/", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileParameterName(c.parameter), c.name) << c.parameter;
    EXPECT_EQ(FileParameterNamesFolder(c.parameter), c.folder) << c.parameter;
  }
}

}  // namespace
}  // namespace quarnel

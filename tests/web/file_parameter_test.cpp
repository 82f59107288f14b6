// The "?file=" parameter: only a relative path on the page's own site is
// taken, whatever a browser would read as another site is refused.
#include "web/file_parameter.h"

#include <gtest/gtest.h>

#include <utility>

namespace quarnel::web {
namespace {

TEST(FileParameter, OnlyARelativePathOfThisSiteIsTaken) {
  // Each parameter with whether it is taken.
  const std::pair<const char*, bool> cases[] = {
      {"samples/SPIEL_2000_27FF_2000.BIN", true},
      {"SPIEL.BIN", true},
      {"/archiv/SPIEL.BIN", true},           // a path from the site's root is still this site
      {"archiv/zeit:1985/SPIEL.BIN", true},  // a colon behind the first slash names no scheme
      {"SPIEL.BIN?v=2#x", true},
      {"", false},
      {"https://example.org/X.BIN", false},
      {"javascript:alert(1)", false},
      {"data:application/octet-stream,AB", false},
      {"C:/X.BIN", false},  // a drive letter reads as a scheme
      {"//example.org/X.BIN", false},
      {"\\\\example.org\\X.BIN", false},
      {"/\\example.org/X.BIN", false},   // browsers read the backslash as a second slash
      {" //example.org/X.BIN", false},   // URL parsing strips the blank in front
      {"/\t/example.org/X.BIN", false},  // and drops the tab inside
      {"X.BIN\177", false},
  };
  for (const auto& [parameter, allowed] : cases) EXPECT_EQ(FileParameterAllowed(parameter), allowed) << parameter;
}

TEST(FileParameter, TheNameIsTheLastSegmentBeforeQueryAndFragment) {
  EXPECT_EQ(FileParameterName("samples/SPIEL_2000_27FF_2000.BIN"), "SPIEL_2000_27FF_2000.BIN");
  EXPECT_EQ(FileParameterName("SPIEL.BIN?v=2/3#a/b"), "SPIEL.BIN");
  EXPECT_EQ(FileParameterName("archiv/"), "");
}

}  // namespace
}  // namespace quarnel::web

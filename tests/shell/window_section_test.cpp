// The window's own section of the preference file: what is read back from
// hand-written files, what is written beside the other sections, the zoom
// steps, and where the window opens on a screen.
#include "shell/window_section.h"

#include <gtest/gtest.h>

#include "shell/window_title.h"

namespace quarnel {
namespace {

TEST(WindowSection, ReadsTheFrameOnlyWhenAllFourKeysAreThere) {
  struct Case {
    const char* text;
    WindowPlacement placement;
  };
  const Case cases[] = {
      {"", {}},
      {"[Fenster]\r\nX=10\r\nY=20\r\nBREITE=800\r\nHOEHE=600\r\nMAXIMIERT=1\r\nZOOM=14\r\n",
       {ScreenRect{10, 20, 800, 600}, true, 14}},
      {"[fenster]\r\nx=-5\r\ny=0\r\nbreite=700\r\nhoehe=650\r\n", {ScreenRect{-5, 0, 700, 650}, false, 10}},
      {"[Fenster]\r\nX=10\r\nY=20\r\nBREITE=800\r\n", {}},           // no height: the template's window
      {"[Fenster]\r\nX=1\r\nY=2\r\nBREITE=0\r\nHOEHE=600\r\n", {}},  // no width
      {"[Fenster]\r\nZOOM=99\r\n", {std::nullopt, false, 32}},       // beyond the largest step
      {"[Fenster]\r\nZOOM=1\r\n", {std::nullopt, false, 6}},
      {"[Fenster]\r\nZOOM=abc\r\nMAXIMIERT=2\r\n", {}},
      {"[Prefs]\r\nX=10\r\nY=20\r\nBREITE=800\r\nHOEHE=600\r\n", {}},  // another section's keys
  };
  for (const Case& c : cases) EXPECT_EQ(ReadWindowPlacement(IniFile(c.text)), c.placement) << c.text;
}

TEST(WindowSection, WritesItsOwnSectionAndLeavesPrefsAlone) {
  IniFile ini("[Prefs]\r\nTXT=0\r\n");
  WriteWindowPlacement(ini, {ScreenRect{10, 20, 800, 600}, false, 12});
  EXPECT_EQ(
      ini.Text(),
      "[Prefs]\r\nTXT=0\r\n\r\n[Fenster]\r\nX=10\r\nY=20\r\nBREITE=800\r\nHOEHE=600\r\nMAXIMIERT=0\r\nZOOM=12\r\n");
  WriteWindowPlacement(ini, {ScreenRect{0, 0, 700, 650}, true, 10});
  EXPECT_EQ(ReadWindowPlacement(ini), (WindowPlacement{ScreenRect{0, 0, 700, 650}, true, 10}));
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "0");
}

TEST(WindowSection, ZoomGoesStepByStepAndStopsAtBothEnds) {
  struct Case {
    int from;
    int in;
    int out;
  };
  const Case cases[] = {
      {10, 11, 9}, {12, 14, 11}, {6, 7, 6}, {32, 32, 28}, {13, 14, 12},  // 13 lies between two steps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomIn(c.from), c.in) << c.from;
    EXPECT_EQ(ZoomOut(c.from), c.out) << c.from;
  }
}

TEST(WindowSection, PlaceWindowCentresTheTemplateAndKeepsASavedFrameOnTheScreen) {
  const ScreenRect templateSize{0, 0, 680, 600};
  const ScreenRect screen{0, 30, 1920, 1050};
  struct Case {
    std::optional<ScreenRect> saved;
    ScreenRect placed;
  };
  const Case cases[] = {
      {std::nullopt, {620, 255, 680, 600}},
      {ScreenRect{100, 100, 900, 700}, {100, 100, 900, 700}},
      {ScreenRect{3000, 2000, 900, 700}, {1020, 380, 900, 700}},  // on a screen no longer there
      {ScreenRect{-50, 0, 300, 200}, {0, 30, 680, 600}},          // never below the template's size
      {ScreenRect{0, 0, 4000, 3000}, {0, 30, 1920, 1050}},        // never beyond the screen
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceWindow(c.saved, templateSize, screen), c.placed);
  // A screen smaller than the template: the template's size at the screen's corner.
  EXPECT_EQ(PlaceWindow(std::nullopt, templateSize, {0, 0, 640, 480}), (ScreenRect{0, 0, 680, 600}));
}

TEST(WindowTitle, NamesTheShownFileFirst) {
  LoadedFile file;
  EXPECT_EQ(WindowTitle(file), "Quarnel Vers. 1.4c");
  file.DisplayName = "SPIEL_2000_27FF_2000.BIN";
  EXPECT_EQ(WindowTitle(file), "Quarnel Vers. 1.4c");  // named but not loaded
  file.Loaded = true;
  EXPECT_EQ(WindowTitle(file), "SPIEL_2000_27FF_2000.BIN - Quarnel Vers. 1.4c");
}

}  // namespace
}  // namespace quarnel

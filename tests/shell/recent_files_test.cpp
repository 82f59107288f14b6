// The recent files: their order and limit, the [Zuletzt] keys they are kept
// in, the menu texts, and the message for a file that is gone.
#include "shell/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/desktop_sections.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, NewestFirstEachOnceAtMostEight) {
  RecentFiles recent;
  for (const char* path : {"/a", "/b", "/c"}) recent.Add(path);
  EXPECT_EQ(recent.Paths(), (Paths{"/c", "/b", "/a"}));
  recent.Add("/a");  // shown again: back to the front, not twice
  EXPECT_EQ(recent.Paths(), (Paths{"/a", "/c", "/b"}));
  for (const char* path : {"/1", "/2", "/3", "/4", "/5", "/6"}) recent.Add(path);
  EXPECT_EQ(recent.Paths(), (Paths{"/6", "/5", "/4", "/3", "/2", "/1", "/a", "/c"}));  // "/b" fell off
  recent.Remove("/4");
  recent.Add("");
  recent.Add("/bad\nname");
  EXPECT_EQ(recent.Paths(), (Paths{"/6", "/5", "/3", "/2", "/1", "/a", "/c"}));
}

TEST(RecentFiles, KeptInTheirSectionWithBlanksAtTheEndsOfANameIntact) {
  RecentFiles recent;
  recent.Add("/home/ac1/ZWEI.BIN");
  recent.Add("/home/ac1/ mit Blank ");
  IniFile ini("[Prefs]\r\nTXT=0\r\n[Zuletzt]\r\nDATEI1=/alt/1\r\nDATEI2=/alt/2\r\nDATEI3=/alt/3\r\n");
  recent.Write(ini);
  EXPECT_EQ(ini.Value("Zuletzt", "DATEI1"), "/home/ac1/ mit Blank ");
  EXPECT_EQ(ini.Value("Zuletzt", "DATEI3"), "");  // an old third name does not come back
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "0");

  RecentFiles again;
  again.Read(ini);
  EXPECT_EQ(again.Paths(), recent.Paths());
}

TEST(RecentFiles, ReadingPassesOverGapsAndDoubles) {
  RecentFiles recent;
  recent.Read(IniFile("[zuletzt]\r\ndatei2=/b\r\nDATEI3=\r\nDATEI4=/a\r\nDATEI5=/b\r\nDATEI9=/neun\r\n"));
  EXPECT_EQ(recent.Paths(), (Paths{"/b", "/a"}));
}

TEST(RecentFiles, MenuTextsNumberTheEntriesAndShowAnAmpersandAsItself) {
  EXPECT_EQ(RecentMenuItemText(0, "/home/ac1/SPIEL.BIN"), "&1 /home/ac1/SPIEL.BIN");
  EXPECT_EQ(RecentMenuItemText(7, "/B&W.BIN"), "&8 /B&&W.BIN");
}

TEST(RecentFiles, MessageForAGoneFileNamesItInWindows1252) {
  const MessageBoxRequest box = MissingRecentFileMessage("/home/j\303\274rgen/M\303\204RZ\342\206\222.BIN");
  EXPECT_EQ(box.text,
            "Die Datei gibt es nicht mehr:\r\n/home/j\374rgen/M\304RZ?.BIN\r\nSie wird aus der Liste genommen.");
  EXPECT_EQ(box.caption, "Zuletzt ge\366ffnet");
  EXPECT_EQ(box.owner, MessageOwner::MainWindow);
}

TEST(DesktopSections, WrittenAfterPrefsAndReadBackInTheNextRun) {
  testing::MemoryFilePort files;
  files.separators = "/";
  const std::string ini = "/home/ac1/.config/quarnel/quarnel.INI";
  files.files[ini] = "[Prefs]\r\nTXT=255\r\n; eigene Notiz\r\n";
  DesktopSections sections;
  sections.window = {ScreenRect{5, 6, 700, 640}, false, 12};
  sections.recent.Add("/home/ac1/SPIEL.BIN");
  ASSERT_TRUE(WriteDesktopSections(files, ini, sections));
  EXPECT_EQ(files.files[ini].rfind("[Prefs]\r\nTXT=255\r\n; eigene Notiz\r\n", 0), 0u);

  const DesktopSections read = ReadDesktopSections(files, ini);
  EXPECT_EQ(read.window, sections.window);
  EXPECT_EQ(read.recent.Paths(), sections.recent.Paths());
  // Without a preference file there is nothing to read and nowhere to write.
  EXPECT_EQ(ReadDesktopSections(files, "").window, WindowPlacement{});
  EXPECT_FALSE(WriteDesktopSections(files, "", sections));
}

}  // namespace
}  // namespace quarnel

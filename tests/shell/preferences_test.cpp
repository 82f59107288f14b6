/*
 * Checks how preferences travel between a Preferences value and the [Prefs] section of an ini
 * text, with a port that keeps its files in memory. The tests put a text under kIni, read it or
 * write over it, and compare the stored text byte for byte. Reading and writing are tested
 * together because a write starts from the old text and must keep what it does not change.
 * Failures are set up by path in the port, and the old text has to survive them.
 */
#include "shell/preferences.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/memory_file_port.h"

namespace quarnel {
namespace {

using testing::MemoryFilePort;

constexpr char kIni[] = "C:\\QUARNEL\\quarnel.INI";

// What a file without usable keys reads as. It differs from Preferences{}, whose HG is 16777215
// and whose UML, ART, TRENN and LEER are 1, so the two outcomes cannot be confused in a
// comparison.
Preferences AllZero() { return {0, 0, UmlautMode{0}, 0, 0, 0, 0}; }

struct PreferenceFileFixture : ::testing::Test {
  MemoryFilePort files;

  // Starts from the defaults, so a result of AllZero() proves that reading overwrote them. The
  // outcome code is dropped here; tests that need it call ReadPreferences themselves.
  Preferences Read() {
    Preferences prefs;
    ReadPreferences(prefs, files, kIni);
    return prefs;
  }
};

TEST_F(PreferenceFileFixture, DefaultsAreWrittenAsTheSectionWithSevenKeysInOrder) {
  ASSERT_TRUE(WritePreferences(Preferences{}, files, kIni));
  EXPECT_EQ(files.files[kIni],
            "[Prefs]\r\n"
            "TXT=0\r\n"
            "HG=16777215\r\n"
            "UML=1\r\n"
            "ART=1\r\n"
            "MODE=0\r\n"
            "TRENN=1\r\n"
            "LEER=1\r\n");
}

TEST_F(PreferenceFileFixture, EveryValueComesBackAsItWasWritten) {
  const Preferences written{0x0000FF, 0x00FF00, UmlautMode{2}, 2, 1, 0, 0};
  ASSERT_TRUE(WritePreferences(written, files, kIni));
  EXPECT_EQ(Read(), written);
  // Values outside the useful ranges must survive too, down to the smallest int, spelled as a
  // subtraction because 2147483648 does not fit an int literal.
  const Preferences odd{-1, 2147483647, UmlautMode{7}, -3, 5, 9, -2147483647 - 1};
  ASSERT_TRUE(WritePreferences(odd, files, kIni));
  EXPECT_EQ(Read(), odd);
}

// The file as the user wrote it: only the line of the value that changed is written anew.
TEST_F(PreferenceFileFixture, ValuesTheUserWroteHisWayStayAsHeWroteThem) {
  const std::string mine =
      "[Prefs]\r\n"
      "txt = 0x00FF00 ; green\r\n"
      "HG=\"16777215\"\r\n"
      "UML = 1   \r\n"
      "ART=0b10\r\n"
      "MODE=0\r\n"
      "TRENN=+1\r\n"
      "LEER=1 ; Leerzeichen nach Token\r\n";
  files.files[kIni] = mine;
  Preferences prefs = Read();
  // The spellings count as plain numbers: 0x00FF00 is 65280, the quoted HG is 16777215, 0b10 is 2
  // and +1 is 1.
  ASSERT_EQ(prefs, (Preferences{65280, 16777215, UmlautMode{1}, 2, 0, 1, 1}));
  ASSERT_TRUE(WritePreferences(prefs, files, kIni));
  EXPECT_EQ(files.files[kIni], mine) << "nothing changed, nothing rewritten";
  prefs.Umlauts = UmlautMode::OemUmlauts;
  ASSERT_TRUE(WritePreferences(prefs, files, kIni));
  std::string changed = mine;
  // The ten characters replaced include the three blanks behind the 1, so the rewritten line loses
  // its own spacing while its line end and the six other keys keep theirs.
  changed.replace(changed.find("UML = 1   "), 10, "UML=2");
  EXPECT_EQ(files.files[kIni], changed);
}

// Larger than any preference file: not read (the defaults stay), and never written.
TEST_F(PreferenceFileFixture, AFileTooLargeIsNeitherReadNorWritten) {
  // The head is 18 bytes, so the text is 18 over the limit. TXT=255 stands right at the front,
  // where a partial read would show up as 255.
  const std::string large = "[Prefs]\r\nTXT=255\r\n" + std::string(kLargestPreferenceFile, ';');
  files.files[kIni] = large;
  Preferences prefs;
  EXPECT_EQ(ReadPreferences(prefs, files, kIni), PreferenceFileRead::TooLarge);
  EXPECT_EQ(prefs, Preferences{});
  EXPECT_FALSE(WritePreferences(Preferences{}, files, kIni));
  EXPECT_FALSE(UpdatePreferenceFile(files, kIni, [](IniFile& ini) { ini.SetValue("Fenster", "X", "1"); }));
  EXPECT_EQ(files.files[kIni], large);
  EXPECT_EQ(files.writeCalls, 0);
  EXPECT_EQ(ReadPreferenceFile(files, kIni).Integer("Prefs", "TXT"), 0) << "no section read from it";

  // Cutting off the 18 bytes of the head leaves nothing but semicolons, exactly
  // kLargestPreferenceFile of them: the limit itself is still accepted.
  files.files[kIni] = large.substr(large.size() - kLargestPreferenceFile);  // just as large as may be
  EXPECT_EQ(ReadPreferences(prefs, files, kIni), PreferenceFileRead::Read);
  EXPECT_TRUE(WritePreferences(Preferences{}, files, kIni));
}

TEST_F(PreferenceFileFixture, RewritingKeepsEverythingElseAndTheEditedColours) {
  files.files[kIni] =
      "; my colours\r\n"
      "[Window]\r\n"
      "X=10\r\n"
      "\r\n"
      "[Prefs]\r\n"
      "TXT=255\r\n"
      "HG=8421504\r\n"
      "UML=1\r\n"
      "ART=1\r\n"
      "MODE=0\r\n"
      "TRENN=1\r\n"
      "LEER=1\r\n"
      "\r\n"
      "[Later]\r\n"
      "Y=2\r\n";
  Preferences prefs = Read();
  EXPECT_EQ(prefs.TextColour, 255);
  EXPECT_EQ(prefs.BackgroundColour, 8421504);
  // StartView is kept as ART and HexRightColumn as MODE, so just those two lines may differ below.
  prefs.StartView = 2;
  prefs.HexRightColumn = 1;
  ASSERT_TRUE(WritePreferences(prefs, files, kIni));
  EXPECT_EQ(files.files[kIni],
            "; my colours\r\n"
            "[Window]\r\n"
            "X=10\r\n"
            "\r\n"
            "[Prefs]\r\n"
            "TXT=255\r\n"
            "HG=8421504\r\n"
            "UML=1\r\n"
            "ART=2\r\n"
            "MODE=1\r\n"
            "TRENN=1\r\n"
            "LEER=1\r\n"
            "\r\n"
            "[Later]\r\n"
            "Y=2\r\n");
}

TEST_F(PreferenceFileFixture, EmptySectionReadsAllZeroAndGetsTheKeysWhenWritten) {
  files.files[kIni] = "[Prefs]\r\n";
  const Preferences prefs = Read();
  EXPECT_EQ(prefs, AllZero());
  // The values equal what the missing keys already read as, yet the keys are written: a missing
  // key counts as a change even when its value is 0.
  ASSERT_TRUE(WritePreferences(prefs, files, kIni));
  EXPECT_EQ(files.files[kIni], "[Prefs]\r\nTXT=0\r\nHG=0\r\nUML=0\r\nART=0\r\nMODE=0\r\nTRENN=0\r\nLEER=0\r\n");
}

// The name also becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores. The content is a std::string so that it can carry NUL bytes.
struct BadFileCase {
  const char* name;
  std::string content;
  Preferences expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadPreferenceFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadPreferenceFileTest, ReadsWhatIsThereAndZeroForTheRest) {
  MemoryFilePort files;
  files.files[kIni] = GetParam().content;
  Preferences prefs;
  ReadPreferences(prefs, files, kIni);
  EXPECT_EQ(prefs, GetParam().expected);
}

// Numbers are not clamped to their ranges: ART=9 and MODE=-4 arrive as they stand. 4294967295 has
// all 32 low bits set and so reads as -1, while "red" and an empty value give 0.
INSTANTIATE_TEST_SUITE_P(
    Contents, BadPreferenceFileTest,
    ::testing::Values(BadFileCase{"Empty", "", AllZero()},
                      BadFileCase{"Garbage", std::string("\000\377\023garbage[[[==\n\177", 17), AllZero()},
                      BadFileCase{"NoSection", "TXT=1\r\nHG=2\r\n[Other]\r\nUML=1\r\n", AllZero()},
                      BadFileCase{"SomeKeys", "[Prefs]\r\nUML=2\r\nTRENN=1\r\n", {0, 0, UmlautMode{2}, 0, 0, 1, 0}},
                      BadFileCase{"LowerCaseKeys", "[prefs]\nart=2\nleer=1\n", {0, 0, UmlautMode{0}, 2, 0, 0, 1}},
                      BadFileCase{"OutOfRange",
                                  "[Prefs]\r\nUML=3\r\nART=9\r\nMODE=-4\r\nTRENN=7\r\n",
                                  {0, 0, UmlautMode{3}, 9, -4, 7, 0}},
                      // As GetPrivateProfileIntA reads them: the number at the start, in the base its prefix names.
                      BadFileCase{"TextAfterOrInsteadOfTheNumber",
                                  "[Prefs]\r\nTXT=red\r\nHG=16777215 white\r\nUML=1\r\nART=\r\nMODE=0x1\r\n",
                                  {0, 16777215, UmlautMode{1}, 0, 1, 0, 0}},
                      BadFileCase{"BeyondThirtyTwoBitsTheLowBits",
                                  "[Prefs]\r\nHG=4294967295\r\nUML=1\r\n",
                                  {0, -1, UmlautMode{1}, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

TEST_F(PreferenceFileFixture, UnreadableFileReadsAllZeroAndIsNotOverwritten) {
  files.files[kIni] = "[Prefs]\r\nTXT=255\r\n; mine\r\n";
  files.unreadable.insert(kIni);
  EXPECT_EQ(Read(), AllZero());
  // Without the old text a write could not keep the "; mine" line, so it has to refuse.
  EXPECT_FALSE(WritePreferences(Preferences{}, files, kIni));
  EXPECT_EQ(files.files[kIni], "[Prefs]\r\nTXT=255\r\n; mine\r\n");
}

TEST_F(PreferenceFileFixture, FailedWriteLeavesTheOldFileWhole) {
  const std::string old = "[Prefs]\r\nTXT=255\r\n[Other]\r\nX=1\r\n";
  // One failure at a time, in creating, writing or committing the new file. Clearing the set at
  // the end of each round keeps the faults from adding up.
  for (std::set<std::string>* failure : {&files.uncreatable, &files.failingWrites, &files.failingCommit}) {
    files.files[kIni] = old;
    failure->insert(kIni);
    EXPECT_FALSE(WritePreferences(Preferences{}, files, kIni));
    EXPECT_EQ(files.files[kIni], old);
    failure->clear();
  }
}

TEST_F(PreferenceFileFixture, MissingFolderIsCreatedFirst) {
  // The path is split at these characters; each parent folder must then appear in the set, which
  // shows that they were made but not in which order.
  files.separators = "/\\";
  ASSERT_TRUE(WritePreferences(Preferences{}, files, "/home/ac1/.config/quarnel/quarnel.INI"));
  EXPECT_EQ(files.directories,
            (std::set<std::string>{"/home", "/home/ac1", "/home/ac1/.config", "/home/ac1/.config/quarnel"}));
  EXPECT_EQ(files.files.count("/home/ac1/.config/quarnel/quarnel.INI"), 1u);
}

TEST(PreferenceFileBesideADriveRoot, IsWrittenEvenWhenTheRootDoesNotAnswerAsAFolder) {
  // A program on a stick's root, D:\quarnel.exe: "D:" is no folder one can make.
  class RootPort : public MemoryFilePort {
   public:
    // Refuses each folder, so the write succeeds only if a failed folder creation is not taken as
    // the end of it.
    bool CreateDirectories(const std::string&) override { return false; }
  } files;
  ASSERT_TRUE(WritePreferences(Preferences{}, files, "D:\\quarnel.INI"));
  EXPECT_EQ(files.files.count("D:\\quarnel.INI"), 1u);
}

TEST_F(PreferenceFileFixture, NoPreferenceFileNamedWritesNothing) {
  EXPECT_FALSE(WritePreferences(Preferences{}, files, ""));
  EXPECT_TRUE(files.files.empty());
  EXPECT_EQ(files.writeCalls, 0);
}

}  // namespace
}  // namespace quarnel

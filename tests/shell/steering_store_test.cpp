// "Steuerdatei laden…": a steering file chosen in the open dialog replaces
// the file's steering and is saved beside it as the viewer writes it; a bad
// line is reported and left out; nothing changes when the dialog is
// cancelled or the file cannot be read.
#include "shell/steering_store.h"

#include <gtest/gtest.h>

#include "support/fake_window.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

struct SteeringLoadFixture : ::testing::Test {
  SteeringLoadFixture() {
    files.separators = "/";
    files.directories.insert("/ac1");  // the shown file's folder, where its steering file is saved
    state.File.Path = "/ac1/SPIEL.BIN";
    state.File.DisplayName = "SPIEL.BIN";
    state.File.Bytes = {0xC3, 0x03, 0x20, 0xC9};
    state.File.Size = 4;
    state.File.Loaded = true;
    state.Steering.labels = {{0x2000, "ALT"}};
  }

  ViewState state;
  testing::FakeWindow window;
  testing::MemoryFilePort files;
  SteeringStore store;
};

TEST_F(SteeringLoadFixture, TheChosenFileReplacesTheSteeringAndIsSavedBesideTheFile) {
  files.files["/tmp/runde2.steuer"] = "label 2003 ENDE\nruns-at 4000 2003-2003\ncomment 2000 los\n";
  window.ChooseNextOpen("/tmp/runde2.steuer");
  EXPECT_TRUE(store.LoadChosen(state, files, window));
  ASSERT_EQ(window.openRequests.size(), 1U);
  EXPECT_EQ(window.openRequests[0].title, "Steuerdatei laden");
  EXPECT_TRUE(window.openRequests[0].mustExist);
  ASSERT_FALSE(window.openRequests[0].filters.empty());
  EXPECT_EQ(window.openRequests[0].filters[0].pattern, "*.steuer");
  EXPECT_TRUE(window.messages.empty());
  EXPECT_TRUE(state.AnalyseFlow);
  EXPECT_EQ(state.Steering.labels, (std::vector<UserLabel>{{0x2003, "ENDE"}}));
  EXPECT_EQ(files.files["/ac1/SPIEL.BIN.steuer"], "comment 2000 los\nruns-at 4000 2003-2003\nlabel 2003 ENDE\n");
}

TEST_F(SteeringLoadFixture, ABadLineOfAZ80dasmFileIsReportedAndTheRestCounts) {
  files.files["/tmp/spiel.sym"] = "ende: equ 0x2003\nlos: equ 0xzz\n";
  window.ChooseNextOpen("/tmp/spiel.sym");
  EXPECT_TRUE(store.LoadChosen(state, files, window));
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text,
            "Steuerdatei spiel.sym, diese Zeilen gelten nicht:\r\nZeile 2: Zahl 0xzz ist keine Adresse");
  EXPECT_EQ(state.Steering.labels, (std::vector<UserLabel>{{0x2003, "ende"}}));
}

TEST_F(SteeringLoadFixture, NothingChangesWithoutAChoiceOrAFileToRead) {
  const UserSteering before = state.Steering;
  EXPECT_FALSE(store.LoadChosen(state, files, window));  // the dialog cancelled
  window.ChooseNextOpen("/tmp/weg.steuer");
  EXPECT_FALSE(store.LoadChosen(state, files, window));
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text, "Datei\366ffnen fehlgeschlagen!");
  EXPECT_EQ(state.Steering, before);
  EXPECT_EQ(files.files.count("/ac1/SPIEL.BIN.steuer"), 0U);

  state.File.Loaded = false;
  EXPECT_FALSE(store.LoadChosen(state, files, window));
  EXPECT_EQ(window.openRequests.size(), 2U) << "no dialog without a file shown";
}

}  // namespace
}  // namespace quarnel

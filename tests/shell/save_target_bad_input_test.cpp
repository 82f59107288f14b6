// The save command (button 1007) aimed at targets on a real disk that cannot
// take the listing: what the user is told, and that no success box follows
// and nothing is left behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/posix/posix_file_port.h"
#include "shell/save_listing.h"
#include "support/fake_window.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

const MessageBoxRequest kCreateFailedBox{"Dateierzeugung schlug fehl", "Fehler!", MessageButtons::Ok,
                                         MessageOwner::None};
const MessageBoxRequest kWriteFailedBox{"Schreiben der Datei fehlgeschlagen", "Fehler!", MessageButtons::Ok,
                                        MessageOwner::None};
const MessageBoxRequest kOverwriteQuestion{
    "Datei schon vorhanden, \xFC"
    "berschreiben?",
    "Fehler!", MessageButtons::YesNo, MessageOwner::MainWindow};

struct SaveTargetOnDisk : ::testing::Test {
  testing::RealFolder folder{"quarnel-save"};
  PosixFilePort files;
  testing::FakeWindow window;
  ViewState state;

  SaveTargetOnDisk() {
    state.File.DisplayName = "ABC.BIN";
    state.Lines.AppendLine("1000h: 41 42 43   ");
    state.Lines.AppendLine(" ");
  }
};

TEST_F(SaveTargetOnDisk, FolderWithoutWritePermission) {
  const std::string locked = folder.LockedFolder("gesperrt");
  const std::string target = locked + "/ABC.TXT";
  const int result = testing::AsOrdinaryUser([&] {
    PosixFilePort childFiles;
    testing::FakeWindow childWindow;
    childWindow.ChooseNextSave(target);
    SaveListing(state, childWindow, childFiles);
    return childWindow.messages == std::vector<MessageBoxRequest>{kCreateFailedBox} ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(SaveTargetOnDisk, FullDiskIsAWriteFailureNotASuccess) {
  window.ChooseNextSave("/dev/full");
  window.AnswerNext(MessageAnswer::Yes);  // it is there: overwrite it
  SaveListing(state, window, files);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{kOverwriteQuestion, kWriteFailedBox}));
}

TEST_F(SaveTargetOnDisk, FolderOfTheChosenNameCannotBeReplaced) {
  const fs::path target = folder.Path() / "ABC.TXT";
  fs::create_directory(target);
  window.ChooseNextSave(target.string());
  window.AnswerNext(MessageAnswer::Yes);
  SaveListing(state, window, files);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{kOverwriteQuestion, kCreateFailedBox}));
  EXPECT_TRUE(fs::is_directory(target) && fs::is_empty(target));
}

TEST_F(SaveTargetOnDisk, ExistingFileAnsweredNoIsUntouched) {
  const std::string target = folder.Write("ABC.TXT", "alt\r\n");
  window.ChooseNextSave(target);
  window.AnswerNext(MessageAnswer::No);
  SaveListing(state, window, files);
  EXPECT_EQ(window.messages, std::vector<MessageBoxRequest>{kOverwriteQuestion});
  EXPECT_EQ(testing::RealFolder::Read(target), "alt\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(SaveTargetOnDisk, PathLongerThanAThousandCharacters) {
  fs::path deep = folder.Path();
  for (int level = 0; level < 5; ++level) deep /= std::string(220, static_cast<char>('a' + level));
  fs::create_directories(deep);
  const std::string target = (deep / "ABC.TXT").string();
  ASSERT_GT(target.size(), 1000u);
  window.ChooseNextSave(target);
  SaveListing(state, window, files);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{{target, "Listing wurde als ASCII-Text gespeichert",
                                                              MessageButtons::Ok, MessageOwner::MainWindow}}));
  EXPECT_EQ(testing::RealFolder::Read(target), "1000h: 41 42 43\r\n\r\n");
}

}  // namespace
}  // namespace quarnel

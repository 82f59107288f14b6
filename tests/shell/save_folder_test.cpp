// The save dialogs start in the folder of the file on show.
#include "shell/save_folder.h"

#include <gtest/gtest.h>

#include "shell/save_listing.h"
#include "shell/source_file.h"
#include "support/fake_window.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

TEST(SaveFolder, BothSaveDialogsStartBesideTheShownFile) {
  // Each shown path, the file port's separators and the folder the dialogs start in.
  const struct {
    const char* path;
    const char* separators;
    const char* folder;
  } cases[] = {
      {"D:\\AC1\\SPIEL.BIN", "\\", "D:\\AC1\\"},
      {"/home/ac1/Sammlung/SPIEL.BIN", "/\\", "/home/ac1/Sammlung/"},
      {"/home/ac1/Sammlung\\x/SPIEL.BIN", "/", "/home/ac1/Sammlung\\x/"},  // a backslash in a Linux name
      {"/SPIEL.BIN", "/", "/"},
      {"SPIEL.BIN", "/\\", ""},  // a bare name: the system's own start
  };
  for (const auto& c : cases) {
    ViewState state;
    state.File.Path = c.path;
    state.File.DisplayName = "SPIEL.BIN";
    state.File.Loaded = true;
    state.File.Bytes = {0xC9};
    state.File.Size = 1;
    state.Lines.AppendLine("2000h  C9  RET");
    testing::FakeWindow window;
    testing::MemoryFilePort files;
    files.separators = c.separators;
    SaveListing(state, window, files);
    SaveAssemblerSource(state, window, files);
    ASSERT_EQ(window.saveRequests.size(), 2u) << c.path;
    EXPECT_EQ(window.saveRequests[0].folder, c.folder) << c.path;
    EXPECT_EQ(window.saveRequests[1].folder, c.folder) << c.path;
  }
  ViewState closed;  // no file shown, but lines left to save
  closed.File.Path = "D:\\AC1\\SPIEL.BIN";
  closed.Lines.AppendLine("x");
  testing::MemoryFilePort files;
  EXPECT_EQ(SaveFolderFor(closed, files), "");
}

}  // namespace
}  // namespace quarnel

// "Als Quelltext sichern…": the dialog's proposal, the question before an
// existing file is replaced, and the source saved as UTF-8.
#include <gtest/gtest.h>

#include "shell/source_file.h"
#include "support/fake_window.h"
#include "support/memory_file_port.h"

namespace quarnel {
namespace {

struct SaveSourceFixture : ::testing::Test {
  ViewState state;
  testing::FakeWindow window;
  testing::MemoryFilePort files;

  // RST 18h, a text of 0Ch and "O" with bit 7, RET, at 2000h.
  void LoadCode() {
    state.File.Bytes = {0xDF, 0x0C, 'O' | 0x80, 0xC9};
    state.File.Size = 4;
    state.File.Loaded = true;
    state.File.DisplayName = "PIEP.BIN";
    state.CurrentKind = FileKind::KindCode;
    state.DisplayAddress = 0x2000;
    state.Prefs.Umlauts = UmlautMode::OemUmlauts;
  }
};

TEST_F(SaveSourceFixture, ProposesNameAsmAndSavesUtf8) {
  LoadCode();
  window.ChooseNextSave("/ac1/PIEP.ASM");
  SaveAssemblerSource(state, window, files);
  ASSERT_EQ(window.saveRequests.size(), 1u);
  EXPECT_EQ(window.saveRequests[0].proposedName, "PIEP.ASM");
  EXPECT_EQ(window.saveRequests[0].title, "Als Quelltext sichern");
  const std::string saved = files.files["/ac1/PIEP.ASM"];
  EXPECT_EQ(saved.substr(0, 19), "        ORG 2000h\r\n");
  EXPECT_NE(saved.find(";BS l\303\266schen\r\n"), std::string::npos) << saved;
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].caption, "Quelltext wurde gespeichert");
  EXPECT_EQ(window.messages[0].text, "/ac1/PIEP.ASM");
  EXPECT_TRUE(window.messages[0].textIsPath) << "the path as the platform spells it, as the other saved boxes show it";
}

TEST_F(SaveSourceFixture, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  LoadCode();
  files.files["/ac1/PIEP.ASM"] = "alt";
  window.ChooseNextSave("/ac1/PIEP.ASM");
  SaveAssemblerSource(state, window, files);  // the question beyond the script is answered No
  EXPECT_EQ(files.files["/ac1/PIEP.ASM"], "alt");
}

TEST_F(SaveSourceFixture, NothingLoadedNothingToSave) {
  SaveAssemblerSource(state, window, files);
  EXPECT_TRUE(window.saveRequests.empty());
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].text, "Nichts da zum Sichern :-)");
}

}  // namespace
}  // namespace quarnel

// What the front end hands the system's boxes and dialogs: message box
// flags, the filter list, and the records of the file and printer dialogs.
#include <gtest/gtest.h>

#include "shell/open_file_dialog.h"
#include "shell/printer_port.h"
#include "win32/file_dialogs.h"
#include "win32/message_box.h"
#include "win32/win32_printer.h"

namespace quarnel::win32 {
namespace {

struct FlagCase {
  const char* name;
  MessageButtons buttons;
  bool taskModalTopmost;
  UINT flags;
};

TEST(MessageBoxFlags, FollowTheButtonsAndThePageQuestionsTaskModalTopmost) {
  const FlagCase cases[] = {
      {"OK", MessageButtons::Ok, false, 0x0},
      {"Yes and No", MessageButtons::YesNo, false, 0x4},
      {"the page count question", MessageButtons::YesNo, true, 0x42004},
  };
  for (const FlagCase& c : cases) {
    MessageBoxSpec box;
    box.buttons = c.buttons;
    box.taskModalTopmost = c.taskModalTopmost;
    EXPECT_EQ(MessageBoxFlags(box), c.flags) << c.name;
  }
}

TEST(MessageBoxFlags, OnlyYesAnswersAQuestionWithYes) {
  MessageBoxSpec question;
  question.buttons = MessageButtons::YesNo;
  EXPECT_EQ(AnswerFromResult(question, IDYES), MessageAnswer::Yes);
  EXPECT_EQ(AnswerFromResult(question, IDNO), MessageAnswer::No);
  EXPECT_EQ(AnswerFromResult(question, 0), MessageAnswer::No) << "a box that could not be shown";
  EXPECT_EQ(AnswerFromResult(MessageBoxSpec{}, IDOK), MessageAnswer::Ok);
}

TEST(FileDialogs, RecordIsTheSeventySixByteFormWithTheRequestsTitleFlagsAndPreset) {
  FileDialogRequest request;
  request.title = "Speichern als ASCII-Text";
  request.filters = {{"Textdateien (*.TXT)", "*.txt"}};
  request.proposedName = "SPIEL.TXT";
  request.flags = 0x280000;
  const std::string filter = FilterListForm(request.filters);
  std::vector<char> name;
  const OPENFILENAMEA record =
      FileDialogRecord(request, reinterpret_cast<HWND>(0x1234), reinterpret_cast<HINSTANCE>(0x400000), filter, name);
  EXPECT_EQ(record.lStructSize, 76u);
  EXPECT_EQ(record.hwndOwner, reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(record.hInstance, reinterpret_cast<HINSTANCE>(0x400000));
  EXPECT_EQ(record.lpstrFilter, filter.c_str());
  EXPECT_STREQ(record.lpstrTitle, "Speichern als ASCII-Text");
  EXPECT_EQ(record.Flags, 0x280000u);
  EXPECT_EQ(record.nMaxFile, 260u);
  EXPECT_STREQ(record.lpstrFile, "SPIEL.TXT");
  EXPECT_EQ(record.lpstrDefExt, nullptr) << "no default extension";
  EXPECT_EQ(record.lpstrInitialDir, nullptr) << "no start directory";
}

TEST(FileDialogs, APresetLongerThanTheBufferIsCutToFit) {
  FileDialogRequest request;
  request.proposedName = std::string(300, 'A');
  const std::string filter = FilterListForm({});
  std::vector<char> name;
  const OPENFILENAMEA record = FileDialogRecord(request, nullptr, nullptr, filter, name);
  EXPECT_EQ(std::string(record.lpstrFile), std::string(259, 'A'));
}

TEST(PrinterDialog, RecordIsTheSixtySixByteFormWithTheRequestsFlagsAndPages) {
  PrintDialogRequest request;
  request.flags = 0x14E;
  const PRINTDLGA record = PrintDialogRecord(request, reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(sizeof record, 66u);
  EXPECT_EQ(record.lStructSize, 66u);
  EXPECT_EQ(record.hwndOwner, reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(record.Flags, 0x14Eu);
  EXPECT_EQ(record.nFromPage, 1);
  EXPECT_EQ(record.nToPage, 1);
  EXPECT_EQ(record.nMinPage, 0);
  EXPECT_EQ(record.nMaxPage, 0xFFFF);
  EXPECT_EQ(record.nCopies, 1);
  EXPECT_EQ(record.hDevMode, nullptr);
  EXPECT_EQ(record.hDevNames, nullptr);
  EXPECT_EQ(record.hDC, nullptr);
}

}  // namespace
}  // namespace quarnel::win32

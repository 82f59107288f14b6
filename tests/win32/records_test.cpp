// What the front end hands the system's boxes and dialogs: message box
// flags, the filter list, and the records of the file and printer dialogs.
#include <gtest/gtest.h>

#include "shell/open_file_dialog.h"
#include "shell/print_listing.h"
#include "shell/printer_port.h"
#include "win32/file_dialogs.h"
#include "win32/message_box.h"
#include "win32/win32_printer.h"

namespace quarnel::win32 {
namespace {

// Compares what the front end would pass to Windows with literal values, without opening a box or
// dialog. Each test fills a shell request, calls the function that turns it into flags, an answer
// or a record, and checks the result. Where one request field changes one flag, a table of cases
// shows each field by itself. The handles given to the records are made-up numbers that are only
// compared.
struct FlagCase {
  const char* name;
  MessageButtons buttons;
  bool stayOnTop;
  UINT flags;
};

TEST(MessageBoxFlags, FollowTheButtonsAndThePageQuestionsTaskModalTopmost) {
  // The stay-on-top case adds 0x2000 (task modal) and 0x40000 (topmost) to the 0x4 of the Yes and
  // No buttons, giving 0x42004.
  const FlagCase cases[] = {
      {"OK", MessageButtons::Ok, false, 0x0},
      {"Yes and No", MessageButtons::YesNo, false, 0x4},
      {"the page count question", MessageButtons::YesNo, true, 0x42004},
  };
  for (const FlagCase& c : cases) {
    MessageBoxRequest box;
    box.buttons = c.buttons;
    box.stayOnTop = c.stayOnTop;
    EXPECT_EQ(MessageBoxFlags(box), c.flags) << c.name;
  }
}

TEST(MessageBoxFlags, OnlyYesAnswersAQuestionWithYes) {
  MessageBoxRequest question;
  question.buttons = MessageButtons::YesNo;
  EXPECT_EQ(AnswerFromResult(question, IDYES), MessageAnswer::Yes);
  EXPECT_EQ(AnswerFromResult(question, IDNO), MessageAnswer::No);
  // MessageBox returns 0 when it fails, and a question nobody saw must not count as agreed to.
  EXPECT_EQ(AnswerFromResult(question, 0), MessageAnswer::No) << "a box that could not be shown";
  EXPECT_EQ(AnswerFromResult(MessageBoxRequest{}, IDOK), MessageAnswer::Ok);
}

TEST(FileDialogs, RecordIsTheSeventySixByteFormWithTheRequestsTitleFlagsAndPreset) {
  FileDialogRequest request;
  request.title = "Speichern als ASCII-Text";
  request.filters = {{"Textdateien (*.TXT)", "*.txt"}};
  request.proposedName = "SPIEL.TXT";
  const std::string filter = FilterListForm(request.filters);
  // Passed in empty and filled by the call; it must outlive the record, as must the filter text.
  std::vector<char> name;
  const OPENFILENAMEA record =
      FileDialogRecord(request, reinterpret_cast<HWND>(0x1234), reinterpret_cast<HINSTANCE>(0x400000), filter, name);
  // The older, shorter form of the structure, without the three fields added at its end later; the
  // size tells the dialog which form it gets.
  EXPECT_EQ(record.lStructSize, 76u);
  EXPECT_EQ(record.hwndOwner, reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(record.hInstance, reinterpret_cast<HINSTANCE>(0x400000));
  // Compares the pointers, not the texts: the record refers to the caller's string, which
  // therefore has to stay alive and unchanged while the record is in use.
  EXPECT_EQ(record.lpstrFilter, filter.c_str());
  EXPECT_STREQ(record.lpstrTitle, "Speichern als ASCII-Text");
  EXPECT_EQ(record.Flags, 0x280000u) << "explorer style and long names, nothing else";
  EXPECT_EQ(record.nMaxFile, 260u);
  EXPECT_STREQ(record.lpstrFile, "SPIEL.TXT");
  EXPECT_EQ(record.lpstrDefExt, nullptr) << "no default extension";
  EXPECT_EQ(record.lpstrInitialDir, nullptr) << "no start directory";
}

TEST(FileDialogs, FlagsAreExplorerStyleAndLongNamesWithWhatTheRequestAsks) {
  struct Case {
    const char* name;
    bool mustExist;
    bool promptOverwrite;
    DWORD flags;
  };
  // Requiring an existing file adds 0x1000 and the overwrite question adds 0x2, each on top of the
  // base 0x280000.
  const Case cases[] = {
      {"the save dialog", false, false, 0x280000},
      {"the open dialog", true, false, 0x281000},
      {"a dialog that asks before replacing", false, true, 0x280002},
  };
  for (const Case& c : cases) {
    FileDialogRequest request;
    request.mustExist = c.mustExist;
    request.promptOverwrite = c.promptOverwrite;
    EXPECT_EQ(FileDialogFlags(request), c.flags) << c.name;
  }
  EXPECT_EQ(FileDialogFlags(OpenFileRequest()), 0x281000u) << "the shell's open request";
}

TEST(FileDialogs, APresetLongerThanTheBufferIsCutToFit) {
  FileDialogRequest request;
  request.proposedName = std::string(300, 'A');
  const std::string filter = FilterListForm({});
  std::vector<char> name;
  const OPENFILENAMEA record = FileDialogRecord(request, nullptr, nullptr, filter, name);
  // 259 letters and the closing zero fill the 260-character buffer exactly.
  EXPECT_EQ(std::string(record.lpstrFile), std::string(259, 'A'));
}

TEST(PrinterDialog, FlagsFollowTheRequestAndAlwaysReturnTheDevice) {
  struct Case {
    const char* name;
    PrintDialogRequest request;
    DWORD flags;
  };
  // The two "allowed" fields clear a prohibition instead of setting a flag: 0x10C without 0x8 is
  // 0x104 for page ranges, and without 0x4 is 0x108 for the selection. The setup form adds 0x40
  // and a chosen page range adds 0x2, which leaves the prohibition on page ranges in place.
  const Case cases[] = {
      {"nothing asked", {}, 0x10C},  // PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION
      {"setup form", {true, false, false, false}, 0x14C},
      {"page range allowed", {false, true, false, false}, 0x104},
      {"selection allowed", {false, false, true, false}, 0x108},
      {"page range chosen", {false, false, false, true}, 0x10E},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintDialogFlags(c.request), c.flags) << c.name;
}

TEST(PrinterDialog, RecordIsTheSixtySixByteFormWithThePrintCommandsFlagsAndPages) {
  const PRINTDLGA record = PrintDialogRecord(PrintCommandRequest(), reinterpret_cast<HWND>(0x1234));
  // Fourteen four-byte fields and five two-byte ones make 66 only with byte packing and 32-bit
  // pointers; aligned to four bytes the size would be 68.
  EXPECT_EQ(sizeof record, 66u);
  EXPECT_EQ(record.lStructSize, 66u);
  EXPECT_EQ(record.hwndOwner, reinterpret_cast<HWND>(0x1234));
  // PD_RETURNDC | PD_PRINTSETUP | PD_NOPAGENUMS | PD_NOSELECTION | PD_PAGENUMS
  EXPECT_EQ(record.Flags, 0x14Eu);
  EXPECT_EQ(record.nFromPage, 1);
  EXPECT_EQ(record.nToPage, 1);
  EXPECT_EQ(record.nMinPage, 0);
  EXPECT_EQ(record.nMaxPage, 0xFFFF);
  EXPECT_EQ(record.nCopies, 1);
  // With no device mode or names given, the dialog starts from the default printer.
  EXPECT_EQ(record.hDevMode, nullptr);
  EXPECT_EQ(record.hDevNames, nullptr);
  // Empty on the way in; PD_RETURNDC makes the dialog fill it.
  EXPECT_EQ(record.hDC, nullptr);
}

}  // namespace
}  // namespace quarnel::win32

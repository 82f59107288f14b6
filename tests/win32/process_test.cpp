// quarnel.exe itself, started as its own process on the sample: found by its
// caption, commanded from outside, read back through what crosses processes
// (WM_COMMAND, LB_GETCOUNT, WM_GETTEXT), closed with command 1000.
#include <gtest/gtest.h>

#include <string>

#include "win32/test_files.h"
#include "win32/windows_api.h"

namespace quarnel::win32::testing {
namespace {

constexpr char kCaption[] = "Quarnel Vers. 1.4c";
constexpr DWORD kWaitMs = 10000;

class ProgramProcess {
 public:
  ProgramProcess(const std::string& program, const std::string& argument, const std::string& folder) {
    std::string commandLine = "\"" + program + "\" " + argument;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = ::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                folder.c_str(), &startup, &process_) != 0;
  }
  ~ProgramProcess() {
    if (!started_) return;
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 1);
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return started_; }
  bool Ended(DWORD ms) { return ::WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0; }

  // The main window once it shows, found by its caption.
  HWND MainWindow() {
    ::WaitForInputIdle(process_.hProcess, kWaitMs);
    for (DWORD waited = 0; waited < kWaitMs; waited += 50) {
      HWND window = ::FindWindowA(nullptr, kCaption);
      DWORD owner = 0;
      if (window != nullptr && ::GetWindowThreadProcessId(window, &owner) && owner == process_.dwProcessId) {
        return window;
      }
      ::Sleep(50);
    }
    return nullptr;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// A command as the menu sends it; a window that does not answer in time fails it.
bool Command(HWND window, int id) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_ABORTIFHUNG, kWaitMs, &result) != 0;
}

std::string FieldText(HWND window, int id) {
  char text[512] = {};
  ::GetWindowTextA(::GetDlgItem(window, id), text, sizeof text);
  return text;
}

LRESULT ListCount(HWND window) { return ::SendDlgItemMessageA(window, 1001, LB_GETCOUNT, 0, 0); }

TEST(ProgramProcess, ShowsTheSampleTakesCommandsAndWritesItsPreferencesWhenClosed) {
  ScratchFolder folder;
  const std::string program = folder.File("quarnel.exe");
  ASSERT_TRUE(::CopyFileA(ProgramPath().c_str(), program.c_str(), FALSE));
  ASSERT_TRUE(::CopyFileA(SamplePath("SPIEL_2000_27FF_2000.BIN").c_str(),
                          folder.File("SPIEL_2000_27FF_2000.BIN").c_str(), FALSE));
  ProgramProcess quarnel(program, "SPIEL_2000_27FF_2000.BIN", folder.Path());
  ASSERT_TRUE(quarnel.Started());
  HWND window = quarnel.MainWindow();
  ASSERT_NE(window, nullptr) << "no window captioned " << kCaption;

  // No preference file: the 79 bytes as a hex dump of five lines, a blank line and the CRC line.
  EXPECT_EQ(FieldText(window, 1002), "SPIEL_2000_27FF_2000.BIN");
  EXPECT_EQ(FieldText(window, 1008), "Dateityp  : MC-Programm mit Startrahmen");
  EXPECT_EQ(FieldText(window, 1031), "7 Zeilen");
  EXPECT_EQ(ListCount(window), 7);

  ASSERT_TRUE(Command(window, 1012));  // the text view
  EXPECT_EQ(FieldText(window, 1025), "Adr.   Code         Mnemo                Kommentar");
  EXPECT_GT(ListCount(window), 2);
  EXPECT_EQ(FieldText(window, 1031), std::to_string(ListCount(window)) + " Zeilen");
  ASSERT_TRUE(Command(window, 996));   // separators and blanks off, remembered
  ASSERT_TRUE(Command(window, 997));   // start view text, remembered
  ASSERT_TRUE(Command(window, 1011));  // back to the hex dump
  EXPECT_EQ(ListCount(window), 7);
  ASSERT_TRUE(Command(window, 994));   // line checksums, remembered
  ASSERT_TRUE(Command(window, 1006));  // OEM umlauts, remembered
  EXPECT_EQ(FieldText(window, 1020).substr(0, 25), "Pr\374fsumme : CRC (SDLC) = ");

  // The button is clicked as a person clicks it.
  ::PostMessageA(::GetDlgItem(window, 1000), BM_CLICK, 0, 0);
  ASSERT_TRUE(quarnel.Ended(kWaitMs)) << "the program ends after command 1000";

  const std::string ini = folder.File("quarnel.INI");
  const auto text = ReadFileBytes(ini);
  ASSERT_TRUE(text.has_value()) << "quarnel.INI beside the program";
  struct Key {
    const char* name;
    int value;
  };
  const Key keys[] = {{"TXT", 0}, {"HG", 16777215}, {"UML", 2}, {"ART", 2}, {"MODE", 1}, {"TRENN", 0}, {"LEER", 0}};
  std::size_t at = 0;
  for (const Key& key : keys) {
    EXPECT_EQ(::GetPrivateProfileIntA("Prefs", key.name, -1, ini.c_str()), key.value) << key.name;
    const std::size_t found = text->find(std::string(key.name) + "=", at);
    EXPECT_NE(found, std::string::npos) << key.name << " in its place: " << *text;
    if (found != std::string::npos) at = found;
  }
}

}  // namespace
}  // namespace quarnel::win32::testing

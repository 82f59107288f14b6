// quarnel.exe: the Windows viewer.
#include "win32/program.h"
#include "win32/win32_file_port.h"
#include "win32/windows_api.h"

// ExitProcess does not return: the result of RunProgram becomes the exit code, and files is never
// destructed.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  quarnel::Win32FilePort files;
  const int code = quarnel::win32::RunProgram(instance, ::GetCommandLineA(), files);
  ::ExitProcess(static_cast<UINT>(code));
}

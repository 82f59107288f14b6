/*
 * Turns build-time Unix paths into Windows ones, moves whole files through raw Win32 handles, and
 * keeps a scratch folder for a test's lifetime. The folder's constructor picks an unused name, and
 * its destructor empties the folder through FileNames before removing it. Bytes pass unchanged in
 * both directions, so tests can compare line ends and encoding marks exactly.
 */
#include "win32/test_files.h"

#include <atomic>

#include "win32/windows_api.h"

namespace quarnel::win32::testing {

// The path must be absolute: /tmp/a becomes Z:\tmp\a, while a relative one would follow "Z:"
// without a backslash and depend on that drive's current folder.
std::string WindowsPath(std::string_view unixPath) {
  std::string path = "Z:";
  for (const char c : unixPath) path.push_back(c == '/' ? '\\' : c);
  return path;
}

std::string SamplePath(std::string_view name) { return WindowsPath(QUARNEL_SAMPLES_DIR) + "\\" + std::string(name); }

std::string ProgramPath() { return WindowsPath(QUARNEL_PROGRAM); }

bool WriteFileBytes(const std::string& path, std::string_view bytes) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  // Closing comes first in the condition so that the handle is released even after a failed or
  // short write.
  return ::CloseHandle(file) && ok;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  ::CloseHandle(file);
  return bytes;
}

ScratchFolder::ScratchFolder() {
  static std::atomic<unsigned> counter{0};
  char temp[MAX_PATH + 1] = {};
  ::GetTempPathA(sizeof temp, temp);
  std::string base(temp);
  if (base.empty() || base.back() != '\\') base.push_back('\\');
  for (;;) {
    path_ = base + "quarnel-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++) + "\\";
    if (::CreateDirectoryA(path_.c_str(), nullptr)) return;
    // A name left over from an earlier process with the same id only moves the counter on to the
    // next number.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return;
  }
}

ScratchFolder::~ScratchFolder() {
  for (const std::string& name : FileNames()) ::DeleteFileA((path_ + name).c_str());
  ::RemoveDirectoryA(path_.c_str());
}

std::vector<std::string> ScratchFolder::FileNames() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((path_ + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // This also drops the "." and ".." entries that the search returns.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return names;
}

}  // namespace quarnel::win32::testing

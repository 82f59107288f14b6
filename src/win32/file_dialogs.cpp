/*
 * Turns a FileDialogRequest into an OPENFILENAMEA and runs the system's open or save dialog with
 * it. Both entry points share RunFileDialog, which owns the filter string and the name buffer that
 * the record only points to, and reads the chosen path back from that buffer.
 */
#include "win32/file_dialogs.h"

#include <algorithm>

#include "shell/open_file_dialog.h"

namespace quarnel::win32 {

DWORD FileDialogFlags(const FileDialogRequest& request) {
  DWORD flags = OFN_EXPLORER | OFN_LONGNAMES;
  if (request.mustExist) flags |= OFN_FILEMUSTEXIST;
  if (request.promptOverwrite) flags |= OFN_OVERWRITEPROMPT;
  return flags;
}

OPENFILENAMEA FileDialogRecord(const FileDialogRequest& request, HWND owner, HINSTANCE instance,
                               const std::string& filter, std::vector<char>& name) {
  name.assign(kFileNameBufferSize, '\0');
  // At most 259 bytes are copied, so the last of the 260 zeros stays as the terminating NUL; a
  // proposed name of 300 bytes loses its last 41.
  const std::size_t preset = std::min(request.proposedName.size(), kFileNameBufferSize - 1);
  std::copy_n(request.proposedName.begin(), preset, name.begin());

  OPENFILENAMEA record{};
  record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  record.hwndOwner = owner;
  record.hInstance = instance;
  record.lpstrFilter = filter.c_str();
  record.lpstrFile = name.data();
  record.nMaxFile = static_cast<DWORD>(name.size());
  record.lpstrTitle = request.title.c_str();
  record.Flags = FileDialogFlags(request);
  return record;
}

namespace {

template <typename Dialog>
std::string RunFileDialog(const FileDialogRequest& request, HWND owner, HINSTANCE instance, Dialog dialog) {
  const std::string filter = FilterListForm(request.filters);
  std::vector<char> name;
  OPENFILENAMEA record = FileDialogRecord(request, owner, instance, filter, name);
  // The dialog returns false for an error as well as for a cancel, so both give an empty path.
  if (!dialog(&record)) return {};
  name.back() = '\0';
  return std::string(name.data());
}

}  // namespace

std::string RunOpenDialog(const FileDialogRequest& request, HWND owner, HINSTANCE instance) {
  return RunFileDialog(request, owner, instance, ::GetOpenFileNameA);
}

std::string RunSaveDialog(const FileDialogRequest& request, HWND owner, HINSTANCE instance) {
  return RunFileDialog(request, owner, instance, ::GetSaveFileNameA);
}

}  // namespace quarnel::win32

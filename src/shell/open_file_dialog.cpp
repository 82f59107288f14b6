#include "shell/open_file_dialog.h"

namespace quarnel {

FileDialogRequest OpenFileRequest(bool recordings) {
  FileDialogRequest request;
  request.title = kOpenDialogTitle;
  request.filters = {
      {"unterst\374tzte Dateien (*.BIN, *.ASM, *.TXT, *.z80)", "*.BIN;*.ASM;*.TXT;*.z80"},
      {"BIN-Dateien (*.BIN)", "*.BIN"},
      {"ASM-Dateien (*.ASM)", "*.ASM"},
      {"TXT-Dateien (*.TXT)", "*.TXT"},
      {"z80-Dateien (*.z80)", "*.z80"},
      {"alle Dateien, (*.*)", "*.*"},
  };
  if (recordings) {
    request.filters.front() = {"unterst\374tzte Dateien (*.BIN, *.ASM, *.TXT, *.z80, *.wav)",
                               "*.BIN;*.ASM;*.TXT;*.z80;*.wav"};
    request.filters.insert(request.filters.end() - 1, {"Kassettenaufnahmen (*.wav)", "*.wav"});
  }
  request.mustExist = true;
  request.owner = MessageOwner::None;
  return request;
}

std::string ChooseOpenFile(WindowPort& window, bool recordings) {
  return window.ChooseOpenFile(OpenFileRequest(recordings));
}

std::string FilterListForm(const std::vector<FileFilter>& filters) {
  std::string form;
  for (const FileFilter& filter : filters) {
    form.append(filter.description);
    form.push_back('\0');
    form.append(filter.pattern);
    form.push_back('\0');
  }
  form.push_back('\0');
  return form;
}

}  // namespace quarnel

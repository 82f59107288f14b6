/*
 * Builds the request for the dialog that picks a file to view, and flattens filter lists into
 * NUL-separated text. OpenFileRequest starts from a fixed list and has Offer widen it for two
 * flags, which ChooseOpenFile takes from the view state. Offer relies on the list's shape:
 * supported files first, the catch-all last.
 */
#include "shell/open_file_dialog.h"

namespace quarnel {
namespace {

// A kind the desktop viewers open besides the Win32 program's: among the
// supported files, and a filter of its own before "alle Dateien".
void Offer(FileDialogRequest& request, const std::string& pattern, const char* description) {
  FileFilter& supported = request.filters.front();
  // Goes in before the closing parenthesis, so "*.z80)" becomes "*.z80, *.ROM)"; the description
  // must not be empty.
  supported.description.insert(supported.description.size() - 1, ", " + pattern);
  supported.pattern += ";" + pattern;
  // The insertion may move the filters, so `supported` must not be used after it.
  request.filters.insert(request.filters.end() - 1, {description, pattern});
}

}  // namespace

FileDialogRequest OpenFileRequest(bool romFiles, bool recordings) {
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
  if (romFiles) Offer(request, "*.ROM", "ROM-Dateien (*.ROM)");
  if (recordings) Offer(request, "*.wav", "Kassettenaufnahmen (*.wav)");
  request.mustExist = true;
  request.owner = MessageOwner::None;
  return request;
}

std::string ChooseOpenFile(WindowPort& window, const ViewState& state) {
  return window.ChooseOpenFile(OpenFileRequest(state.RomFilesOffered, state.RecordingsOffered));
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

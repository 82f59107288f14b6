/*
 * Builds the assembler source of the loaded file and saves it as UTF-8. SaveAssemblerSource takes
 * the same steps as SaveListing and shares its name proposal, overwrite question and closing box,
 * but the lines are built only after the user has settled on a path.
 */
#include "shell/source_file.h"

#include "core/file_loading.h"
#include "shell/cp1252.h"
#include "shell/save_folder.h"
#include "shell/save_listing.h"
#include "views/program_analysis.h"

namespace quarnel {

Listing Utf8Lines(const Listing& lines) {
  Listing utf8;
  std::string line;
  for (std::size_t i = 0; i < lines.LineCount(); ++i) {
    // AppendCp1252AsUtf8 adds to the string, so without this each line would carry all the earlier
    // ones.
    line.clear();
    AppendCp1252AsUtf8(line, lines.LineAt(i));
    utf8.AppendLine(line);
  }
  return utf8;
}

ListingFileResult WriteAssemblerSourceFile(const ViewState& state, FilePort& files, const std::string& path) {
  Listing source;
  BuildAssemblerSource(state, source);
  return WriteListingFile(Utf8Lines(source), files, path, state.File.Handle.get());
}

void SaveAssemblerSource(const ViewState& state, WindowPort& window, FilePort& files) {
  // The listing on show does not matter here: the source is built afresh, so a loaded file is what
  // counts.
  if (!state.File.Loaded) {
    window.ShowMessage({kNothingToSave, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return;
  }
  FileDialogRequest request;
  request.title = kSourceSaveTitle;
  request.filters = {{"Assembler-Quelltexte (*.ASM)", "*.asm"}};
  request.proposedName = ProposedSaveName(state.File.DisplayName, "ASM");
  request.folder = SaveFolderFor(state, files);
  request.owner = MessageOwner::MainWindow;
  const std::string path = window.ChooseSaveFile(request);
  if (path.empty()) return;
  if (!MayReplace(window, files, path)) return;
  const ListingFileResult result = WriteAssemblerSourceFile(state, files, path);
  if (result.outcome != ListingFileOutcome::Written) {
    window.ShowMessage(ListingFileFailureBox(result));
    return;
  }
  TellSaved(window, path, kSourceSavedCaption);
}

}  // namespace quarnel

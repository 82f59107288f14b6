/*
 * Derives the starting folder of the save dialogs from the loaded file's path.
 */
#include "shell/save_folder.h"

#include "core/file_loading.h"

namespace quarnel {

std::string SaveFolderFor(const ViewState& state, const FilePort& files) {
  if (!state.File.Loaded) return {};
  return FolderFromPath(state.File.Path, files.PathSeparators());
}

}  // namespace quarnel

#include "shell/save_folder.h"

namespace quarnel {

std::string SaveFolderFor(const ViewState& state, const FilePort& files) {
  if (!state.File.Loaded) return {};
  const std::string& path = state.File.Path;
  const std::size_t last = path.find_last_of(files.PathSeparators());
  if (last == std::string::npos) return {};
  return path.substr(0, last + 1);
}

}  // namespace quarnel

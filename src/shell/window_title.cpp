/*
 * Puts a loaded file's display name before the caption; without a name the caption stands alone.
 */
#include "shell/window_title.h"

#include "shell/version.h"

namespace quarnel {

std::string WindowTitle(const LoadedFile& file) {
  if (!file.Loaded || file.DisplayName.empty()) return kWindowCaption;
  return file.DisplayName + " - " + kWindowCaption;
}

}  // namespace quarnel

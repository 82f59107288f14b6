// Where the save dialogs start: in the folder of the file on show, so that a
// listing lands beside the file it was made from unless the user goes elsewhere.
#pragma once

#include <string>

#include "core/file_port.h"
#include "core/view_state.h"

namespace quarnel {

// The folder of the shown file's path, its last separator included ("D:\AC1\");
// empty without a file or for a bare name.
std::string SaveFolderFor(const ViewState& state, const FilePort& files);

}  // namespace quarnel

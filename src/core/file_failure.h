// Why a file could not be opened or created. The message boxes keep their
// texts; the front ends that can say more add the reason as a second line.
#pragma once

#include <string_view>

namespace quarnel {

enum class FileFailure {
  None,
  NotFound,        // no file of that name
  FolderNotFound,  // the folder a new file would go into is not there
  NoPermission,
  Folder,         // the name is a folder's
  NotRegular,     // a device, a pipe, a socket
  HeldElsewhere,  // another window or program holds it
  ShownFile,      // the file on show, by any of its names
  ReadError,
  WriteProtected,  // the user may not write the file
  LinkLoop,        // symbolic links that lead round in a circle
  NameTooLong,     // a path or a name longer than the system takes
  TooLarge,        // more bytes than the reader takes
  NoAnswer,        // the place that keeps the file did not hand it over in time (the web page's site)
  Other,
};

// The German second line for a failure, Windows-1252; empty for None and Other.
std::string_view FailureReason(FileFailure failure);

}  // namespace quarnel

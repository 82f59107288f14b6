// The failures of the POSIX file port, from errno and from a file's type.
#pragma once

#include <sys/stat.h>

#include "core/file_failure.h"

namespace quarnel::posix {

FileFailure FailureOfErrno(int error);

// None for a regular file; Folder or NotRegular for anything else.
FileFailure FailureOfMode(mode_t mode);

// For a file that is there but may not be written: EACCES, EPERM (an
// immutable file), EROFS, ETXTBSY (a running program) say WriteProtected.
FileFailure WriteFailureOfErrno(int error);

}  // namespace quarnel::posix

/*
 * Maps errno values and file modes to a FileFailure; the mapping for writes settles four values
 * itself and leaves the rest to the general one.
 */
#include "platform/posix/posix_errors.h"

#include <cerrno>

namespace quarnel::posix {

FileFailure FailureOfErrno(int error) {
  switch (error) {
    case ENOENT: return FileFailure::NotFound;
    case ENOTDIR: return FileFailure::NotFound;
    case EACCES: return FileFailure::NoPermission;
    case EPERM: return FileFailure::NoPermission;
    case EROFS: return FileFailure::NoPermission;
    case EISDIR: return FileFailure::Folder;
    case ENXIO: return FileFailure::NotRegular;
    // flock with LOCK_NB fails with this when the lock is held through another open of the file.
    case EWOULDBLOCK: return FileFailure::HeldElsewhere;
    case EIO: return FileFailure::ReadError;
    case ELOOP: return FileFailure::LinkLoop;
    case ENAMETOOLONG: return FileFailure::NameTooLong;
    default: return FileFailure::Other;
  }
}

FileFailure FailureOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return FileFailure::Folder;
  return S_ISREG(mode) ? FileFailure::None : FileFailure::NotRegular;
}

FileFailure WriteFailureOfErrno(int error) {
  switch (error) {
    // The general mapping would call the first three NoPermission and ETXTBSY Other.
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FileFailure::WriteProtected;
    default: return FailureOfErrno(error);
  }
}

}  // namespace quarnel::posix

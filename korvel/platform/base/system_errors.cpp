/*
 * Sorts errno values into groups that share one runtime error; raise does not return, so no case
 * falls into the next.
 */
#include "korvel/platform/base/system_errors.h"

#include <cerrno>

#include "korvel/platform/base/error.h"

namespace korvel {

void raiseForSystemError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      raise(ErrorNumber::PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EBADF:  // a write on a channel opened for reading alone
      raise(ErrorNumber::PermissionDenied);
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EBUSY:
    case ETXTBSY:
      raise(ErrorNumber::PathFileAccessError);
    case ENOSPC:
    case EDQUOT:
      raise(ErrorNumber::DiskFull);
    case EMFILE:
    case ENFILE:
      raise(ErrorNumber::TooManyFiles);
    // Any code not listed, 0 included, ends here, so the function never returns.
    default:
      raise(ErrorNumber::DeviceIOError);
  }
}

}  // namespace korvel

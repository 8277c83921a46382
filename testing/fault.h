// One fault for any seam a test wraps: which call fails, whether every call
// after it fails too, and with which error number.
#pragma once

#include "korvel/platform/base/error.h"

namespace korvel::testing {

struct Fault {
  // Calls still let through before one fails; negative: none fails.
  int countdown = -1;
  // Whether the calls after the first failing one fail too.
  bool persists = false;
  Long error = ErrorNumber::DiskFull;
  // Calls counted so far, failing or not.
  int calls = 0;

  // Counts a call; true when it is to fail.
  bool strikes() {
    ++calls;
    if (countdown < 0) return false;
    if (countdown > 0) {
      --countdown;
      return false;
    }
    if (!persists) countdown = -1;
    return true;
  }
};

}  // namespace korvel::testing

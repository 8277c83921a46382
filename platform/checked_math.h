// 32-bit arithmetic that overflows the way the runtime does: with error 6.
#pragma once

#include <limits>

#include "platform/error.h"

namespace korvel {

inline Long addChecked(Long a, Long b) {
  Long sum;
  if (__builtin_add_overflow(a, b, &sum)) raise(ErrorNumber::Overflow);
  return sum;
}

inline Long subtractChecked(Long a, Long b) {
  Long difference;
  if (__builtin_sub_overflow(a, b, &difference)) raise(ErrorNumber::Overflow);
  return difference;
}

}  // namespace korvel

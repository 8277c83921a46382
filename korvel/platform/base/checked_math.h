// 32-bit arithmetic that overflows the way the runtime does: with error 6.
#pragma once

#include <limits>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"

namespace korvel {

// a + b; raises 6 when it leaves Long.
inline Long addChecked(Long a, Long b) {
  Long sum;
  if (__builtin_add_overflow(a, b, &sum)) raise(ErrorNumber::Overflow);
  return sum;
}

// a - b; raises 6 when it leaves Long.
inline Long subtractChecked(Long a, Long b) {
  Long difference;
  if (__builtin_sub_overflow(a, b, &difference)) raise(ErrorNumber::Overflow);
  return difference;
}

// A 64-bit sum of 32-bit numbers read as a 32-bit one; outside Long it raises 6.
inline Long narrowChecked(LongLong value) {
  if (value < std::numeric_limits<Long>::min() || value > std::numeric_limits<Long>::max())
    raise(ErrorNumber::Overflow);
  return Long(value);
}

// A number made whole the runtime's way, halves to even; outside T it raises 6.
template <class T>
T roundChecked(Double value) {
  static_assert(sizeof(T) <= sizeof(Long), "every limit of T must be exact in a Double");
  Double rounded = roundHalfEven(value);
  if (!(rounded >= Double(std::numeric_limits<T>::min()) && rounded <= Double(std::numeric_limits<T>::max())))
    raise(ErrorNumber::Overflow);
  return static_cast<T>(rounded);
}

}  // namespace korvel

// The checks every error test shares: a statement raises the numbered error,
// or the number a step raised.
#pragma once

#include <gtest/gtest.h>

#include "korvel/platform/base/error.h"

// Runs a statement and expects it to raise the numbered error.
#define EXPECT_KORVEL_ERROR(statement, expectedNumber)                               \
  do {                                                                               \
    try {                                                                            \
      statement;                                                                     \
      ADD_FAILURE() << "expected error " << (expectedNumber) << " from " #statement; \
    } catch (const ::korvel::Error& e) {                                             \
      EXPECT_EQ(e.number(), (expectedNumber)) << e.description();                   \
    }                                                                                \
  } while (0)

namespace korvel::testing {

// The number of the error the step raised, 0 when it raised none.
template <class F>
Long errorOf(F&& step) {
  try {
    step();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace korvel::testing

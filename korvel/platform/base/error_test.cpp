/*
 * Checks what rethrowAllocationFailureAsError lets out of a catch-all handler. Each case throws
 * one exception, and rethrownFrom turns whatever comes out into text that is compared with the
 * expected line.
 */
#include "korvel/platform/base/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace korvel {
namespace {

// What leaves a member's handler when the member's step threw `failure`.
std::string rethrownFrom(const std::function<void()>& failure) {
  // The inner try plays the member and the outer one its caller. Error must be caught before
  // std::exception, its base, or its number would be lost.
  try {
    try {
      failure();
    } catch (...) {
      rethrowAllocationFailureAsError();
    }
  } catch (const Error& e) {
    return "error " + std::to_string(e.number()) + ": " + e.description();
  } catch (const std::exception& e) {
    return std::string("as it was: ") + e.what();
  }
  // Reached only when failure() threw nothing.
  return "nothing";
}

TEST(Errors, AllocationFailuresLeaveAMemberAsOutOfMemory) {
  struct Case {
    const char* what;
    std::function<void()> failure;
    std::string leaves;
  };
  const Case cases[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, "error 7: Out of memory"},
      {"array length", [] { throw std::bad_array_new_length(); }, "error 7: Out of memory"},
      {"size past a container's", [] { throw std::length_error("vector::reserve"); }, "error 7: Out of memory"},
      {"the platform's own", [] { raise(ErrorNumber::TypeMismatch); }, "error 13: Type mismatch"},
      {"any other", [] { throw std::out_of_range("index"); }, "as it was: index"},
  };
  for (const Case& c : cases) EXPECT_EQ(rethrownFrom(c.failure), c.leaves) << c.what;
}

}  // namespace
}  // namespace korvel

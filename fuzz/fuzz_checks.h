// What every target counts as a finding: a broken invariant, or anything but
// a korvel::Error (with its number and description) leaving a call. A
// finding ends the run the way a crash does, so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "korvel/platform/base/error.h"

namespace korvel::fuzz {

[[noreturn]] inline void finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

inline void expect(bool holds, const std::string& what) {
  if (!holds) finding(what);
}

// Runs a step the platform lets raise: true when it returns, false when it
// raised a korvel::Error, which must carry a number and say what failed.
// Any other exception goes on to the fuzzer as a finding.
template <class Step>
bool completes(Step&& step, Long* raised = nullptr) {
  try {
    step();
    return true;
  } catch (const Error& e) {
    expect(e.number() > 0 && !e.description().empty(), "an error without a number or a description");
    if (raised) *raised = e.number();
    return false;
  }
}

// A step that must not fail at all.
template <class Step>
void mustComplete(Step&& step, const std::string& what) {
  try {
    step();
  } catch (const Error& e) {
    finding(what + ": raised error " + std::to_string(e.number()) + ": " + e.description());
  }
}

}  // namespace korvel::fuzz

// Input entry for tests that drive a grid view without a form: the input runs
// straight into the grid, and an error no handler trapped fails the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "korvel/platform/base/error.h"
#include "korvel/platform/qt/input_entry.h"

namespace korvel::testing {

class DirectEntry final : public qt::InputEntry {
 public:
  void run(const std::function<void()>& input) override {
    try {
      input();
    } catch (const Error& e) {
      ADD_FAILURE() << "untrapped error " << e.number() << ": " << e.description();
    }
  }
};

}  // namespace korvel::testing

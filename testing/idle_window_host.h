// A window host that ignores every request: for tests of rules that only
// read windows' settings.
#pragma once

#include "korvel/platform/controls/window.h"

namespace korvel::testing {

class IdleWindowHost : public WindowHost {
 public:
  void requestFocus(Window&) override {}
  void reorder(Window&, Integer) override {}
};

}  // namespace korvel::testing

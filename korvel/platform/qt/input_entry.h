// Where a person's input and posted work enter the models from Qt's event
// loop. An error no handler trapped cannot pass through Qt's event handling:
// inside a message pump it is kept and raised again as the pump returns, as a
// headless pump raises it; outside one it is shown in a message box, as the
// runtime shows an error nothing trapped.
#pragma once

#include <functional>

namespace korvel::qt {

// The one way input and posted work enter the models.
class InputEntry {
 public:
  virtual ~InputEntry() = default;
  // Runs input; an error it raises is kept for the pump or shown, as above.
  virtual void run(const std::function<void()>& input) = 0;
};

}  // namespace korvel::qt

// Errors that escape a handler run from a Qt event: no host call waits for
// them, so they end the event the way the runtime ends an untrapped error in
// an event procedure, with a message box giving the number and description.
#pragma once

#include <exception>

class QWidget;

namespace korvel::qt {

// Shows the error over `where` and writes it to the standard error stream;
// on the offscreen platform, where nobody could answer a box, only writes it.
void showUntrappedError(QWidget* where, const std::exception& error) noexcept;

// Runs the input step of an event handler; an error it raises is shown there.
template <class Step>
void runFromEvent(QWidget* where, Step&& step) noexcept {
  try {
    step();
  } catch (const std::exception& error) {
    showUntrappedError(where, error);
  }
}

}  // namespace korvel::qt

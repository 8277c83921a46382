// The headless backend: a deterministic host form that places controls, owns
// the shared container services and records what a person would have seen
// (message boxes, popups, the clipboard, the focus). Tests and the command-line
// tool drive it through its Driver.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "korvel/platform/services/form_core.h"

namespace korvel::headless {

class Site;

using korvel::PopupRecord;

// Everything a form does alike lives in FormCore; this one runs its messages
// itself and shows nothing.
class Form : public FormCore {
 public:
  Form();

  // Runs every pending message (queued keystrokes, posted work) in order, and
  // those queued meanwhile, up to a bound that leaves endless re-queueing for
  // the next pump (10000 more; a pump nested 64 deep returns at once). A keystroke goes to the window focused when
  // it is delivered, and to none when no window has the focus.
  void pumpMessages();
  // Queues work to run at the next message pump, as a posted message would.
  void post(std::function<void()> message);
  std::size_t pendingMessages() const;

 private:
  friend class Site;
  friend class Driver;
  struct State;
  State& state() const;
};

// Drives a form the way a user would. Each action first lets the form run its
// pending messages and runs them again after, since a person acts only once
// the message loop is idle. Hidden or disabled grids take no mouse input.
class Driver {
 public:
  // A person at form, which outlives the driver.
  explicit Driver(Form& form) : form_(form) {}

  // Moves the pointer over the grid, at twips relative to its top-left corner.
  void moveMouse(FlexGrid& grid, Single x, Single y, Integer button = 0);
  // Presses and releases a button at a position (MouseMove, MouseDown, MouseUp,
  // Click); the grid takes the focus, as from a user's click.
  void clickAt(FlexGrid& grid, Single x, Single y, Integer button = MouseButton::Left);
  // Clicks the middle of a visible cell; raises 381 for a cell not on screen.
  void clickCell(FlexGrid& grid, Long row, Long col, Integer button = MouseButton::Left);
  void doubleClickCell(FlexGrid& grid, Long row, Long col);
  // The twip point in the middle of a visible cell.
  static std::pair<Single, Single> cellCenter(const FlexGrid& grid, Long row, Long col);

  // A key pressed in the focused window, or in the given one (which takes the focus).
  void pressKey(Integer keyCode, Integer shift = 0);
  void pressKey(Window& window, Integer keyCode, Integer shift = 0);
  // Characters typed into the focused window.
  void type(StringView text);

  // The user drags the grid's scroll bars.
  void scroll(FlexGrid& grid, Long topRow, Long leftCol);
  // The user drags a column's or row's edge.
  void resizeCol(FlexGrid& grid, Long col, Long width);
  void resizeRow(FlexGrid& grid, Long row, Long height);

  // The user resizes the control.
  void resize(UserControl& control, Single width, Single height) { form_.resize(control, width, height); }

  // The next popup: choose an item by name, or dismiss it.
  void chooseNextPopupItem(String itemName) { form_.answerNextPopup(std::move(itemName)); }
  void dismissNextPopup() { form_.answerNextPopup(String()); }

  // Lets the form run its pending messages, as an idle message loop would.
  void pumpMessages() { form_.pumpMessages(); }

 private:
  Form& form_;
};

// The FreeType text measurer the headless labels use (fontconfig finds the face).
std::unique_ptr<TextMeasurer> NewFreeTypeMeasurer();

}  // namespace korvel::headless

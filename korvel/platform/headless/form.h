// The headless backend: a deterministic host form that places controls, owns
// the shared container services and records what a person would have seen
// (message boxes, popups, the clipboard, the focus). Tests and the command-line
// tool drive it through its Driver.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "korvel/platform/services/container.h"
#include "korvel/platform/services/control_site_wrapper.h"
#include "korvel/platform/services/lifecycle.h"
#include "korvel/platform/services/popup_rule.h"

namespace korvel::headless {

class Site;

using korvel::PopupRecord;

class Form {
 public:
  Form();
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Creates a control of type C on a new site, in the order every container
  // follows (lifecycle.h): its constructor builds its children, the site takes
  // the extent, then Initialize runs, then Resize.
  template <class C, class... Args>
  C& add(Single width, Single height, Args&&... args) {
    return place<C>(Placing{}, width, height, std::forward<Args>(args)...);
  }

  // How a control is placed beyond its extent.
  struct Placing {
    // Makes the wrapper the control sees its site through (a test's
    // fault-injecting container, say); the site keeps it while the control lives.
    SiteWrapping wrap;
    // The settings of a control loaded from a saved form, read after Resize.
    PropertyBag* saved = nullptr;
  };
  // As add, placed as how says.
  template <class C, class... Args>
  C& place(const Placing& how, Single width, Single height, Args&&... args) {
    return placeControl<C>(placementOf(newSite(how.wrap)), width, height, how.saved, std::forward<Args>(args)...);
  }

  // A new site for a control whose class is chosen at run time (the
  // component's class registry places it there, in the order above).
  ControlPlacement& newPlacement(const SiteWrapping& wrap = {}) { return placementOf(newSite(wrap)); }

  // The site a control was placed on, as the control sees it.
  ControlSite& siteFor(const UserControl& control);

  // Sets a control's extent and sends Resize.
  void resize(UserControl& control, Single width, Single height);

  // Shared services.
  Clipboard& clipboard();
  FileChannels& files();
  // Puts other file channels (a test's fault-injecting wrapper, say) in place
  // of the form's own for every control on it.
  void useFiles(std::unique_ptr<FileChannels> files);
  TextMeasurer& measurer();

  // Runs every pending message (queued keystrokes, posted work) in order, and
  // those queued meanwhile, up to a bound that leaves endless re-queueing for
  // the next pump (10000 more; a pump nested 64 deep returns at once). A keystroke goes to the window focused when
  // it is delivered, and to none when no window has the focus.
  void pumpMessages();
  // Queues work to run at the next message pump, as a posted message would.
  void post(std::function<void()> message);
  std::size_t pendingMessages() const;

  // The window with the focus, or null. Hiding or disabling the focused
  // window, or a container of it, leaves no window focused.
  Window* focused() const;

  // Observations.
  const std::vector<String>& messageBoxes() const;
  const std::vector<PopupRecord>& popups() const;
  // PropertyChanged names a control reported, in order.
  const std::vector<String>& propertyChanges(const UserControl& control) const;
  // The windows of a control's site, back to front.
  std::vector<const Window*> stacking(const UserControl& control) const;

  // How the next popup ends: the item name to choose, or empty to dismiss.
  // The answer serves one popup; without one a popup is dismissed. A hidden,
  // disabled or separator item closes it unchosen; a name the menu lacks
  // raises 5 at that popup.
  void answerNextPopup(String itemName);

 private:
  friend class Site;
  friend class Driver;
  Site& newSite(const SiteWrapping& wrap);
  static ControlPlacement& placementOf(Site& site);

  struct State;
  std::unique_ptr<State> state_;
};

// Drives a form the way a user would. Each action first lets the form run its
// pending messages and runs them again after, since a person acts only once
// the message loop is idle. Hidden or disabled grids take no mouse input.
class Driver {
 public:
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

  void pumpMessages() { form_.pumpMessages(); }

 private:
  Form& form_;
};

// The FreeType text measurer the headless labels use (fontconfig finds the face).
std::unique_ptr<TextMeasurer> NewFreeTypeMeasurer();

}  // namespace korvel::headless

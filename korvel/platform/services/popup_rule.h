// The order of a popup menu, the same on every backend: the menu's own Click
// first, so its handler can still change the items; then the backend shows
// the items and the user chooses one or none; then the chosen item's Click.
#pragma once

#include <functional>
#include <vector>

#include "korvel/platform/controls/controls.h"

namespace korvel {

// Whether the user can choose the item: a hidden, disabled or separator item
// closes the menu as a dismissal does.
bool mayBeChosen(const Menu& item);

// One popup as a person saw it: the menu and the captions of its visible items.
struct PopupRecord {
  String menu;                   // the menu's name
  std::vector<String> captions;  // its visible items' captions, in order
};
// The record of a menu as it shows now.
PopupRecord recordOf(const Menu& shown);

// Runs a popup in that order. show is the backend's part: it shows the menu's
// items and returns the item chosen, or null when the menu was dismissed. An
// error from the menu's Click comes before anything is shown.
void runPopup(Menu& menu, const std::function<Menu*(Menu& menu)>& show);

}  // namespace korvel

// Who may take the focus: the one rule every backend applies before it moves
// the focus, and again after a change that may have made the focused window unfit.
#pragma once

#include <functional>

#include "korvel/platform/controls/window.h"

namespace korvel {

// The window's container, or null at the control's own surface (and for a
// container name the site does not know).
using ContainerOf = std::function<const Window*(const Window&)>;

// Whether the window may take the focus: it and every container up its parent
// chain are visible and enabled. A chain that comes back to a window already
// seen ends there, so a design whose parents form a loop still gets an answer.
bool mayTakeFocus(const Window& window, const ContainerOf& containerOf);

}  // namespace korvel

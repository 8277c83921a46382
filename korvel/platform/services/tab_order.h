// Where Tab and Shift+Tab move the focus: through the windows that take keys,
// in the order they were made, skipping those that may not take the focus
// now, and round from the last to the first. The rule every backend applies.
#pragma once

#include <functional>
#include <vector>

#include "korvel/platform/controls/window.h"

namespace korvel {

// Whether a Tab can stop at the window: text boxes, combo boxes and grids
// take keys; labels, pictures and frames do not.
bool isTabStop(const Window& window);

// The tab stop after `from` in `order` (before it when backwards) that `mayFocus`
// allows, or the first (last) such one when `from` is null or not in the order;
// null when none may take the focus.
Window* nextInTabOrder(const std::vector<Window*>& order, const Window* from, bool backwards,
                       const std::function<bool(const Window&)>& mayFocus);

}  // namespace korvel

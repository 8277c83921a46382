// The stacking order of a site's windows, the same on every backend: ZOrder 0
// brings a window to the front of its siblings, 1 sends it to the back.
#pragma once

#include <vector>

#include "korvel/platform/controls/window.h"

namespace korvel {

// Moves window within the order (back to front) as ZOrder position asks; a
// window not in the order stays out of it. Any other position raises
// InvalidCall (5) and leaves the order as it was.
void restack(std::vector<Window*>& backToFront, Window& window, Integer position);

}  // namespace korvel

/*
 * Walks the windows as a ring, one step at a time, until one passes both the kind test and the
 * caller's predicate.
 */
#include "korvel/platform/services/tab_order.h"

#include <algorithm>

#include "korvel/platform/controls/controls.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel {

bool isTabStop(const Window& window) {
  return dynamic_cast<const TextBox*>(&window) || dynamic_cast<const ComboBox*>(&window) ||
         dynamic_cast<const FlexGrid*>(&window);
}

Window* nextInTabOrder(const std::vector<Window*>& order, const Window* from, bool backwards,
                       const std::function<bool(const Window&)>& mayFocus) {
  const auto n = std::ptrdiff_t(order.size());
  auto at = std::find(order.begin(), order.end(), from);
  // Without `from`, the first step lands on 0 forwards or n - 1 backwards.
  std::ptrdiff_t start = at == order.end() ? (backwards ? 0 : n - 1) : at - order.begin();
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    // Adding n lifts a negative remainder: for n = 5, -1 becomes 4.
    Window* w = order[std::size_t(((start + (backwards ? -step : step)) % n + n) % n)];
    if (isTabStop(*w) && mayFocus(*w)) return w;
  }
  return nullptr;
}

}  // namespace korvel

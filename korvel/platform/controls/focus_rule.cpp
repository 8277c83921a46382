/*
 * Walks outwards from a window through its containers and answers false at the first one that is
 * hidden or disabled.
 */
#include "korvel/platform/controls/focus_rule.h"

#include <algorithm>
#include <vector>

namespace korvel {

bool mayTakeFocus(const Window& window, const ContainerOf& containerOf) {
  std::vector<const Window*> seen;
  for (const Window* w = &window; w && std::find(seen.begin(), seen.end(), w) == seen.end(); w = containerOf(*w)) {
    if (!w->get_Visible() || !w->get_Enabled()) return false;
    seen.push_back(w);
  }
  return true;
}

}  // namespace korvel

/*
 * Restacks by taking the window out and adding it again at one end: from {A, B, C}, position 0 on
 * A gives {B, C, A}, position 1 on C gives {C, A, B}.
 */
#include "korvel/platform/controls/stacking_rule.h"

#include <algorithm>

#include "korvel/platform/base/error.h"

namespace korvel {

void restack(std::vector<Window*>& backToFront, Window& window, Integer position) {
  if (position != 0 && position != 1) raise(ErrorNumber::InvalidCall);
  auto it = std::find(backToFront.begin(), backToFront.end(), &window);
  if (it == backToFront.end()) return;
  backToFront.erase(it);
  if (position == 0) backToFront.push_back(&window);
  else backToFront.insert(backToFront.begin(), &window);
}

}  // namespace korvel

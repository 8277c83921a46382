#include "korvel/platform/surface/grid_observers.h"

#include <algorithm>

namespace korvel {

void GridObservers::add(FlexGridObserver& observer) {
  if (std::find(list_.begin(), list_.end(), &observer) == list_.end()) list_.push_back(&observer);
}

void GridObservers::remove(FlexGridObserver& observer) {
  auto found = std::find(list_.begin(), list_.end(), &observer);
  if (found == list_.end()) return;
  // While telling, the slot stays so that the others keep their places.
  if (delivering_) {
    *found = nullptr;
    emptied_ = true;
  } else {
    list_.erase(found);
  }
}

// A change made while a notice goes out waits for it to reach everyone, so
// that no observer hears the second change before the first.
void GridObservers::deliver(const GridChange& change) {
  if (delivering_) {
    pending_.push_back(change);
    return;
  }
  delivering_ = true;
  tellEach(change);
  if (!pending_.empty()) {
    for (std::size_t next = 0; next < pending_.size(); ++next) tellEach(GridChange(pending_[next]));
    pending_.clear();
  }
  if (emptied_) {
    std::erase(list_, nullptr);
    emptied_ = false;
  }
  delivering_ = false;
}

void GridObservers::tellEach(const GridChange& change) {
  // Only those there when the notice went out; a slot may empty meanwhile.
  for (std::size_t i = 0, count = list_.size(); i < count; ++i)
    if (FlexGridObserver* observer = list_[i]) observer->changed(change);
}

}  // namespace korvel

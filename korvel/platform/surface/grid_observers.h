// The observers of one grid and the delivery of its change notices: every
// observer hears every notice, in the order the changes were made, even when
// an observer changes the grid or the list while it is being told.
#pragma once

#include <cstddef>
#include <vector>

#include "korvel/platform/surface/grid_view.h"

namespace korvel {

// The observer list of one grid.
class GridObservers {
 public:
  // Adding one already there, or removing one not there, does nothing. One
  // added while a notice goes out hears the next one; one removed hears no more.
  void add(FlexGridObserver& observer);
  void remove(FlexGridObserver& observer);

  // Kept small enough to inline: a grid nobody watches pays one test per change.
  void tell(const GridChange& change) {
    if (!list_.empty()) deliver(change);
  }

 private:
  void deliver(const GridChange& change);
  void tellEach(const GridChange& change);

  std::vector<FlexGridObserver*> list_;  // null where one was removed while telling
  std::vector<GridChange> pending_;      // made while a notice was going out
  bool delivering_ = false;
  bool emptied_ = false;  // a slot of list_ was emptied while telling
};

}  // namespace korvel

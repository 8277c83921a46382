/*
 * Makes a heap-allocated GridView for the grid, which its Qt parent deletes.
 */
#include "korvel/platform/qt/grid_widget.h"

#include "korvel/platform/qt/grid_view.h"

namespace korvel::qt {

QWidget* newGridWidget(FlexGrid& grid, QWidget& parent, InputEntry& entry) {
  return new GridView(grid, entry, &parent);
}

}  // namespace korvel::qt

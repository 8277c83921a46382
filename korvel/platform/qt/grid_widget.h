// The widget that shows a flex grid on a Qt site: the one place a site makes
// it, so what shows the grid is chosen here alone.
#pragma once

#include <QWidget>

#include "korvel/platform/qt/input_entry.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel::qt {

// A new widget showing grid, owned by parent; grid and entry outlive it. The
// input it feeds the grid goes in through entry.
QWidget* newGridWidget(FlexGrid& grid, QWidget& parent, InputEntry& entry);

}  // namespace korvel::qt

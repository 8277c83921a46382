// The exports' check that a block of cells lies in the grid, made before
// anything is written: a corner outside raises the grid's own error, as
// reading it would, and a corner inside is not read, so a grid in virtual
// mode reads no record block for the check.
#pragma once

#include "korvel/platform/surface/flex_grid.h"

namespace korvel {

// Raises the grid's error (381) when a corner (firstRow, firstCol or lastRow,
// lastCol) lies outside the grid.
inline void requireBlockInGrid(const FlexGrid& grid, Long firstRow, Long firstCol, Long lastRow, Long lastCol) {
  auto require = [&](Long row, Long col) {
    if (row < 0 || row >= grid.get_Rows() || col < 0 || col >= grid.get_Cols()) grid.cellText(row, col);
  };
  require(firstRow, firstCol);
  require(lastRow, lastCol);
}

}  // namespace korvel

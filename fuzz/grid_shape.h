// A grid of any shape the input asks for: its counts, fixed lines and a
// selection anywhere in it.
#pragma once

#include <utility>

#include "fuzz/fuzz_input.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel::fuzz {

// Returns the rows and columns given, at most maxRows by maxCols.
inline std::pair<Long, Long> shapeGrid(FuzzInput& in, FlexGrid& grid, Long maxRows, Long maxCols) {
  const Long rows = in.inRange(0, maxRows), cols = in.inRange(0, maxCols);
  grid.put_FixedRows(0);
  grid.put_FixedCols(0);
  grid.put_Rows(rows);
  grid.put_Cols(cols);
  if (rows > 0) grid.put_FixedRows(in.inRange(0, rows - 1));
  if (cols > 0) grid.put_FixedCols(in.inRange(0, cols - 1));
  if (rows > 0 && cols > 0) {
    grid.put_Row(in.inRange(0, rows - 1));
    grid.put_RowSel(in.inRange(0, rows - 1));
    grid.put_Col(in.inRange(0, cols - 1));
    grid.put_ColSel(in.inRange(0, cols - 1));
  }
  return {rows, cols};
}

}  // namespace korvel::fuzz

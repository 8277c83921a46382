// What a view of the grid surface reads and hears: spans of lines, blocks of
// cells, and the change notices that say what changed where.
#pragma once

#include <cstdint>

#include "korvel/platform/base/types.h"

namespace korvel {

// Lines first..last of one axis, both included; empty when last < first.
struct LineSpan {
  // The first line and the last.
  Long first = 0, last = -1;
  bool empty() const { return last < first; }                          // no lines
  friend bool operator==(const LineSpan&, const LineSpan&) = default;  // the same lines
};

// A cell of the grid.
struct CellPosition {
  // Its row and column.
  Long row = 0, col = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;  // the same cell
};

// Rows row1..row2 by columns col1..col2, both corners included.
struct CellRange {
  // One corner, then the other.
  Long row1 = 0, col1 = 0, row2 = -1, col2 = -1;
  friend bool operator==(const CellRange&, const CellRange&) = default;  // the same corners
};

// One change of the grid, told once it is made. Ranges use the indexes the
// grid has after the change, except for lines that went.
struct GridChange {
  // What changed, and what the range then holds.
  enum class Kind : std::uint8_t {
    Cells,       // text, pictures or formats of the cells in range
    RowSizes,    // heights of rows row1..row2 (range across all columns); rows below move
    ColSizes,    // widths of columns col1..col2 (range across all rows); columns after move
    Scroll,      // TopRow and LeftCol: from (row1, col1) to (row2, col2)
    Selection,   // current cell or selection: range holds the old selection and the new
    Appearance,  // a setting every cell is drawn with (colours, fonts, grid lines, Redraw...); range is the grid
    Counts,      // Rows, Cols, FixedRows, FixedCols or a row removed: the lines in range came, went or
                 // moved; the current cell, selection and scroll position may have been kept in the grid
    Everything,  // Refresh or a data load: range is the grid
  };
  Kind kind = Kind::Everything;  // what changed
  CellRange range;               // where, as its kind says
  // One line resized: its size as drawn, before and after; -1 for several lines.
  Long oldSize = -1, newSize = -1;
  friend bool operator==(const GridChange&, const GridChange&) = default;
};

// Listens to a grid's change notices beside the control's own notification
// handler: a view that paints the grid, a checker in a test.
class FlexGridObserver {
 public:
  virtual ~FlexGridObserver() = default;
  // Told after the change is made, so it cannot fail the call that made it. It
  // may read the grid, change it again, and add or remove observers: the
  // notices of its own changes follow this one, in the same order to every observer.
  virtual void changed(const GridChange& change) noexcept = 0;
};

}  // namespace korvel

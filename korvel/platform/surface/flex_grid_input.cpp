// FlexGrid's user input: the pointer, clicks, keys, scroll bars and line
// resizing, in twips relative to the grid, and the hit tests they share.
//
// Choices within the grid's contract:
// - MouseRow and MouseCol name the nearest line when the pointer is past the
//   cells: the last line beyond the end, the first one before the start.
// - A left button down moves the current cell before MouseDown is raised: on a
//   scrollable cell to that cell; on a header cell over a scrollable column to
//   that column over the data rows; on a row header to that row over the
//   scrollable columns. The corner, the empty area and other buttons move nothing.
// - Key navigation stays in the scrollable area and skips hidden lines; it
//   scrolls the new cell into view first, so Scroll comes before LeaveCell and
//   EnterCell finds the new cell on screen.
#include "korvel/platform/surface/flex_grid.h"

#include <algorithm>

#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/flex_grid_state.h"

namespace korvel {

namespace {

Long nearestLine(Long hit, Single pos, Long count) {
  if (hit >= 0 || count == 0) return hit;
  return pos < 0 ? 0 : count - 1;
}

// The first line from `from` towards `step` within lo..hi that is not hidden, or -1.
template <class SizeOf>
Long shownLine(Long from, Long step, Long lo, Long hi, SizeOf sizeOf) {
  for (Long i = from; i >= lo && i <= hi; i += step)
    if (sizeOf(i) > 0) return i;
  return -1;
}

}  // namespace

void FlexGrid::Impl::trackMouse(Single x, Single y) {
  mouseRow = nearestLine(rowAxis().lineAt(y), y, rows());
  mouseCol = nearestLine(colAxis().lineAt(x), x, cols());
}

void FlexGrid::Impl::clickCell(Long r, Long c) {
  bool fixedRow = r < fixedRows, fixedCol = c < fixedCols;
  if (fixedRow && !fixedCol) {
    if (rows() > fixedRows) moveCurrent(fixedRows, c, rows() - 1, c);
  } else if (!fixedRow && fixedCol) {
    if (cols() > fixedCols) moveCurrent(r, fixedCols, r, cols() - 1);
  } else if (!fixedRow && !fixedCol) {
    moveCurrent(r, c, r, c);
  }
}

void FlexGrid::Impl::navigate(Integer keyCode, Integer shift) {
  Long lastRow = rows() - 1, lastCol = cols() - 1;
  if (lastRow < fixedRows || lastCol < fixedCols) return;
  auto height = [this](Long i) { return rowHeight(i); };
  auto width = [this](Long i) { return drawnColWidth(i); };
  auto rowAt = [&](Long from, Long step) { return shownLine(from, step, fixedRows, lastRow, height); };
  auto colAt = [&](Long from, Long step) { return shownLine(from, step, fixedCols, lastCol, width); };
  Long r = std::clamp(row, fixedRows, lastRow), c = std::clamp(col, fixedCols, lastCol);
  Long page = rowAxis().linesShown(LongLong(grid.clientHeight()));
  bool control = (shift & 2) != 0;
  Long nr = r, nc = c;
  switch (keyCode) {
    case KeyCode::Up: nr = rowAt(r - 1, -1); break;
    case KeyCode::Down: nr = rowAt(r + 1, 1); break;
    case KeyCode::Left: nc = colAt(c - 1, -1); break;
    case KeyCode::Right: nc = colAt(c + 1, 1); break;
    case KeyCode::PageUp: nr = rowAt(std::max(r - page, fixedRows), 1); break;
    case KeyCode::PageDown: nr = rowAt(std::min(r + page, lastRow), -1); break;
    case KeyCode::Home:
      nc = colAt(fixedCols, 1);
      if (control) nr = rowAt(fixedRows, 1);
      break;
    case KeyCode::End:
      nc = colAt(lastCol, -1);
      if (control) nr = rowAt(lastRow, -1);
      break;
    default: return;
  }
  // No line shown in that direction: stay.
  if (nr < 0) nr = r;
  if (nc < 0) nc = c;
  if (nr == row && nc == col) return;
  scrollTo(rowAxis().firstToShow(nr, LongLong(grid.clientHeight())),
           colAxis().firstToShow(nc, LongLong(grid.clientWidth())));
  moveCurrent(nr, nc, nr, nc);
}

Long FlexGrid::rowAt(Single y) const { return impl_->rowAxis().lineAt(y); }
Long FlexGrid::colAt(Single x) const { return impl_->colAxis().lineAt(x); }

void FlexGrid::inputMouseMove(Integer button, Integer shift, Single x, Single y) {
  impl_->trackMouse(x, y);
  impl_->tell([&](FlexGridEvents& e) { e.MouseMove(button, shift, x, y); });
}

void FlexGrid::inputMouseDown(Integer button, Integer shift, Single x, Single y) {
  impl_->trackMouse(x, y);
  if (button & MouseButton::Left) {
    Long r = rowAt(y), c = colAt(x);
    if (r >= 0 && c >= 0) impl_->clickCell(r, c);
  }
  impl_->tell([&](FlexGridEvents& e) { e.MouseDown(button, shift, x, y); });
}

void FlexGrid::inputMouseUp(Integer button, Integer shift, Single x, Single y) {
  impl_->trackMouse(x, y);
  impl_->tell([&](FlexGridEvents& e) { e.MouseUp(button, shift, x, y); });
  if (button & MouseButton::Left) impl_->tell([](FlexGridEvents& e) { e.Click(); });
}

void FlexGrid::inputDblClick(Single x, Single y) {
  impl_->trackMouse(x, y);
  impl_->tell([](FlexGridEvents& e) { e.DblClick(); });
}

void FlexGrid::inputKeyDown(Integer keyCode, Integer shift) {
  impl_->tell([&](FlexGridEvents& e) { e.KeyDown(keyCode, shift); });
  if (keyCode != 0) impl_->navigate(keyCode, shift);
}

void FlexGrid::inputScroll(Long topRow, Long leftCol) { impl_->scrollTo(topRow, leftCol); }

// AllowUserResizing: 1 columns, 2 rows, 3 both.
void FlexGrid::inputResizeCol(Long col, Long width) {
  if (impl_->allowUserResizing & 1) put_ColWidth(col, width);
}

void FlexGrid::inputResizeRow(Long row, Long height) {
  if (impl_->allowUserResizing & 2) put_RowHeight(row, height);
}

}  // namespace korvel

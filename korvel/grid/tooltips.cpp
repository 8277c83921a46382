// Cell tooltips and MouseOver: the cell under the pointer, found by adding up
// line sizes from the fixed area and the first visible lines.
#include "korvel/grid/VerazerOvoz.h"

namespace korvel {

namespace {
// A never-sized column counts this wide in the scan.
constexpr Long kDefaultScanWidth = 1000;
}  // namespace

void VerazerOvoz::put_ShowGridToolTip(Boolean v) {
  ShowGridToolTip = v;
  if (!v) MSHFlexGrid1.put_ToolTipText(u"");
}

void VerazerOvoz::gridMouseMove(Single x, Single y) {
  const FlexGrid& grid = MSHFlexGrid1;
  auto width = [&](Long col) {
    Long w = grid.get_ColWidth(col);
    return w == -1 ? kDefaultScanWidth : w;
  };
  // Sums are kept in 64 bits so that no set of line sizes can overflow them.
  LongLong fixedWidth = 0, fixedHeight = 0;
  for (Long i = 0; i < grid.get_FixedCols(); ++i) fixedWidth += width(i);
  for (Long i = 0; i < grid.get_FixedRows(); ++i) fixedHeight += grid.get_RowHeight(i);
  if (Double(x) < Double(fixedWidth) || Double(y) < Double(fixedHeight)) {
    MSHFlexGrid1.put_ToolTipText(u"");
    return;
  }

  // Past the last line the default 0 stays: the header row or column.
  Long row = 0, col = 0;
  LongLong running = 0;
  for (Long i = grid.get_TopRow(), rows = grid.get_Rows(); i < rows; ++i) {
    running += grid.get_RowHeight(i);
    if (Double(y) < Double(fixedHeight + running)) {
      row = i;
      break;
    }
  }
  running = 0;
  for (Long i = grid.get_LeftCol(), cols = grid.get_Cols(); i < cols; ++i) {
    running += width(i);
    if (Double(x) < Double(fixedWidth + running)) {
      col = i;
      break;
    }
  }

  String text;
  try {
    text = grid.get_TextMatrix(row, col);
  } catch (const Error&) {
    return;  // a grid without rows or columns has no cell to show
  }
  if (ShowGridToolTip) MSHFlexGrid1.put_ToolTipText(text);
  if (events_) events_->MouseOver(row, col, text);
}

}  // namespace korvel

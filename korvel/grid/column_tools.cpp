// Column tools: fitting widths to the texts as the measuring label lays them
// out, and numbering the rows.
#include <algorithm>
#include <exception>
#include <vector>

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/library/row_numbers.h"
#include "korvel/platform/base/checked_math.h"

namespace korvel {

namespace {
constexpr Long kFitMargin = 100;
}  // namespace

Long VerazerOvoz::measure(Long row, Long col) {
  Single width = MSHFlexGrid1.cellText(row, col).read([&](auto text) { return Label1.widthFor(text); });
  return roundChecked<Long>(Double(width));
}

// Each text is measured as the label would take it for its caption; the label
// itself is laid out once, with the last text measured, which is where setting
// every text as its caption in turn would leave it.
void VerazerOvoz::AutoFit(Long TypeOfFit) {
  FlexGrid& grid = MSHFlexGrid1;
  const Long rows = grid.get_Rows();
  const Long cols = grid.get_Cols();
  Long firstCol = 0, firstRow = 0, lastRow = rows;
  Long measuredRow = -1, measuredCol = -1;
  auto measured = [&](Long row, Long col) {
    Long width = measure(row, col);
    measuredRow = row;
    measuredCol = col;
    return width;
  };
  auto settleLabel = [&] {
    if (measuredRow >= 0) Label1.put_Caption(grid.get_TextMatrix(measuredRow, measuredCol));
  };
  try {
    switch (TypeOfFit) {
      case 1:  // FitToHeader
        for (Long i = 0; i < cols; ++i) grid.put_ColWidth(i, addChecked(measured(0, i), kFitMargin));
        settleLabel();
        return;
      case 2:  // FitToContent: the header row and column 0 are left out
        firstCol = 1;
        firstRow = 1;
        break;
      case 3:  // FitBoth
        break;
      default:
        return;
    }
    site().put_MousePointer(MousePointerValue::Hourglass);
    fitRowByRow(firstRow, lastRow, firstCol, cols, measuredRow, measuredCol);
  } catch (...) {
    settleLabel();
    throw;
  }
  settleLabel();
  site().put_MousePointer(MousePointerValue::Arrow);
}

// The cells are measured row after row, as they lie in memory and as a grid in
// virtual mode reads its records, and the outcome is the one of measuring
// column after column: a cell that fails ends the fit where that order meets
// it first, the columns before it and its own rows above it fitted, and the
// last cell measured is the one that order measured last.
void VerazerOvoz::fitRowByRow(Long firstRow, Long lastRow, Long firstCol, Long cols, Long& lastMeasuredRow,
                              Long& lastMeasuredCol) {
  std::vector<Long> widest(std::size_t(std::max(cols, Long(0))), 0);
  Long failCol = cols, failRow = lastRow;
  bool failingCellMeasured = false;
  std::exception_ptr failure;
  for (Long j = firstRow; j < lastRow; ++j)
    for (Long i = firstCol; i < failCol; ++i) {
      bool cellMeasured = false;
      try {
        Long w = measure(j, i);
        cellMeasured = true;
        if (w > widest[std::size_t(i)]) {
          (void)addChecked(w, kFitMargin);
          widest[std::size_t(i)] = w;
        }
      } catch (...) {
        failure = std::current_exception();
        failCol = i;
        failRow = j;
        failingCellMeasured = cellMeasured;
      }
    }
  for (Long i = firstCol; i < std::min(failCol + 1, cols); ++i)
    if (widest[std::size_t(i)] > 0) MSHFlexGrid1.put_ColWidth(i, widest[std::size_t(i)] + kFitMargin);
  auto lastMeasured = [&](Long row, Long col) {
    lastMeasuredRow = row;
    lastMeasuredCol = col;
  };
  if (!failure) {
    if (lastRow > firstRow && cols > firstCol) lastMeasured(lastRow - 1, cols - 1);
    return;
  }
  if (failingCellMeasured) lastMeasured(failRow, failCol);
  else if (failRow > firstRow) lastMeasured(failRow - 1, failCol);
  else if (failCol > firstCol) lastMeasured(lastRow - 1, failCol - 1);
  std::rethrow_exception(failure);
}

void VerazerOvoz::RenumberGrid(const Long& col) {
  FlexGrid& grid = MSHFlexGrid1;
  const Long rows = grid.get_Rows();
  grid.put_TextMatrix(0, col, library::RowNumberHeader);
  for (Long i = 1; i < rows; ++i) grid.put_TextMatrix(i, col, library::rowNumberText(i));
}

}  // namespace korvel

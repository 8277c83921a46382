// Column tools: fitting widths to the texts as the measuring label lays them
// out, and numbering the rows.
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
    for (Long i = firstCol; i < cols; ++i) {
      Long widest = 0;
      for (Long j = firstRow; j < lastRow; ++j) {
        Long w = measured(j, i);
        if (w > widest) {
          widest = w;
          grid.put_ColWidth(i, addChecked(widest, kFitMargin));
        }
      }
    }
  } catch (...) {
    settleLabel();
    throw;
  }
  settleLabel();
  site().put_MousePointer(MousePointerValue::Arrow);
}

void VerazerOvoz::RenumberGrid(const Long& col) {
  FlexGrid& grid = MSHFlexGrid1;
  const Long rows = grid.get_Rows();
  grid.put_TextMatrix(0, col, library::RowNumberHeader);
  for (Long i = 1; i < rows; ++i) grid.put_TextMatrix(i, col, library::rowNumberText(i));
}

}  // namespace korvel

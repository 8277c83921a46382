// Column tools: fitting widths to the texts as the measuring label lays them
// out, and numbering the rows.
#include "grid/VerazerOvoz.h"
#include "platform/checked_math.h"
#include "platform/text.h"

namespace korvel {

namespace {
constexpr Long kFitMargin = 100;
}  // namespace

Long VerazerOvoz::measure(Long row, Long col) {
  // Straight into the label's caption: a fit reads a whole grid.
  Label1.fillCaption([&](String& caption) { MSHFlexGrid1.copyTextMatrix(row, col, caption); });
  return Long(roundHalfEven(Double(Label1.get_Width())));
}

void VerazerOvoz::AutoFit(Long TypeOfFit) {
  FlexGrid& grid = MSHFlexGrid1;
  const Long rows = grid.get_Rows();
  const Long cols = grid.get_Cols();
  Long firstCol = 0, firstRow = 0, lastRow = rows;
  switch (TypeOfFit) {
    case 1:  // FitToHeader
      for (Long i = 0; i < cols; ++i) grid.put_ColWidth(i, addChecked(measure(0, i), kFitMargin));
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
      Long w = measure(j, i);
      if (w > widest) {
        widest = w;
        grid.put_ColWidth(i, addChecked(widest, kFitMargin));
      }
    }
  }
  site().put_MousePointer(MousePointerValue::Arrow);
}

void VerazerOvoz::RenumberGrid(Long& col) {
  FlexGrid& grid = MSHFlexGrid1;
  const Long rows = grid.get_Rows();
  grid.put_TextMatrix(0, col, u"No.");
  for (Long i = 1; i < rows; ++i) grid.put_TextMatrix(i, col, u" " + integerText(i));
}

}  // namespace korvel

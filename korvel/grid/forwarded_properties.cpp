// The properties that pass straight through to the grid: no copy, no check,
// no change notification.
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/library/forwarding.h"
#include "korvel/platform/base/checked_math.h"

namespace korvel {

KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, BackColor, MSHFlexGrid1, BackColor)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, BackColorBkg, MSHFlexGrid1, BackColorBkg)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, BackColorFixed, MSHFlexGrid1, BackColorFixed)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, BackColorSel, MSHFlexGrid1, BackColorSel)
KORVEL_FORWARD(VerazerOvoz, Long, FixedCols, MSHFlexGrid1, FixedCols)
KORVEL_FORWARD(VerazerOvoz, Long, FixedRows, MSHFlexGrid1, FixedRows)
KORVEL_FORWARD(VerazerOvoz, Long, FocusRect, MSHFlexGrid1, FocusRect)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, ForeColor, MSHFlexGrid1, ForeColor)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, ForeColorFixed, MSHFlexGrid1, ForeColorFixed)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, ForeColorSel, MSHFlexGrid1, ForeColorSel)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, GridColor, MSHFlexGrid1, GridColor)
KORVEL_FORWARD(VerazerOvoz, OLE_COLOR, GridColorFixed, MSHFlexGrid1, GridColorFixed)
KORVEL_FORWARD(VerazerOvoz, Long, GridLines, MSHFlexGrid1, GridLines)
KORVEL_FORWARD(VerazerOvoz, Long, GridLinesFixed, MSHFlexGrid1, GridLinesFixed)
KORVEL_FORWARD(VerazerOvoz, Long, MousePointer, MSHFlexGrid1, MousePointer)
KORVEL_FORWARD(VerazerOvoz, Boolean, Redraw, MSHFlexGrid1, Redraw)
KORVEL_FORWARD(VerazerOvoz, Long, Rows, MSHFlexGrid1, Rows)
KORVEL_FORWARD(VerazerOvoz, Long, Cols, MSHFlexGrid1, Cols)
KORVEL_FORWARD(VerazerOvoz, Long, TextStyle, MSHFlexGrid1, TextStyle)
KORVEL_FORWARD(VerazerOvoz, Long, TextStyleFixed, MSHFlexGrid1, TextStyleFixed)

FontRef VerazerOvoz::get_Font() const { return MSHFlexGrid1.get_Font(); }
void VerazerOvoz::putref_Font(FontRef v) { MSHFlexGrid1.putref_Font(std::move(v)); }
FontRef VerazerOvoz::get_FontFixed() const { return MSHFlexGrid1.get_FontFixed(); }
void VerazerOvoz::putref_FontFixed(FontRef v) { MSHFlexGrid1.putref_FontFixed(std::move(v)); }

String VerazerOvoz::get_TextMatrix(const Long& row, const Long& col) const {
  return MSHFlexGrid1.get_TextMatrix(row, col);
}
void VerazerOvoz::put_TextMatrix(const Long& row, const Long& col, StringView v) {
  MSHFlexGrid1.put_TextMatrix(row, col, v);
}

String VerazerOvoz::get_Text() const { return MSHFlexGrid1.get_Text(); }
void VerazerOvoz::put_Text(StringView v) { MSHFlexGrid1.put_Text(v); }

KORVEL_FORWARD(VerazerOvoz, Long, row, MSHFlexGrid1, Row)
KORVEL_FORWARD(VerazerOvoz, Long, col, MSHFlexGrid1, Col)

Long VerazerOvoz::get_RowHeight(const Long& Index) const { return MSHFlexGrid1.get_RowHeight(Index); }
void VerazerOvoz::put_RowHeight(const Long& Index, Long v) { MSHFlexGrid1.put_RowHeight(Index, v); }

Single VerazerOvoz::get_RowHeightMin() const { return Single(MSHFlexGrid1.get_RowHeightMin()); }

void VerazerOvoz::put_RowHeightMin(Single v) {
  // Made whole before the grid is touched, so a refused value changes nothing.
  MSHFlexGrid1.put_RowHeightMin(roundChecked<Long>(Double(v)));
}

}  // namespace korvel

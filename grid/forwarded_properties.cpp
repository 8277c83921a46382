// The properties that pass straight through to the grid: no copy, no check,
// no change notification.
#include "grid/VerazerOvoz.h"
#include "platform/base/checked_math.h"

namespace korvel {

// Pastes Name into both method names and into the grid calls: KORVEL_FORWARD(Long, Rows) defines
// get_Rows and put_Rows, each calling the grid's accessor of the same name. It fits only where
// both sides share that name and one value type; the rest are written out below.
#define KORVEL_FORWARD(Type, Name)                                         \
  Type VerazerOvoz::get_##Name() const { return MSHFlexGrid1.get_##Name(); } \
  void VerazerOvoz::put_##Name(Type v) { MSHFlexGrid1.put_##Name(v); }

// Type and name must agree with the class's declarations, or the expanded definitions do not
// compile.
KORVEL_FORWARD(OLE_COLOR, BackColor)
KORVEL_FORWARD(OLE_COLOR, BackColorBkg)
KORVEL_FORWARD(OLE_COLOR, BackColorFixed)
KORVEL_FORWARD(OLE_COLOR, BackColorSel)
KORVEL_FORWARD(Long, FixedCols)
KORVEL_FORWARD(Long, FixedRows)
KORVEL_FORWARD(Long, FocusRect)
KORVEL_FORWARD(OLE_COLOR, ForeColor)
KORVEL_FORWARD(OLE_COLOR, ForeColorFixed)
KORVEL_FORWARD(OLE_COLOR, ForeColorSel)
KORVEL_FORWARD(OLE_COLOR, GridColor)
KORVEL_FORWARD(OLE_COLOR, GridColorFixed)
KORVEL_FORWARD(Long, GridLines)
KORVEL_FORWARD(Long, GridLinesFixed)
KORVEL_FORWARD(Long, MousePointer)
KORVEL_FORWARD(Boolean, Redraw)
KORVEL_FORWARD(Long, Rows)
KORVEL_FORWARD(Long, Cols)
KORVEL_FORWARD(Long, TextStyle)
KORVEL_FORWARD(Long, TextStyleFixed)

#undef KORVEL_FORWARD

FontRef VerazerOvoz::get_Font() const { return MSHFlexGrid1.get_Font(); }
// The reference arrives by value, so moving it on leaves the caller's own FontRef as it was.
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

// The control spells row and col in lower case and the grid capitalises them, so the macro, which
// uses one name for both, cannot define these.
Long VerazerOvoz::get_row() const { return MSHFlexGrid1.get_Row(); }
void VerazerOvoz::put_row(Long v) { MSHFlexGrid1.put_Row(v); }
Long VerazerOvoz::get_col() const { return MSHFlexGrid1.get_Col(); }
void VerazerOvoz::put_col(Long v) { MSHFlexGrid1.put_Col(v); }

Long VerazerOvoz::get_RowHeight(const Long& Index) const { return MSHFlexGrid1.get_RowHeight(Index); }
void VerazerOvoz::put_RowHeight(const Long& Index, Long v) { MSHFlexGrid1.put_RowHeight(Index, v); }

// Single on this side, while the setter hands the grid a Long, so both directions convert and the
// macro does not fit.
Single VerazerOvoz::get_RowHeightMin() const { return Single(MSHFlexGrid1.get_RowHeightMin()); }

void VerazerOvoz::put_RowHeightMin(Single v) {
  // Made whole before the grid is touched, so a refused value changes nothing.
  MSHFlexGrid1.put_RowHeightMin(roundChecked<Long>(Double(v)));
}

}  // namespace korvel

// The properties that pass straight through to the grid or to the container:
// no copy and no check, and a change notice only where the contract asks.
#include "korvel/library/forwarding.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel {

// The third argument is the control's spelling of the property, the last the grid's; col, row,
// Rowsel and Colsel differ from it in case. KORVEL_FORWARD_NOTED also tells the container of the
// change, so moving a property between the two groups changes what the container hears.
KORVEL_FORWARD(Tessel, Long, col, MSFlexGrid1, Col)
KORVEL_FORWARD(Tessel, Long, row, MSFlexGrid1, Row)
KORVEL_FORWARD(Tessel, Long, Rowsel, MSFlexGrid1, RowSel)
KORVEL_FORWARD(Tessel, Long, Colsel, MSFlexGrid1, ColSel)
KORVEL_FORWARD(Tessel, Long, GridLines, MSFlexGrid1, GridLines)
KORVEL_FORWARD(Tessel, Long, ScrollBars, MSFlexGrid1, ScrollBars)
KORVEL_FORWARD(Tessel, Boolean, WordWrap, MSFlexGrid1, WordWrap)
KORVEL_FORWARD(Tessel, Long, FixedCols, MSFlexGrid1, FixedCols)
KORVEL_FORWARD(Tessel, Long, FixedRows, MSFlexGrid1, FixedRows)
KORVEL_FORWARD_NOTED(Tessel, Boolean, Redraw, MSFlexGrid1, Redraw)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, BackColor, MSFlexGrid1, BackColor)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, BackColorBkg, MSFlexGrid1, BackColorBkg)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, BackColorFixed, MSFlexGrid1, BackColorFixed)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, BackColorSel, MSFlexGrid1, BackColorSel)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, ForeColor, MSFlexGrid1, ForeColor)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, ForeColorFixed, MSFlexGrid1, ForeColorFixed)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, ForeColorSel, MSFlexGrid1, ForeColorSel)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, GridColor, MSFlexGrid1, GridColor)
KORVEL_FORWARD_NOTED(Tessel, OLE_COLOR, GridColorFixed, MSFlexGrid1, GridColorFixed)

String Tessel::get_TextMatrix(Long row, Long col) const { return MSFlexGrid1.get_TextMatrix(row, col); }
void Tessel::put_TextMatrix(Long row, Long col, StringView v) { MSFlexGrid1.put_TextMatrix(row, col, v); }

String Tessel::get_Text() const { return MSFlexGrid1.get_Text(); }
// Text is the grid's current cell, the one at its Row and Col, so what this writes depends on
// where those stand.
void Tessel::put_Text(StringView v) { MSFlexGrid1.put_Text(v); }

// Only the getters are plain forwards; the setters do more than pass the value on.
Long Tessel::get_Cols() const { return MSFlexGrid1.get_Cols(); }
Long Tessel::get_Rows() const { return MSFlexGrid1.get_Rows(); }

void Tessel::put_COLWIDTH(Long col, Long v) { MSFlexGrid1.put_ColWidth(col, v); }

FontRef Tessel::get_Font() const { return MSFlexGrid1.get_Font(); }

void Tessel::putref_Font(FontRef v) {
  // The grid goes first: a font it refuses, such as null, raises here, and the container is not
  // told of a change that did not happen.
  MSFlexGrid1.putref_Font(std::move(v));
  site().PropertyChanged(u"Font");
}

Integer Tessel::get_MouseCol() const { return narrow(MSFlexGrid1.get_MouseCol()); }
// The -1 the grid reports before the pointer has moved over it fits 16 bits and passes unchanged.
Integer Tessel::get_MouseRow() const { return narrow(MSFlexGrid1.get_MouseRow()); }

String Tessel::get_Tag() const { return MSFlexGrid1.get_Tag(); }
void Tessel::put_Tag(String v) { MSFlexGrid1.put_Tag(std::move(v)); }

Long Tessel::get_MousePointer() const { return site().get_MousePointer(); }

void Tessel::put_MousePointer(Long v) {
  // narrow runs before the site is touched, so 70000 raises overflow with the old pointer still in
  // place and no notice sent.
  site().put_MousePointer(narrow(v));
  site().PropertyChanged(u"MousePointer");
}

PictureRef Tessel::get_MouseIcon() const { return site().get_MouseIcon(); }

void Tessel::putref_MouseIcon(PictureRef v) {
  site().putref_MouseIcon(std::move(v));
  site().PropertyChanged(u"MouseIcon");
}

}  // namespace korvel

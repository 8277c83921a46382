// The properties that pass straight through to the grid or to the container:
// no copy and no check, and a change notice only where the contract asks.
#include "recordgrid/Tessel.h"

namespace korvel {

// Makes a getter and a setter that go straight to the grid and keep nothing here. The two names
// are separate because their spelling can differ: KORVEL_FORWARD(Long, col, Col) makes get_col and
// put_col over the grid's get_Col and put_Col.
#define KORVEL_FORWARD(Type, Name, GridName)                                         \
  Type Tessel::get_##Name() const { return MSFlexGrid1.get_##GridName(); }          \
  void Tessel::put_##Name(Type v) { MSFlexGrid1.put_##GridName(v); }

// One name serves the property, the grid's member and the notice, so Redraw is announced as
// u"Redraw". The notice follows the grid's setter, so a value the grid refuses by throwing is not
// announced.
#define KORVEL_FORWARD_NOTED(Type, Name)                                             \
  Type Tessel::get_##Name() const { return MSFlexGrid1.get_##Name(); }              \
  void Tessel::put_##Name(Type v) {                                                  \
    MSFlexGrid1.put_##Name(v);                                                       \
    site().PropertyChanged(u## #Name);                                               \
  }

// Position, selection, line and scroll bar style, word wrap and fixed cells change without a
// notice; Redraw and the colours below send one.
KORVEL_FORWARD(Long, col, Col)
KORVEL_FORWARD(Long, row, Row)
KORVEL_FORWARD(Long, Rowsel, RowSel)
KORVEL_FORWARD(Long, Colsel, ColSel)
KORVEL_FORWARD(Long, GridLines, GridLines)
KORVEL_FORWARD(Long, ScrollBars, ScrollBars)
KORVEL_FORWARD(Boolean, WordWrap, WordWrap)
KORVEL_FORWARD(Long, FixedCols, FixedCols)
KORVEL_FORWARD(Long, FixedRows, FixedRows)
KORVEL_FORWARD_NOTED(Boolean, Redraw)
KORVEL_FORWARD_NOTED(OLE_COLOR, BackColor)
KORVEL_FORWARD_NOTED(OLE_COLOR, BackColorBkg)
KORVEL_FORWARD_NOTED(OLE_COLOR, BackColorFixed)
KORVEL_FORWARD_NOTED(OLE_COLOR, BackColorSel)
KORVEL_FORWARD_NOTED(OLE_COLOR, ForeColor)
KORVEL_FORWARD_NOTED(OLE_COLOR, ForeColorFixed)
KORVEL_FORWARD_NOTED(OLE_COLOR, ForeColorSel)
KORVEL_FORWARD_NOTED(OLE_COLOR, GridColor)
KORVEL_FORWARD_NOTED(OLE_COLOR, GridColorFixed)

#undef KORVEL_FORWARD
#undef KORVEL_FORWARD_NOTED

String Tessel::get_TextMatrix(Long row, Long col) const { return MSFlexGrid1.get_TextMatrix(row, col); }
// Written out because text comes in as a StringView and goes out as a String, where the macros use
// one type for both.
void Tessel::put_TextMatrix(Long row, Long col, StringView v) { MSFlexGrid1.put_TextMatrix(row, col, v); }

String Tessel::get_Text() const { return MSFlexGrid1.get_Text(); }
void Tessel::put_Text(StringView v) { MSFlexGrid1.put_Text(v); }

Long Tessel::get_Cols() const { return MSFlexGrid1.get_Cols(); }
Long Tessel::get_Rows() const { return MSFlexGrid1.get_Rows(); }

void Tessel::put_COLWIDTH(Long col, Long v) { MSFlexGrid1.put_ColWidth(col, v); }

FontRef Tessel::get_Font() const { return MSFlexGrid1.get_Font(); }

void Tessel::putref_Font(FontRef v) {
  // The reference is moved into the grid, so v must not be used after this line.
  MSFlexGrid1.putref_Font(std::move(v));
  site().PropertyChanged(u"Font");
}

// The grid's value passes through narrow because this property is an Integer.
Integer Tessel::get_MouseCol() const { return narrow(MSFlexGrid1.get_MouseCol()); }
Integer Tessel::get_MouseRow() const { return narrow(MSFlexGrid1.get_MouseRow()); }

String Tessel::get_Tag() const { return MSFlexGrid1.get_Tag(); }
void Tessel::put_Tag(String v) { MSFlexGrid1.put_Tag(std::move(v)); }

Long Tessel::get_MousePointer() const { return site().get_MousePointer(); }

void Tessel::put_MousePointer(Long v) {
  // The pointer belongs to the container's site and not to the grid, as does the icon below.
  site().put_MousePointer(narrow(v));
  site().PropertyChanged(u"MousePointer");
}

PictureRef Tessel::get_MouseIcon() const { return site().get_MouseIcon(); }

void Tessel::putref_MouseIcon(PictureRef v) {
  // A null icon is passed on and announced like any other.
  site().putref_MouseIcon(std::move(v));
  site().PropertyChanged(u"MouseIcon");
}

}  // namespace korvel

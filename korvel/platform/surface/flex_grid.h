// The grid surface: one flex grid model serving as both the hierarchical grid
// (MSHFlexGrid1) and the flex grid (MSFlexGrid1). It holds the cells, the
// current cell and selection, scrolling, geometry, sorting and data binding,
// takes user input in twips and raises its notifications to one listener. A
// view reads its geometry and hears its change notices (grid_view.h).
#pragma once

#include <memory>
#include <optional>

#include "korvel/platform/base/font.h"
#include "korvel/platform/base/picture.h"
#include "korvel/platform/controls/window.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/surface/cell_text.h"
#include "korvel/platform/surface/grid_view.h"

namespace korvel {

// Notifications of the grid, in the order the grid raises them. The defaults
// ignore them.
class FlexGridEvents {
 public:
  virtual ~FlexGridEvents() = default;
  virtual void LeaveCell() {}    // the old cell is still current
  virtual void RowColChange() {}  // the current cell changed
  virtual void EnterCell() {}    // the new cell is current
  virtual void SelChange() {}    // the selection changed
  virtual void Scroll() {}       // TopRow or LeftCol changed
  virtual void Click() {}        // a left button went up over the grid
  virtual void DblClick() {}     // a double click on the grid
  // A button went down, the pointer moved, a button went up: the buttons
  // (MouseButton), the shift keys, and the point in twips.
  virtual void MouseDown(Integer /*Button*/, Integer /*Shift*/, Single /*x*/, Single /*y*/) {}
  virtual void MouseMove(Integer /*Button*/, Integer /*Shift*/, Single /*x*/, Single /*y*/) {}
  virtual void MouseUp(Integer /*Button*/, Integer /*Shift*/, Single /*x*/, Single /*y*/) {}
  // A key went down; setting KeyCode to 0 keeps the grid from acting on it.
  virtual void KeyDown(Integer& /*KeyCode*/, Integer /*Shift*/) {}
};

// Sort settings of the grid's Sort member.
namespace SortSetting {
inline constexpr Long None = 0;  // no sort
// Numbers first, by value, then text without case (grid_sort.h).
inline constexpr Long GenericAscending = 1;
inline constexpr Long GenericDescending = 2;
// By value; text that is no number counts as 0.
inline constexpr Long NumericAscending = 3;
inline constexpr Long NumericDescending = 4;
// Text without case.
inline constexpr Long StringNoCaseAscending = 5;
inline constexpr Long StringNoCaseDescending = 6;
// Text by UTF-16 code unit.
inline constexpr Long StringAscending = 7;
inline constexpr Long StringDescending = 8;
}  // namespace SortSetting

// Mouse buttons as the notifications report them.
namespace MouseButton {
// Bits of the Button argument.
inline constexpr Integer Left = 1;
inline constexpr Integer Right = 2;
inline constexpr Integer Middle = 4;
}  // namespace MouseButton

// The grid control's model: a child window of a form, drawn by a view.
class FlexGrid : public Window {
 public:
  // A never-sized column reads -1 and is drawn this wide; rows start this tall.
  static constexpr Long DefaultColWidth = 1000;
  static constexpr Long DefaultRowHeight = 240;

  // A grid placed on the host as the design says.
  FlexGrid(WindowHost& host, const ChildDesign& design);
  ~FlexGrid() override;

  // The one listener of the notifications; null for none.
  void setEvents(FlexGridEvents* listener);

  // Counts. Setting a count adds or drops lines at the end. Rows/Cols below the
  // fixed count, or negative, raise InvalidPropertyValue (380); FixedRows and
  // FixedCols must stay below Rows and Cols (380 otherwise).
  Long get_Rows() const;
  void put_Rows(Long v);
  Long get_Cols() const;
  void put_Cols(Long v);
  Long get_FixedRows() const;
  void put_FixedRows(Long v);
  Long get_FixedCols() const;
  void put_FixedCols(Long v);

  // The current cell; setting it raises LeaveCell, RowColChange, EnterCell when
  // it changes, and collapses the selection onto it. Outside the grid:
  // GridInvalidRowValue (30009) / GridInvalidColValue (30010).
  Long get_Row() const;
  void put_Row(Long v);
  Long get_Col() const;
  void put_Col(Long v);
  Long get_RowSel() const;
  void put_RowSel(Long v);
  Long get_ColSel() const;
  void put_ColSel(Long v);

  // First visible scrollable row and column; setting them scrolls (raises Scroll
  // when they change). Clamped to the scrollable lines.
  Long get_TopRow() const;
  void put_TopRow(Long v);
  Long get_LeftCol() const;
  void put_LeftCol(Long v);
  // Line under the pointer at the last mouse event (-1 before any).
  Long get_MouseRow() const;
  Long get_MouseCol() const;

  // The current cell's text, as TextMatrix at Row and Col.
  String get_Text() const;
  void put_Text(StringView v);
  // Outside the grid: 381 (InvalidPropertyArrayIndex).
  String get_TextMatrix(Long row, Long col) const;
  void put_TextMatrix(Long row, Long col, StringView v);
  // TextMatrix's text as the grid keeps it, or appended in the system's ANSI
  // code page: readers of whole grids make no string per cell this way.
  const CellText& cellText(Long row, Long col) const;
  void appendAnsiText(Long row, Long col, std::string& out,
                      UnassignedBytes unassigned = UnassignedBytes::Kept) const;
  // Selected cells: tab between cells, carriage return between rows.
  String get_Clip() const;
  void put_Clip(StringView v);  // fills the selection from text in the same layout

  // -1 reads a never-sized column; 0 hides a line. Index outside: 381; a width
  // below -1: 380.
  Long get_ColWidth(Long col) const;
  void put_ColWidth(Long col, Long v);
  Long get_RowHeight(Long row) const;
  void put_RowHeight(Long row, Long v);
  Long get_RowHeightMin() const;
  void put_RowHeightMin(Long v);  // negative: 380

  // Rectangle of the current cell, relative to the grid (0 for a cell scrolled
  // out of view). A position past the 32-bit range raises Overflow (6).
  Long get_CellLeft() const;
  Long get_CellTop() const;
  Long get_CellWidth() const;
  Long get_CellHeight() const;
  // Per-cell formatting of the current cell (0 colour means "the grid's own").
  OLE_COLOR get_CellBackColor() const;
  void put_CellBackColor(OLE_COLOR v);
  OLE_COLOR get_CellForeColor() const;
  void put_CellForeColor(OLE_COLOR v);
  Integer get_CellAlignment() const;
  void put_CellAlignment(Integer v);  // 0..9; others 380
  PictureRef get_CellPicture() const;
  void putref_CellPicture(PictureRef v);
  Integer get_CellPictureAlignment() const;
  void put_CellPictureAlignment(Integer v);  // 0..8; others 380

  // Sorts the selected rows (all scrollable rows when Row equals RowSel) by the
  // selected columns, stably. Values outside 0..8 raise 380.
  void put_Sort(Long setting);

  // Appearance, passed through unchanged (values outside an enumeration: 380).
  OLE_COLOR get_BackColor() const;
  void put_BackColor(OLE_COLOR v);
  OLE_COLOR get_BackColorBkg() const;
  void put_BackColorBkg(OLE_COLOR v);
  OLE_COLOR get_BackColorFixed() const;
  void put_BackColorFixed(OLE_COLOR v);
  OLE_COLOR get_BackColorSel() const;
  void put_BackColorSel(OLE_COLOR v);
  OLE_COLOR get_ForeColor() const;
  void put_ForeColor(OLE_COLOR v);
  OLE_COLOR get_ForeColorFixed() const;
  void put_ForeColorFixed(OLE_COLOR v);
  OLE_COLOR get_ForeColorSel() const;
  void put_ForeColorSel(OLE_COLOR v);
  OLE_COLOR get_GridColor() const;
  void put_GridColor(OLE_COLOR v);
  OLE_COLOR get_GridColorFixed() const;
  void put_GridColorFixed(OLE_COLOR v);
  Long get_GridLines() const;       // 0..3
  void put_GridLines(Long v);
  Long get_GridLinesFixed() const;  // 0..3
  void put_GridLinesFixed(Long v);
  Long get_FocusRect() const;       // 0..2
  void put_FocusRect(Long v);
  Long get_HighLight() const;       // 0..2
  void put_HighLight(Long v);
  Long get_TextStyle() const;       // 0..4
  void put_TextStyle(Long v);
  Long get_TextStyleFixed() const;  // 0..4
  void put_TextStyleFixed(Long v);
  Long get_AllowUserResizing() const;  // 0..3
  void put_AllowUserResizing(Long v);
  Long get_BorderStyle() const;     // 0..1
  void put_BorderStyle(Long v);
  Long get_ScrollBars() const;      // 0..3
  void put_ScrollBars(Long v);
  Boolean get_WordWrap() const;
  void put_WordWrap(Boolean v);
  Boolean get_Redraw() const;
  void put_Redraw(Boolean v);
  Long get_MousePointer() const;    // 0..15 or 99
  void put_MousePointer(Long v);
  const String& get_ToolTipText() const;
  void put_ToolTipText(StringView v);

  // The font of the scrollable cells, and of the fixed ones; Nothing raises 91.
  FontRef get_Font() const;
  void putref_Font(FontRef v);
  FontRef get_FontFixed() const;
  void putref_FontFixed(FontRef v);

  // Data binding (member id 105): loads the recordset's field names into row 0
  // above the field columns (after the fixed columns, which stay empty) and its
  // records into the rows below; Nothing ends the binding and keeps the cells.
  void putref_DataSource(RecordsetRef recordset);
  RecordsetRef get_DataSource() const;

  // Virtual mode: the grid shows a query's records without copying them. The
  // header row takes the field names above the field columns, the fixed
  // columns stay empty as a copy's do or, numbered, the first takes the
  // record numbers (" 1", " 2", ...), and a window of records is
  // read as their cells are asked for (record_window.h). The records are read
  // only: writing their cells, changing the counts, Clear and RemoveItem raise
  // InvalidCall (5); Sort asks the database to order the records (by one
  // field, Generic or text; 5 for the other settings), and a record block
  // that cannot be read raises the database's error (3001) from the member
  // that read it. Nothing ends it and leaves the header rows; a recordset
  // bound through DataSource ends it too.
  void putref_RecordBlocks(RecordBlocksRef records, bool numbered = false);
  RecordBlocksRef get_RecordBlocks() const;
  bool isVirtual() const;

  void Clear();                  // text, pictures and cell formatting; keeps counts
  void RemoveItem(Long index);   // a fixed row or outside: 30015 / 381
  void Refresh();                // tells every observer the whole grid changed, and repaints

  // User input, in twips relative to the grid's top-left corner. Backends and
  // drivers call these; the grid updates itself and raises its notifications.
  void inputMouseMove(Integer button, Integer shift, Single x, Single y);
  // Button down: a scrollable cell becomes current; a header cell selects its
  // column over the data rows; then MouseDown.
  void inputMouseDown(Integer button, Integer shift, Single x, Single y);
  // Button up: MouseUp, then Click for a left button.
  void inputMouseUp(Integer button, Integer shift, Single x, Single y);
  void inputDblClick(Single x, Single y);
  // Arrows, Home/End, PageUp/PageDown move the current cell (after KeyDown).
  void inputKeyDown(Integer keyCode, Integer shift) override;
  // The user drags a scroll bar: scrolls and raises Scroll.
  void inputScroll(Long topRow, Long leftCol);
  // The user drags a line's edge, within AllowUserResizing.
  void inputResizeCol(Long col, Long width);
  void inputResizeRow(Long row, Long height);

  // Hit testing shared by input and views: the line at a twip position, -1 when
  // the position is past the last line.
  Long rowAt(Single y) const;
  Long colAt(Single x) const;

  // The view's geometry, in twips relative to the grid's top-left corner. The
  // client area is the grid's extent (Width by Height), or the part of it a
  // view shows its cells in (setClientArea); the fixed lines stay at its start
  // and the scrollable ones follow from TopRow and LeftCol on. What lies past
  // the 32-bit range is cut off there, far outside any window.
  //
  // A view whose scroll bars and border take some of the extent sets what is
  // left; 0 for either returns to the extent. Nothing is told: the view that
  // sets it repaints itself.
  void setClientArea(Single width, Single height);
  Single clientWidth() const;
  Single clientHeight() const;
  //
  // A cell's rectangle in twips, relative to the grid's top-left corner.
  struct CellBounds {
    // Its top-left corner and its extent.
    Long left = 0, top = 0, width = 0, height = 0;
  };
  // Any cell's rectangle; nothing for a cell in a scrollable line scrolled out
  // before TopRow or LeftCol. Outside the grid: 381.
  std::optional<CellBounds> cellBounds(Long row, Long col) const;
  // Whether some of the cell shows in the client area. Outside the grid: 381.
  bool cellOnScreen(Long row, Long col) const;
  // The cell under a point of the client area; nothing outside it or past the last lines.
  std::optional<CellPosition> cellAt(Single x, Single y) const;
  // The lines that show in the client area, fixed and scrollable.
  struct VisibleLines {
    // The fixed rows, the scrollable rows, the fixed columns and the scrollable ones.
    LineSpan fixedRows, rows, fixedCols, cols;
  };
  // The first and last lines that show some of themselves in the client area,
  // fixed and scrollable: a cell is on screen when both its lines lie in these
  // spans and neither is hidden.
  VisibleLines visibleLines() const;
  // The largest TopRow and LeftCol at which the last row and column still lie
  // whole in the client area (or start it, when longer than its room): where
  // a scroll bar ends. TopRow itself may be set further.
  CellPosition lastScrollPosition() const;
  // Twips from the start of one row or column to the start of another (or to
  // the end of the last, given the count): how far the scrollable lines move
  // when TopRow or LeftCol goes from one to the other. Outside: 381.
  LongLong rowDistance(Long from, Long to) const;
  LongLong colDistance(Long from, Long to) const;

  // Observers hear every change notice, beside the notifications of setEvents.
  // An observer is removed before it ends; adding one twice adds it once.
  void addObserver(FlexGridObserver& observer);
  void removeObserver(FlexGridObserver& observer);

  // Per-cell state for views.
  OLE_COLOR cellBackColor(Long row, Long col) const;
  OLE_COLOR cellForeColor(Long row, Long col) const;
  Integer cellAlignment(Long row, Long col) const;
  PictureRef cellPicture(Long row, Long col) const;
  Integer cellPictureAlignment(Long row, Long col) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace korvel

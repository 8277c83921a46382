// The state behind FlexGrid and the steps its members share; private to the
// grid's own source files (flex_grid*.cpp).
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/cell_store.h"
#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/grid_geometry.h"
#include "korvel/platform/surface/grid_observers.h"
#include "korvel/platform/surface/record_window.h"

namespace korvel {

// The rows of a grid in virtual mode below its header rows: the records'
// texts in a window, and the few heights and formats set on them.
struct VirtualRows {
  mutable RecordWindow window;   // the records' texts, read as they are asked for
  std::map<Long, Long> heights;  // by grid row; DefaultRowHeight where none
  std::map<std::pair<Long, Long>, CellFormat> formats;  // by grid row and column
};

struct FlexGrid::Impl {
  explicit Impl(FlexGrid& owner);

  FlexGrid& grid;
  FlexGridEvents* listener = nullptr;
  GridObservers observers;

  CellStore cells;  // in virtual mode the header rows only
  std::unique_ptr<VirtualRows> virtualRows;
  std::vector<Long> colWidths;  // -1: never sized
  Long fixedRows = 1, fixedCols = 1;
  Long row = 1, col = 1, rowSel = 1, colSel = 1;
  Long topRow = 1, leftCol = 1;
  Long mouseRow = -1, mouseCol = -1;
  Single clientWidth = 0, clientHeight = 0;  // a view's client area; 0: the grid's extent
  Long rowHeightMin = 0;
  RecordsetRef dataSource;

  OLE_COLOR backColor = SystemColor::WindowBackground;
  OLE_COLOR backColorBkg = SystemColor::ApplicationWorkspace;
  OLE_COLOR backColorFixed = SystemColor::ButtonFace;
  OLE_COLOR backColorSel = SystemColor::Highlight;
  OLE_COLOR foreColor = SystemColor::WindowText;
  OLE_COLOR foreColorFixed = SystemColor::ButtonText;
  OLE_COLOR foreColorSel = SystemColor::HighlightText;
  OLE_COLOR gridColor = 0x00C0C0C0;
  OLE_COLOR gridColorFixed = 0;
  Long gridLines = 1, gridLinesFixed = 2, focusRect = 1, highLight = 1;
  Long textStyle = 0, textStyleFixed = 0, allowUserResizing = 0;
  Long borderStyle = 1, scrollBars = 3, mousePointer = 0;
  Boolean wordWrap = False, redraw = True;
  String toolTipText;
  FontRef font = Font::create();
  FontRef fontFixed = Font::create();

  Long rows() const {
    if (virtualRows) [[unlikely]]
      return cells.rows() + virtualRows->window.records();
    return cells.rows();
  }
  Long cols() const { return cells.cols(); }
  bool isRecordRow(Long r) const { return virtualRows && r >= cells.rows(); }
  // A cell's text, a record's read through the window; indexes checked by the caller.
  const CellText& textAt(Long r, Long c) const {
    if (isRecordRow(r)) [[unlikely]]
      return virtualRows->window.cell(r - cells.rows(), c);
    return cells.cell(r, c);
  }
  // Raises InvalidCall (5): a grid in virtual mode shows its records read only.
  [[noreturn, gnu::cold, gnu::noinline]] void refuseInVirtualMode(const char* what) const;
  void refuseForRecordRows(Long lastRow, const char* what) const {
    if (isRecordRow(lastRow)) [[unlikely]]
      refuseInVirtualMode(what);
  }
  // Heights and formats of any row, the records' kept aside in virtual mode.
  Long storedHeight(Long r) const;
  void setStoredHeight(Long r, Long h);
  void setFormatAt(Long r, Long c, CellFormat format);
  void setAlignmentAt(Long r, Long c, Integer alignment);
  // In virtual mode, tells the row ends that the records' rows are regular.
  void refreshRecordRowEnds();
  // Sizes as read and as drawn: RowHeightMin raises every row that is not hidden.
  Long rowHeight(Long r) const;
  Long drawnColWidth(Long c) const;

  // Where the lines end, kept between calls: every change of a line's size or
  // place, or of a count, tells them from which line on (changedFrom).
  mutable LineEnds rowEnds, colEnds;
  auto rowAxis() const {
    return GridAxis(rows(), fixedRows, topRow, rowEnds, [this](Long r) { return rowHeight(r); });
  }
  auto colAxis() const {
    return GridAxis(cols(), fixedCols, leftCol, colEnds, [this](Long c) { return drawnColWidth(c); });
  }

  // Raises one notification. The listener may re-enter the grid, so callers
  // hold no reference into the grid's state across it.
  template <class Notify>
  void tell(Notify&& notify) {
    if (listener) notify(*listener);
  }

  void checkCell(Long r, Long c) const;  // 381 outside the grid
  void checkRow(Long r) const;
  void checkCol(Long c) const;
  Long clampRow(Long r) const;
  Long clampCol(Long c) const;
  Long clampTopRow(Long r) const;  // to the scrollable rows
  Long clampLeftCol(Long c) const;
  // After counts shrink, brings every position back into the grid, quietly.
  void keepPositionsInRange();

  // Makes (r, c) current with the selection's far corner at (rs, cs): LeaveCell,
  // RowColChange and EnterCell when the cell changes, then SelChange when the
  // selection changed.
  void moveCurrent(Long r, Long c, Long rs, Long cs);
  // Sets the first visible scrollable row and column (clamped); Scroll once when either changed.
  void scrollTo(Long top, Long left);

  // Where a cell lies, its position in 64 bits; nothing when it is scrolled out
  // before TopRow or LeftCol.
  struct CellPlace {
    LongLong left, top;
    Long width, height;
  };
  std::optional<CellPlace> placeOf(Long r, Long c) const;
  std::optional<CellPlace> currentPlace() const;  // also nothing in a grid without cells

  OLE_COLOR backColorOf(Long r, Long c) const;
  OLE_COLOR foreColorOf(Long r, Long c) const;
  CellFormat formatOf(Long r, Long c) const;
  template <class Change>
  void reformatCurrent(Change change) try {
    checkCell(row, col);
    CellFormat format = formatOf(row, col);
    change(format);
    setFormatAt(row, col, std::move(format));
    changed({GridChange::Kind::Cells, {row, col, row, col}});
  } catch (...) {
    rethrowAllocationFailureAsError();
  }

  void realignCurrent(Integer alignment) try {
    checkCell(row, col);
    setAlignmentAt(row, col, alignment);
    changed({GridChange::Kind::Cells, {row, col, row, col}});
  } catch (...) {
    rethrowAllocationFailureAsError();
  }

  // User input helpers (flex_grid_input.cpp).
  void trackMouse(Single x, Single y);
  void clickCell(Long r, Long c);
  void navigate(Integer keyCode, Integer shift);

  // Data binding (flex_grid_binding.cpp).
  void load(Recordset& recordset);
  // Virtual mode (flex_grid_virtual.cpp): Sort on the database.
  void sortRecords(Long setting);

  // Tells the observers what changed, then asks the host to repaint. Out of
  // line: inlined into every setter, it made the record grid's load slower.
  [[gnu::noinline]] void changed(const GridChange& change) {
    observers.tell(change);
    repaint();
  }
  void repaint();  // unless Redraw is off

  // Blocks of cells for the notices: rows across all columns, columns across
  // all rows, the whole grid.
  CellRange rowRange(Long first, Long last) const { return {first, 0, last, cols() - 1}; }
  CellRange colRange(Long first, Long last) const { return {0, first, rows() - 1, last}; }
  CellRange wholeGrid() const { return {0, 0, rows() - 1, cols() - 1}; }
};

}  // namespace korvel

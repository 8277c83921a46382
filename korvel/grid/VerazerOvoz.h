// VerazerOvoz: the enhanced grid control. One hierarchical flex grid covers the
// control; an in-cell editor and a measuring label lie over it.
#pragma once

#include <memory>
#include <vector>

#include "korvel/grid/verazer_ovoz_events.h"
#include "korvel/library/member_table.h"
#include "korvel/platform/services/container.h"

namespace korvel {

// A host control shown over the current cell of its column while editing.
struct EmbeddedControl {
  Long Column = 0;  // the column it serves
  ObjectRef Control;  // counted reference to the host's object, used late-bound
};

// VerazerOvoz: the enhanced grid control. One hierarchical flex grid covers
// the control; an in-cell editor and a measuring label lie over it.
class VerazerOvoz : public UserControl {
 public:
  // The extent a new control takes, in twips.
  static constexpr Single DefaultWidth = 5850;
  static constexpr Single DefaultHeight = 4665;

  // An enhanced grid on that site, its children made from its design.
  explicit VerazerOvoz(ControlSite& site);
  ~VerazerOvoz() override;

  // The host's event sink (not owned); null raises nothing.
  void setEvents(VerazerOvozEvents* sink) { events_ = sink; }

  // Container lifecycle.
  void Initialize() override;
  void Resize() override;
  // Saved design-time settings: the stored fields and 23 grid members.
  void WriteProperties(PropertyBag& bag) override;
  void ReadProperties(PropertyBag& bag) override;

  // Stored properties.
  Long get_BorderStyle() const { return BorderStyle; }
  void put_BorderStyle(Long v);
  Long get_AllowUserResizing() const { return AllowUserResizing; }
  void put_AllowUserResizing(Long v);
  Boolean get_EditData() const { return EditData; }
  void put_EditData(Boolean v) { EditData = v; }
  Long get_Highlight() const { return Highlight; }
  void put_Highlight(Long v);
  void put_PositionLeft(Long v) { PositionLeft = v; }
  void put_PositionTop(Long v) { PositionTop = v; }
  Boolean get_ShowGridToolTip() const { return ShowGridToolTip; }
  void put_ShowGridToolTip(Boolean v);
  Boolean get_SortOnHeader() const { return SortOnHeader; }
  void put_SortOnHeader(Boolean v);

  // Binds the recordset to the grid, which loads it, then unbinds at once.
  void putref_RecordSet(RecordsetRef recordset);
  // Shows the query's records in virtual mode (FlexGrid::putref_RecordBlocks):
  // counted first, read a window at a time, read-only, sorted by the database.
  // A recordset set afterwards ends it. No database raises 91.
  void ShowVirtual(const DatabaseRef& Database, const String& SQLCommand);

  // The grid's Clear and Refresh, and a message box about the control.
  void Clear();
  void Refresh();
  void AboutBox();

  // The arguments below go by reference in the automation interface (the
  // member table keeps them so); each member only reads them, so here they are
  // const and literals and temporaries pass.

  // Host controls shown over the current cell of their column while editing.
  void AddControl(const Long& Column, const ObjectRef& NewControl);
  void ClearAllControl();

  // Column tools: fit widths to the texts, number the rows.
  void AutoFit(Long TypeOfFit);
  void RenumberGrid(const Long& col);

  // Column widths kept in a file of 128-byte records, one per column.
  void SaveColLayout(const String& FileName);
  void RestoreColLayout(const String& FileName);
  Boolean LayoutChanged(const String& FileName);

  // The cells' texts as a BIFF2 worksheet or an HTML page; each export
  // replaces the file only once it is complete.
  void SaveAllToExcel(const String& FileName);
  void SaveSelectionToExcel(const String& FileName, const Long& StartRow, const Long& StartCol,
                            const Long& EndRow, const Long& EndCol);
  void SaveAllToHtml(const String& FileName);
  void SaveSelectionToHtml(const String& FileName, const Long& StartRow, const Long& StartCol,
                           const Long& EndRow, const Long& EndCol);

  // Forwarded properties: read from and written to the grid on every call.
  OLE_COLOR get_BackColor() const;
  void put_BackColor(OLE_COLOR v);
  OLE_COLOR get_BackColorBkg() const;
  void put_BackColorBkg(OLE_COLOR v);
  OLE_COLOR get_BackColorFixed() const;
  void put_BackColorFixed(OLE_COLOR v);
  OLE_COLOR get_BackColorSel() const;
  void put_BackColorSel(OLE_COLOR v);
  Long get_FixedCols() const;
  void put_FixedCols(Long v);
  Long get_FixedRows() const;
  void put_FixedRows(Long v);
  Long get_FocusRect() const;
  void put_FocusRect(Long v);
  FontRef get_Font() const;
  void putref_Font(FontRef v);
  FontRef get_FontFixed() const;
  void putref_FontFixed(FontRef v);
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
  Long get_GridLines() const;
  void put_GridLines(Long v);
  Long get_GridLinesFixed() const;
  void put_GridLinesFixed(Long v);
  Long get_MousePointer() const;
  void put_MousePointer(Long v);
  Boolean get_Redraw() const;
  void put_Redraw(Boolean v);
  Long get_Rows() const;
  void put_Rows(Long v);
  Long get_Cols() const;
  void put_Cols(Long v);
  Long get_TextStyle() const;
  void put_TextStyle(Long v);
  Long get_TextStyleFixed() const;
  void put_TextStyleFixed(Long v);
  String get_TextMatrix(const Long& row, const Long& col) const;
  void put_TextMatrix(const Long& row, const Long& col, StringView v);
  String get_Text() const;
  void put_Text(StringView v);
  Long get_row() const;
  void put_row(Long v);
  Long get_col() const;
  void put_col(Long v);
  Long get_RowHeight(const Long& Index) const;
  void put_RowHeight(const Long& Index, Long v);
  Single get_RowHeightMin() const;
  void put_RowHeightMin(Single v);  // rounds halves to even; outside 32 bits raises 6

  // The children, for backends, drivers and tests.
  FlexGrid& grid() const { return MSHFlexGrid1; }
  TextBox& editor() const { return Text1; }
  Label& measuringLabel() const { return Label1; }
  Menu& popupMenu() const { return copy; }

  // Read-only views of the state the later features share.
  Long borderOffset() const { return BorderOffset; }
  Boolean editorOverCell() const { return EditorOverCell; }
  const std::vector<EmbeddedControl>& embeddedControls() const { return EmbeddedControls; }
  Long embeddedCount() const { return EmbeddedCount; }

 private:
  class GridHandlers;

  void ArrangeGrid();

  // Handlers of the children's notifications.
  void gridEnterCell();
  void gridLeaveCell();
  void gridScroll();
  void gridMouseMove(Single x, Single y);
  void gridMouseUp(Integer Button);
  void editorKeyDown(Integer& keyCode);
  void copyClick();
  void selectAllClick();

  // Editing helpers.
  void openEditorOverCell();
  void placeEmbeddedControl(const ObjectRef& control);
  void hideEmbeddedControls(bool skipFailures);
  void hideEditor();

  // The width of a cell's text as the measuring label lays it out, rounded.
  Long measure(Long row, Long col);
  // FitToContent and FitBoth's widths over those rows and columns (column_tools.cpp).
  void fitRowByRow(Long firstRow, Long lastRow, Long firstCol, Long cols, Long& lastMeasuredRow,
                   Long& lastMeasuredCol);

  VerazerOvozEvents* events_ = nullptr;
  std::unique_ptr<GridHandlers> gridHandlers_;

  // Children, created from the control's design; the editor after the grid so
  // that it stacks above it.
  FlexGrid& MSHFlexGrid1;
  TextBox& Text1;
  Label& Label1;
  Menu& copy;

  // Per-instance state; all zero, False or empty at creation.
  Long Highlight = 0;
  Boolean EditData = False;
  Long BorderStyle = 0;
  Long AllowUserResizing = 0;
  std::vector<EmbeddedControl> EmbeddedControls;
  Long EmbeddedCount = 0;
  Long PositionLeft = 0;
  Long PositionTop = 0;
  Boolean ShowGridToolTip = False;
  Long BorderOffset = 0;
  Boolean SortOnHeader = False;
  // True only while the editor shows a cell's text, opened by the entry
  // handler; the untouched design-time editor is never committed.
  Boolean EditorOverCell = False;
};

// The class's automation interface and events, in interface order.
const library::MemberTable<VerazerOvoz>& VerazerOvozMembers();
const std::vector<library::EventInfo>& VerazerOvozEventTable();

}  // namespace korvel

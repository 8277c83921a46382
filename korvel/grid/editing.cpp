// In-cell editing and the cell events: the grid's entry, exit and scroll
// handlers and the editor's keys.
#include <algorithm>

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/checked_math.h"

namespace korvel {

namespace {
constexpr Long kEditorInset = 50;
}  // namespace

void VerazerOvoz::gridEnterCell() {
  FlexGrid& grid = MSHFlexGrid1;
  try {
    // Where the pointer rests decides, not which cell was entered.
    if (grid.get_MouseRow() < grid.get_FixedRows()) {
      if (SortOnHeader) {
        grid.put_Col(grid.get_MouseCol());
        grid.put_Sort(SortSetting::GenericAscending);
      }
      return;
    }
    if (grid.get_MouseCol() < grid.get_FixedCols()) return;

    if (!EditData) {
      grid.put_HighLight(Highlight);
      hideEditor();
      site().DoEvents();
    } else {
      // An entry registered with an empty reference is still found: it
      // fails at its first member, like any control lacking one.
      const auto entry = std::find_if(EmbeddedControls.begin(), EmbeddedControls.end(),
                                      [col = grid.get_Col()](const EmbeddedControl& e) { return e.Column == col; });
      if (entry != EmbeddedControls.end()) {
        ObjectRef embedded = entry->Control;  // held across the yield, which may clear the table
        site().DoEvents();
        hideEditor();
        placeEmbeddedControl(embedded);
      } else if (grid.get_Visible()) {
        openEditorOverCell();
      } else {
        // A grid hidden while code moves its current cell (Select All does)
        // gets no editor over a cell nobody sees.
        hideEditor();
      }
    }

    String text = grid.get_Text();
    OLE_COLOR back = grid.get_CellBackColor();
    OLE_COLOR fore = grid.get_CellForeColor();
    Long row = grid.get_Row();
    Long column = grid.get_Col();
    if (events_) events_->EnterCell(text, back, fore, row, column);
  } catch (const Error& e) {
    // An editor that cannot take the focus, or was shown but could not be
    // laid over the cell, must not stay: what is typed into it would be lost.
    if (e.number() == ErrorNumber::InvalidCall || !EditorOverCell) hideEditor();
  }
}

void VerazerOvoz::openEditorOverCell() {
  FlexGrid& grid = MSHFlexGrid1;
  Text1.put_Visible(True);
  Text1.put_Left(Single(addChecked(addChecked(grid.get_CellLeft(), BorderOffset), kEditorInset)));
  Text1.put_Top(Single(addChecked(grid.get_CellTop(), BorderOffset)));
  Text1.put_Height(Single(grid.get_CellHeight()));
  Text1.put_Width(Single(subtractChecked(grid.get_CellWidth(), kEditorInset)));
  Text1.put_BackColor(grid.get_CellBackColor());
  Text1.put_ForeColor(grid.get_CellForeColor());
  Text1.put_Text(grid.get_Text());
  EditorOverCell = True;
  Text1.SetFocus();
  site().SendKeys(u"{END}");
}

void VerazerOvoz::gridLeaveCell() {
  FlexGrid& grid = MSHFlexGrid1;
  try {
    Long previousRow = grid.get_Row();
    Long previousCol = grid.get_Col();
    if (events_) events_->LeaveCell(previousRow, previousCol);
    if (!EditData) return;
    if (Text1.get_Visible()) {
      // Only text the user edited over this cell is written back; the empty
      // design-time editor never blanks a cell.
      if (EditorOverCell) grid.put_Text(Text1.get_Text());
      Text1.put_Text(u"");
      hideEditor();
      // A hidden grid cannot take the focus: refused, the request would stop
      // the exit with a message although the edit was kept.
      if (grid.get_Visible()) grid.SetFocus();
    }
    hideEmbeddedControls(false);
  } catch (const Error& e) {
    if (e.number() != ErrorNumber::ObjectNotSet) site().MsgBox(e.Description());
  }
}

// Scrolling only tidies away what lies over the cells and reports nothing: a
// step that fails is passed over so that the next one still runs.
void VerazerOvoz::gridScroll() {
  hideEmbeddedControls(true);
  try {
    hideEditor();
  } catch (const Error&) {
    // Passed over: the yield below still runs.
  }
  try {
    site().DoEvents();
  } catch (const Error&) {
    // Passed over: the grid has scrolled and nothing is left to undo.
  }
}

void VerazerOvoz::editorKeyDown(Integer& keyCode) {
  if (keyCode == KeyCode::Return) {
    MSHFlexGrid1.put_Text(Text1.get_Text());
    Text1.put_Text(u"");
    hideEditor();
    MSHFlexGrid1.SetFocus();
  } else if (keyCode == KeyCode::Escape) {
    Text1.put_Text(u"");
    hideEditor();
  }
}

void VerazerOvoz::hideEditor() {
  EditorOverCell = False;
  Text1.put_Visible(False);
}

void VerazerOvoz::put_Highlight(Long v) {
  Highlight = v;
  site().PropertyChanged(u"Highlight");
}

void VerazerOvoz::put_SortOnHeader(Boolean v) {
  SortOnHeader = v;
  site().PropertyChanged(u"SortOnHeader");
}

}  // namespace korvel

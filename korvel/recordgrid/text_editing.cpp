// In-cell text editing: the text editor laid over the current cell, its
// arrow keys, and the grid's cell exit (the one place an edit is written)
// and entry.
#include "korvel/recordgrid/Tessel.h"

namespace korvel {

Long Tessel::get_EditTextLenght() const { return Text1.get_MaxLength(); }

void Tessel::put_EditTextLenght(Long v) {
  Text1.put_MaxLength(v);
  site().PropertyChanged(u"EditTextLenght");
}

void Tessel::openTextEditor(const String& text) {
  const FlexGrid& grid = MSFlexGrid1;
  Text1.put_BackColor(grid.get_BackColor());
  Text1.put_ForeColor(grid.get_ForeColor());
  Text1.putref_Font(grid.get_Font());
  Text1.put_Width(Single(grid.get_CellWidth()));
  Text1.put_Height(Single(grid.get_CellHeight()));
  Text1.put_Left(grid.get_Left() + Single(grid.get_CellLeft()));
  Text1.put_Top(grid.get_Top() + Single(grid.get_CellTop()));
  Text1.put_Text(text);
  Text1.put_Visible(True);
  Text1.SetFocus();
  // All selected, so typing replaces the text.
  Text1.put_SelStart(0);
  Text1.put_SelLength(Long(Text1.get_Text().size()));
}

void Tessel::gridLeaveCell() {
  FlexGrid& grid = MSFlexGrid1;
  if (Text1.get_Visible().isExactlyTrue()) {
    grid.put_Text(Text1.get_Text());
    Text1.put_Text(u"");
    Text1.put_Visible(False);
  }
  ComboBox* combo = currentComboEditor();
  if (combo && combo->get_Visible().isExactlyTrue()) {
    grid.put_Text(combo->get_Text());
    combo->put_Text(u"");
    combo->put_Visible(False);
  }
  if (events_) events_->LeaveCell();
}

void Tessel::gridEnterCell() {
  const FlexGrid& grid = MSFlexGrid1;
  EditCol = grid.get_ColSel();
  Long rowSel = grid.get_RowSel();
  Long colSel = grid.get_ColSel();
  String value;
  if (events_) events_->EnterCell(rowSel, colSel, value);
}

// The key reaches the text box after this in every case. With the whole text
// selected, Left and Right first only drop the selection at that end.
void Tessel::editorKeyDown(Integer keyCode) {
  FlexGrid& grid = MSFlexGrid1;
  const Long length = Long(Text1.get_Text().size());
  const bool allSelected = Text1.get_SelLength() == length && Text1.get_SelStart() == 0;
  switch (keyCode) {
    case KeyCode::Escape:
      Text1.put_Visible(False);
      break;
    case KeyCode::Down:
      grid.SetFocus();
      site().DoEvents();
      if (grid.get_Row() < grid.get_Rows() - 1) grid.put_Row(grid.get_Row() + 1);
      break;
    case KeyCode::Up:
      grid.SetFocus();
      site().DoEvents();
      if (grid.get_Row() > grid.get_FixedRows()) grid.put_Row(grid.get_Row() - 1);
      break;
    case KeyCode::Left:
      if (Text1.get_SelText().empty() && Text1.get_SelStart() == 0) moveEditorToCol(-1);
      else if (allSelected) Text1.put_SelStart(0);
      break;
    case KeyCode::Right:
      if (Text1.get_SelStart() == length) moveEditorToCol(+1);
      else if (allSelected) Text1.put_SelStart(length);
      break;
    default:
      break;
  }
}

// The grid has no column before the first or after the last: the current
// cell then stays, with no wrap to another row.
void Tessel::moveEditorToCol(Long step) {
  FlexGrid& grid = MSFlexGrid1;
  Long target = grid.get_Col() + step;
  if (target < 0 || target >= grid.get_Cols()) return;
  grid.put_Col(target);
}

}  // namespace korvel

// The right-click popup: every opening copies the selection; "Select &All"
// selects the whole grid, headings included.
#include "korvel/grid/VerazerOvoz.h"

namespace korvel {

void VerazerOvoz::gridMouseUp(Integer Button) {
  if (Button == MouseButton::Right) site().PopupMenu(copy);
}

void VerazerOvoz::copyClick() {
  site().clipboard().Clear();
  site().clipboard().SetText(MSHFlexGrid1.get_Clip());
}

// The cell moves below end an open edit while the grid is hidden, which then
// cannot take the focus back: the grid that was right-clicked takes it once it shows.
void VerazerOvoz::selectAllClick() {
  FlexGrid& grid = MSHFlexGrid1;
  grid.put_Visible(False);
  grid.put_Row(0);
  grid.put_Col(0);
  grid.put_RowSel(grid.get_Rows() - 1);
  grid.put_ColSel(grid.get_Cols() - 1);
  grid.put_TopRow(1);
  grid.put_Visible(True);
  grid.SetFocus();
}

}  // namespace korvel

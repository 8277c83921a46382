// Hidden rows and columns: a line of size 0. Hiding takes the pictures off
// its check-box cells; showing puts them back from the cells' markers and
// gives the line its neighbour's size, since the old size is not kept.
#include "korvel/recordgrid/Tessel.h"

namespace korvel {

namespace {

// Line 0 has no neighbour before it; it is shown at the default size.
constexpr Long DefaultSize = -1;

}  // namespace

Boolean Tessel::get_HideCol(Long col) const { return Boolean::from(MSFlexGrid1.get_ColWidth(col) == 0); }

Boolean Tessel::get_HideRow(Long row) const { return Boolean::from(MSFlexGrid1.get_RowHeight(row) == 0); }

void Tessel::put_HideCol(Long col, Boolean v) {
  FlexGrid& grid = MSFlexGrid1;
  const bool hide = v.isExactlyTrue();
  if (colTypeEntry(col) == TesselColType::eCheckbox) {
    grid.put_Col(col);
    Long lastRow = grid.get_Rows() - 1;
    for (Long r = 1; r <= lastRow; ++r) {
      grid.put_Row(r);
      if (hide) grid.putref_CellPicture(nullptr);
      else showCheckBoxOfCurrentCell();
    }
  }
  grid.put_ColWidth(col, hide ? 0 : col == 0 ? DefaultSize : grid.get_ColWidth(col - 1));
}

void Tessel::put_HideRow(Long row, Boolean v) {
  FlexGrid& grid = MSFlexGrid1;
  const bool hide = v.isExactlyTrue();
  grid.put_Row(row);
  Long lastCol = grid.get_Cols() - 1;
  for (Long c = 1; c <= lastCol; ++c) {
    if (colTypeEntry(c) != TesselColType::eCheckbox) continue;
    grid.put_Col(c);
    if (hide) grid.putref_CellPicture(nullptr);
    else showCheckBoxOfCurrentCell();
  }
  grid.put_RowHeight(row, hide ? 0 : row == 0 ? DefaultSize : grid.get_RowHeight(row - 1));
}

}  // namespace korvel

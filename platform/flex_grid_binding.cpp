// FlexGrid's data binding: a recordset's field names and records copied into
// the cells in one pass.
//
// Choices within the grid's contract:
// - Row 0 takes the field names above the field columns; the records start at
//   row max(FixedRows, 1), so extra fixed rows stay empty; the fixed columns
//   stay empty and keep their widths, as do field columns that already existed.
// - The records are read from the recordset's current record to its end.
// - A value that cannot be shown (a blob) stops the load with its error; the
//   records before it stay, the failing one is left out, and the grid is left
//   unbound: a binding names a recordset the grid shows whole.
// - The current cell and scroll position are only brought into range; loading
//   raises no notifications.
#include <vector>

#include "platform/flex_grid.h"
#include "platform/flex_grid_state.h"

namespace korvel {

void FlexGrid::Impl::load(Recordset& recordset) {
  Fields& fields = recordset.get_Fields();
  Long fieldCount = fields.get_Count();
  std::vector<Field*> columns;
  columns.reserve(std::size_t(fieldCount));
  for (Long i = 0; i < fieldCount; ++i) columns.push_back(&fields(i));

  rowEnds.changedFrom(0);
  colEnds.changedFrom(0);
  cells.setRows(std::max(fixedRows, Long(1)), DefaultRowHeight);
  cells.setCols(fixedCols + fieldCount);
  cells.clearContents();
  colWidths.resize(std::size_t(cols()), -1);
  for (Long i = 0; i < fieldCount; ++i) cells.cell(0, fixedCols + i).assign(columns[i]->get_Name());
  // Loading only adds rows, so positions in range now stay in range.
  keepPositionsInRange();

  try {
    while (!recordset.get_EOF()) {
      GridRow record = cells.newRow(DefaultRowHeight);
      for (Long i = 0; i < fieldCount; ++i) record.cells[std::size_t(fixedCols + i)].assign(columns[i]->text());
      cells.appendRow(std::move(record));
      recordset.MoveNext();
    }
  } catch (...) {
    repaint();
    throw;
  }
  repaint();
}

void FlexGrid::putref_DataSource(RecordsetRef recordset) {
  impl_->dataSource = nullptr;
  if (recordset) impl_->load(*recordset);
  impl_->dataSource = std::move(recordset);
}

RecordsetRef FlexGrid::get_DataSource() const { return impl_->dataSource; }

}  // namespace korvel

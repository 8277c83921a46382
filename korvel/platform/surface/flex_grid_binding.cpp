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
// - Running out of memory, the grid's or the database's, leaves the grid as it
//   was, its cells, counts and binding; the error (7) reaches the caller.
// - The current cell and the selection come into the header rows and the
//   scroll position to the top, as when the records are added below the
//   header; loading raises no notifications.
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/flex_grid_state.h"

namespace korvel {

void FlexGrid::Impl::load(Recordset& recordset) {
  Fields& fields = recordset.get_Fields();
  Long fieldCount = fields.get_Count();
  std::vector<Field*> columns;
  columns.reserve(std::size_t(fieldCount));
  for (Long i = 0; i < fieldCount; ++i) columns.push_back(&fields(i));

  // The records load into a store of their own, which replaces the cells shown
  // once it is complete or a record fails.
  const Long headerRows = std::max(fixedRows, Long(1));
  CellStore loaded(headerRows, fixedCols + fieldCount, DefaultRowHeight);
  for (Long r = 0; r < std::min(headerRows, rows()); ++r) loaded.setHeight(r, cells.height(r));
  for (Long i = 0; i < fieldCount; ++i) loaded.cell(0, fixedCols + i).assign(columns[i]->get_Name());
  colWidths.reserve(std::size_t(loaded.cols()));
  auto show = [&] {
    cells = std::move(loaded);
    virtualRows.reset();
    rowEnds.clearRegularTail();
    rowEnds.changedFrom(0);
    colEnds.changedFrom(0);
    colWidths.resize(std::size_t(cols()), -1);
    dataSource = nullptr;
    row = std::min(row, headerRows - 1);
    rowSel = std::min(rowSel, headerRows - 1);
    topRow = fixedRows;
    keepPositionsInRange();
    changed({GridChange::Kind::Everything, wholeGrid()});
  };

  std::vector<CellText> record(std::size_t(loaded.cols()));
  String text;  // each value's text in turn, its room kept
  try {
    while (!recordset.get_EOF()) {
      for (Long i = 0; i < fieldCount; ++i) {
        columns[i]->readText(text);
        record[std::size_t(fixedCols + i)].assign(text);
      }
      loaded.appendRow(record, DefaultRowHeight);
      recordset.MoveNext();
    }
  } catch (const Error& e) {
    if (e.number() != ErrorNumber::OutOfMemory) show();
    throw;
  }
  show();
}

void FlexGrid::putref_DataSource(RecordsetRef recordset) try {
  if (recordset) impl_->load(*recordset);
  impl_->dataSource = std::move(recordset);
} catch (...) {
  rethrowAllocationFailureAsError();
}

RecordsetRef FlexGrid::get_DataSource() const { return impl_->dataSource; }

}  // namespace korvel

// FlexGrid's virtual mode: a query's records shown through a window instead
// of copied into the cells, and sorted by the database.
//
// Choices within the grid's contract:
// - Binding keeps the header rows' heights and the column widths, as a copy
//   does; the current cell and selection come into the header rows and the
//   scroll position to the top.
// - Sort orders all records by one field column, Generic or text with or
//   without case, as SQL can say exactly; numeric settings, a part of the
//   records or several columns raise InvalidCall (5). The record numbers
//   follow the new order; heights and formats set on records stay on their rows.
#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/flex_grid_state.h"

namespace korvel {

void FlexGrid::putref_RecordBlocks(RecordBlocksRef records, bool numbered) try {
  Impl& g = *impl_;
  if (!records) {
    if (!g.virtualRows) return;
    g.virtualRows.reset();
  } else {
    const Long headerRows = std::max(g.fixedRows, Long(1));
    auto made = std::make_unique<VirtualRows>(VirtualRows{RecordWindow(records, g.fixedCols, numbered), {}, {}});
    const Long fields = made->window.fields();
    CellStore header(headerRows, g.fixedCols + fields, DefaultRowHeight);
    for (Long r = 0; r < std::min(headerRows, g.cells.rows()); ++r) header.setHeight(r, g.cells.height(r));
    Fields& names = records->get_Fields();
    for (Long i = 0; i < fields; ++i) header.cell(0, g.fixedCols + i).assign(names(i).get_Name());
    g.colWidths.reserve(std::size_t(header.cols()));
    // Everything is made: from here on nothing fails.
    g.cells = std::move(header);
    g.virtualRows = std::move(made);
    g.colWidths.resize(std::size_t(g.cols()), -1);
    g.dataSource = nullptr;
    g.row = std::min(g.row, headerRows - 1);
    g.rowSel = std::min(g.rowSel, headerRows - 1);
    g.topRow = g.fixedRows;
  }
  g.colEnds.changedFrom(0);
  g.rowEnds.changedFrom(0);
  g.refreshRecordRowEnds();
  g.keepPositionsInRange();
  g.changed({GridChange::Kind::Everything, g.wholeGrid()});
} catch (...) {
  rethrowAllocationFailureAsError();
}

RecordBlocksRef FlexGrid::get_RecordBlocks() const {
  return impl_->virtualRows ? impl_->virtualRows->window.shared() : nullptr;
}

bool FlexGrid::isVirtual() const { return bool(impl_->virtualRows); }

namespace {

std::optional<FieldOrder::Rule> ruleOf(Long setting) {
  switch (setting) {
    case SortSetting::GenericAscending:
    case SortSetting::GenericDescending: return FieldOrder::Rule::Generic;
    case SortSetting::StringNoCaseAscending:
    case SortSetting::StringNoCaseDescending: return FieldOrder::Rule::TextNoCase;
    case SortSetting::StringAscending:
    case SortSetting::StringDescending: return FieldOrder::Rule::Text;
    default: return std::nullopt;
  }
}

}  // namespace

void FlexGrid::Impl::sortRecords(Long setting) {
  std::optional<FieldOrder::Rule> rule = ruleOf(setting);
  if (!rule)
    raise(ErrorNumber::InvalidCall,
          "A numeric Sort cannot be done by the database in virtual mode: SQL has no exact form of it");
  if (row != rowSel && (std::min(row, rowSel) > cells.rows() || std::max(row, rowSel) < rows() - 1))
    raise(ErrorNumber::InvalidCall, "Sort in virtual mode orders all records; it cannot order a part of them");
  if (col != colSel || col < fixedCols)
    raise(ErrorNumber::InvalidCall, "Sort in virtual mode orders the records by one field column");
  FieldOrder order{col - fixedCols, *rule, setting % 2 == 0};
  RecordBlocksRef sorted = virtualRows->window.source().orderedBy(order);
  virtualRows->window = RecordWindow(std::move(sorted), fixedCols, virtualRows->window.numbered());
  observers.tell({GridChange::Kind::Cells, rowRange(cells.rows(), rows() - 1)});
  changed({GridChange::Kind::RowSizes, rowRange(cells.rows(), rows() - 1)});
}

}  // namespace korvel

#include "platform/cell_store.h"

#include <algorithm>

namespace korvel {

namespace {

using FormatList = std::vector<std::pair<Long, CellFormat>>;

FormatList::iterator findFormat(FormatList& list, Long col) {
  return std::lower_bound(list.begin(), list.end(), col, [](const auto& entry, Long c) { return entry.first < c; });
}

}  // namespace

CellStore::CellStore(Long rows, Long cols, Long rowHeight) : cols_(cols) { setRows(rows, rowHeight); }

void CellStore::setRows(Long count, Long rowHeight) {
  if (count < rows()) {
    rows_.erase(rows_.begin() + count, rows_.end());
    return;
  }
  while (rows() < count) appendRow(newRow(rowHeight));
}

void CellStore::setCols(Long count) {
  for (GridRow& row : rows_) {
    row.cells.resize(std::size_t(count));
    if (row.formats && count < cols_) {
      row.formats->erase(findFormat(*row.formats, count), row.formats->end());
      if (row.formats->empty()) row.formats.reset();
    }
  }
  cols_ = count;
}

GridRow CellStore::newRow(Long rowHeight) const {
  GridRow row;
  row.cells.resize(std::size_t(cols_));
  row.height = rowHeight;
  return row;
}

const CellFormat* CellStore::format(Long row, Long col) const {
  const auto& list = rows_[row].formats;
  if (!list) return nullptr;
  auto it = findFormat(*list, col);
  return it != list->end() && it->first == col ? &it->second : nullptr;
}

void CellStore::setFormat(Long row, Long col, CellFormat format) {
  auto& list = rows_[row].formats;
  if (!list) {
    if (format.isDefault()) return;
    list = std::make_unique<FormatList>();
  }
  auto it = findFormat(*list, col);
  bool present = it != list->end() && it->first == col;
  if (format.isDefault()) {
    if (present) list->erase(it);
    if (list->empty()) list.reset();
  } else if (present) {
    it->second = std::move(format);
  } else {
    list->emplace(it, col, std::move(format));
  }
}

void CellStore::clearContents() {
  for (GridRow& row : rows_) {
    for (CellText& text : row.cells) text.clear();
    row.formats.reset();
  }
}

void CellStore::removeRow(Long row) { rows_.erase(rows_.begin() + row); }

void CellStore::permuteRows(Long first, std::span<const std::uint32_t> order) {
  std::vector<GridRow> moved;
  moved.reserve(order.size());
  for (std::uint32_t from : order) moved.push_back(std::move(rows_[first + from]));
  std::move(moved.begin(), moved.end(), rows_.begin() + first);
}

}  // namespace korvel

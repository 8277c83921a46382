// FlexGrid's counts, current cell and selection, text, sizes, geometry,
// per-cell formatting, sorting and row removal, each change told to the
// observers. Appearance settings, user input, data binding and the views' side
// live in the other flex_grid_*.cpp files.
//
// Choices within the grid's contract:
// - Rows may equal FixedRows (a grid of headers only, as loaders start from);
//   FixedRows itself must leave at least one scrollable row, except 0, which is
//   always accepted. The same holds for columns.
// - Shrinking a count moves the current cell, the selection and the scroll
//   position back into the grid without notifications: nothing was entered.
//   With no scrollable rows, TopRow reads FixedRows (likewise LeftCol).
// - Setting Row collapses RowSel onto it and Col collapses ColSel; each axis alone.
// - RowHeight -1 resets the row to DefaultRowHeight; RowHeightMin raises every
//   row that is not hidden, and RowHeight reads the height drawn.
// - The Cell rectangle of a current cell in a scrollable row or column before
//   TopRow or LeftCol is all 0; a cell beyond the window's extent reports where
//   it would lie. CellLeft and CellTop past the 32-bit range raise Overflow;
//   views read cellBounds, which cuts a rectangle off at that range instead.
// - Cell colours read the colour the cell is drawn with: its own, or the grid's
//   (the fixed colours in fixed lines). Setting 0 returns the cell to the grid's.
// - Sort leaves Row and Col on the same indexes and raises nothing.
// - A member that cannot get the memory it needs raises OutOfMemory (7) and
//   leaves the grid as it was.
#include "korvel/platform/surface/flex_grid.h"

#include <algorithm>

#include "korvel/platform/base/checked_math.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/flex_grid_state.h"
#include "korvel/platform/surface/grid_sort.h"

namespace korvel {

namespace {

void refuseValue() { raise(ErrorNumber::InvalidPropertyValue); }

std::pair<Long, Long> span(Long a, Long b) { return std::minmax(a, b); }

}  // namespace

FlexGrid::Impl::Impl(FlexGrid& owner) : grid(owner), cells(2, 2, DefaultRowHeight), colWidths(2, -1) {}

Long FlexGrid::Impl::rowHeight(Long r) const {
  Long h = storedHeight(r);
  return h == 0 ? 0 : std::max(h, rowHeightMin);
}

Long FlexGrid::Impl::drawnColWidth(Long c) const { return colWidths[c] < 0 ? DefaultColWidth : colWidths[c]; }

void FlexGrid::Impl::checkRow(Long r) const {
  if (r < 0 || r >= rows()) raise(ErrorNumber::InvalidPropertyArrayIndex);
}

void FlexGrid::Impl::checkCol(Long c) const {
  if (c < 0 || c >= cols()) raise(ErrorNumber::InvalidPropertyArrayIndex);
}

void FlexGrid::Impl::checkCell(Long r, Long c) const {
  checkRow(r);
  checkCol(c);
}

Long FlexGrid::Impl::clampRow(Long r) const { return std::clamp(r, Long(0), std::max(rows() - 1, Long(0))); }
Long FlexGrid::Impl::clampCol(Long c) const { return std::clamp(c, Long(0), std::max(cols() - 1, Long(0))); }
Long FlexGrid::Impl::clampTopRow(Long r) const { return std::clamp(r, fixedRows, std::max(fixedRows, rows() - 1)); }
Long FlexGrid::Impl::clampLeftCol(Long c) const { return std::clamp(c, fixedCols, std::max(fixedCols, cols() - 1)); }

void FlexGrid::Impl::keepPositionsInRange() {
  row = clampRow(row);
  col = clampCol(col);
  rowSel = clampRow(rowSel);
  colSel = clampCol(colSel);
  topRow = clampTopRow(topRow);
  leftCol = clampLeftCol(leftCol);
}

void FlexGrid::Impl::moveCurrent(Long r, Long c, Long rs, Long cs) {
  // Callers check their values, but a handler they ran before may have changed the counts.
  auto keepInGrid = [&] {
    r = clampRow(r);
    c = clampCol(c);
    rs = clampRow(rs);
    cs = clampCol(cs);
  };
  keepInGrid();
  bool cellChanges = r != row || c != col;
  if (cellChanges) {
    tell([](FlexGridEvents& e) { e.LeaveCell(); });
    keepInGrid();
  }
  bool selectionChanges = r != row || c != col || rs != rowSel || cs != colSel;
  if (selectionChanges) {
    CellRange drawnAgain{std::min({row, rowSel, r, rs}), std::min({col, colSel, c, cs}),
                         std::max({row, rowSel, r, rs}), std::max({col, colSel, c, cs})};
    row = r;
    col = c;
    rowSel = rs;
    colSel = cs;
    changed({GridChange::Kind::Selection, drawnAgain});
  }
  if (cellChanges) {
    tell([](FlexGridEvents& e) { e.RowColChange(); });
    tell([](FlexGridEvents& e) { e.EnterCell(); });
  }
  if (selectionChanges) tell([](FlexGridEvents& e) { e.SelChange(); });
}

void FlexGrid::Impl::scrollTo(Long top, Long left) {
  top = clampTopRow(top);
  left = clampLeftCol(left);
  if (top == topRow && left == leftCol) return;
  CellRange fromTo{topRow, leftCol, top, left};
  topRow = top;
  leftCol = left;
  changed({GridChange::Kind::Scroll, fromTo});
  tell([](FlexGridEvents& e) { e.Scroll(); });
}

std::optional<FlexGrid::Impl::CellPlace> FlexGrid::Impl::placeOf(Long r, Long c) const {
  std::optional<LongLong> left = colAxis().startOf(c);
  std::optional<LongLong> top = rowAxis().startOf(r);
  if (!left || !top) return std::nullopt;
  return CellPlace{*left, *top, drawnColWidth(c), rowHeight(r)};
}

std::optional<FlexGrid::Impl::CellPlace> FlexGrid::Impl::currentPlace() const {
  if (rows() == 0 || cols() == 0) return std::nullopt;
  return placeOf(row, col);
}

CellFormat FlexGrid::Impl::formatOf(Long r, Long c) const {
  if (!isRecordRow(r)) return cells.format(r, c);
  auto it = virtualRows->formats.find({r, c});
  return it == virtualRows->formats.end() ? CellFormat{} : it->second;
}

void FlexGrid::Impl::setFormatAt(Long r, Long c, CellFormat format) {
  if (!isRecordRow(r)) return cells.setFormat(r, c, std::move(format));
  bool isDefault = format.alignment == CellFormat::GeneralAlignment && format.pictureAlignment == 0 &&
                   CellLook{format.backColor, format.foreColor, format.picture}.isDefault();
  if (isDefault) virtualRows->formats.erase({r, c});
  else virtualRows->formats[{r, c}] = std::move(format);
}

void FlexGrid::Impl::setAlignmentAt(Long r, Long c, Integer alignment) {
  if (!isRecordRow(r)) return cells.setAlignment(r, c, alignment);
  CellFormat format = formatOf(r, c);
  format.alignment = alignment;
  setFormatAt(r, c, std::move(format));
}

Long FlexGrid::Impl::storedHeight(Long r) const {
  if (!isRecordRow(r)) return cells.height(r);
  auto it = virtualRows->heights.find(r);
  return it == virtualRows->heights.end() ? DefaultRowHeight : it->second;
}

void FlexGrid::Impl::setStoredHeight(Long r, Long h) {
  if (!isRecordRow(r)) return cells.setHeight(r, h);
  if (h == DefaultRowHeight) virtualRows->heights.erase(r);
  else virtualRows->heights[r] = h;
  refreshRecordRowEnds();
}

void FlexGrid::Impl::refreshRecordRowEnds() {
  if (!virtualRows) return rowEnds.clearRegularTail();
  std::vector<std::pair<Long, Long>> exceptions;
  exceptions.reserve(virtualRows->heights.size());
  for (const auto& [r, h] : virtualRows->heights) exceptions.emplace_back(r, rowHeight(r));
  rowEnds.setRegularTail(cells.rows(), rowHeight(cells.rows()), std::move(exceptions));
}

void FlexGrid::Impl::refuseInVirtualMode(const char* what) const {
  raise(ErrorNumber::InvalidCall, std::string(what) +
                                      " is refused: the grid shows the records of a query in virtual mode, "
                                      "which reads them only");
}

OLE_COLOR FlexGrid::Impl::backColorOf(Long r, Long c) const {
  checkCell(r, c);
  if (OLE_COLOR own = formatOf(r, c).backColor) return own;
  return r < fixedRows || c < fixedCols ? backColorFixed : backColor;
}

OLE_COLOR FlexGrid::Impl::foreColorOf(Long r, Long c) const {
  checkCell(r, c);
  if (OLE_COLOR own = formatOf(r, c).foreColor) return own;
  return r < fixedRows || c < fixedCols ? foreColorFixed : foreColor;
}

void FlexGrid::Impl::repaint() {
  if (redraw) grid.notifyChanged();
}

FlexGrid::FlexGrid(WindowHost& host, const ChildDesign& design)
    : Window(host, design), impl_(std::make_unique<Impl>(*this)) {}

FlexGrid::~FlexGrid() = default;

void FlexGrid::setEvents(FlexGridEvents* listener) { impl_->listener = listener; }

// Counts.

Long FlexGrid::get_Rows() const { return impl_->rows(); }

void FlexGrid::put_Rows(Long v) try {
  if (impl_->virtualRows) impl_->refuseInVirtualMode("Setting Rows");
  if (v < impl_->fixedRows) refuseValue();
  auto [kept, had] = span(v, impl_->rows());
  impl_->rowEnds.changedFrom(kept);
  impl_->cells.setRows(v, DefaultRowHeight);
  impl_->keepPositionsInRange();
  impl_->changed({GridChange::Kind::Counts, impl_->rowRange(kept, had - 1)});
} catch (...) {
  rethrowAllocationFailureAsError();
}

Long FlexGrid::get_Cols() const { return impl_->cols(); }

void FlexGrid::put_Cols(Long v) try {
  if (impl_->virtualRows) impl_->refuseInVirtualMode("Setting Cols");
  if (v < impl_->fixedCols) refuseValue();
  impl_->colWidths.reserve(std::size_t(v));  // first, so that it cannot fail once the cells have changed
  auto [kept, had] = span(v, impl_->cols());
  impl_->colEnds.changedFrom(kept);
  impl_->cells.setCols(v);
  impl_->colWidths.resize(std::size_t(v), -1);
  impl_->keepPositionsInRange();
  impl_->changed({GridChange::Kind::Counts, impl_->colRange(kept, had - 1)});
} catch (...) {
  rethrowAllocationFailureAsError();
}

Long FlexGrid::get_FixedRows() const { return impl_->fixedRows; }

void FlexGrid::put_FixedRows(Long v) {
  if (impl_->virtualRows) impl_->refuseInVirtualMode("Setting FixedRows");
  if (v < 0 || (v > 0 && v >= impl_->rows())) refuseValue();
  Long moved = std::min(v, impl_->fixedRows);
  impl_->fixedRows = v;
  impl_->keepPositionsInRange();
  impl_->changed({GridChange::Kind::Counts, impl_->rowRange(moved, impl_->rows() - 1)});
}

Long FlexGrid::get_FixedCols() const { return impl_->fixedCols; }

void FlexGrid::put_FixedCols(Long v) {
  if (impl_->virtualRows) impl_->refuseInVirtualMode("Setting FixedCols");
  if (v < 0 || (v > 0 && v >= impl_->cols())) refuseValue();
  Long moved = std::min(v, impl_->fixedCols);
  impl_->fixedCols = v;
  impl_->keepPositionsInRange();
  impl_->changed({GridChange::Kind::Counts, impl_->colRange(moved, impl_->cols() - 1)});
}

// Current cell and selection.

Long FlexGrid::get_Row() const { return impl_->row; }

void FlexGrid::put_Row(Long v) {
  if (v < 0 || v >= impl_->rows()) raise(ErrorNumber::GridInvalidRowValue);
  impl_->moveCurrent(v, impl_->col, v, impl_->colSel);
}

Long FlexGrid::get_Col() const { return impl_->col; }

void FlexGrid::put_Col(Long v) {
  if (v < 0 || v >= impl_->cols()) raise(ErrorNumber::GridInvalidColValue);
  impl_->moveCurrent(impl_->row, v, impl_->rowSel, v);
}

Long FlexGrid::get_RowSel() const { return impl_->rowSel; }

void FlexGrid::put_RowSel(Long v) {
  if (v < 0 || v >= impl_->rows()) raise(ErrorNumber::GridInvalidRowValue);
  impl_->moveCurrent(impl_->row, impl_->col, v, impl_->colSel);
}

Long FlexGrid::get_ColSel() const { return impl_->colSel; }

void FlexGrid::put_ColSel(Long v) {
  if (v < 0 || v >= impl_->cols()) raise(ErrorNumber::GridInvalidColValue);
  impl_->moveCurrent(impl_->row, impl_->col, impl_->rowSel, v);
}

Long FlexGrid::get_TopRow() const { return impl_->topRow; }
void FlexGrid::put_TopRow(Long v) { impl_->scrollTo(v, impl_->leftCol); }
Long FlexGrid::get_LeftCol() const { return impl_->leftCol; }
void FlexGrid::put_LeftCol(Long v) { impl_->scrollTo(impl_->topRow, v); }
Long FlexGrid::get_MouseRow() const { return impl_->mouseRow; }
Long FlexGrid::get_MouseCol() const { return impl_->mouseCol; }

// Text.

String FlexGrid::get_Text() const { return get_TextMatrix(impl_->row, impl_->col); }
void FlexGrid::put_Text(StringView v) { put_TextMatrix(impl_->row, impl_->col, v); }

String FlexGrid::get_TextMatrix(Long row, Long col) const try {
  impl_->checkCell(row, col);
  return impl_->textAt(row, col).text();
} catch (...) {
  rethrowAllocationFailureAsError();
}

const CellText& FlexGrid::cellText(Long row, Long col) const {
  impl_->checkCell(row, col);
  return impl_->textAt(row, col);
}

void FlexGrid::appendAnsiText(Long row, Long col, std::string& out, UnassignedBytes unassigned) const try {
  impl_->checkCell(row, col);
  impl_->textAt(row, col).appendAnsi(out, unassigned);
} catch (...) {
  rethrowAllocationFailureAsError();
}

void FlexGrid::put_TextMatrix(Long row, Long col, StringView v) {
  impl_->checkCell(row, col);
  impl_->refuseForRecordRows(row, "Writing a record's cell");
  impl_->cells.cell(row, col).assign(v);
  impl_->changed({GridChange::Kind::Cells, {row, col, row, col}});
}

String FlexGrid::get_Clip() const try {
  String clip;
  if (impl_->rows() == 0 || impl_->cols() == 0) return clip;
  auto [r0, r1] = span(impl_->row, impl_->rowSel);
  auto [c0, c1] = span(impl_->col, impl_->colSel);
  for (Long r = r0; r <= r1; ++r) {
    if (r > r0) clip += u'\r';
    for (Long c = c0; c <= c1; ++c) {
      if (c > c0) clip += u'\t';
      clip += impl_->textAt(r, c).text();
    }
  }
  return clip;
} catch (...) {
  rethrowAllocationFailureAsError();
}

// Text past the selection's last row or column is ignored; cells the text does
// not reach keep theirs. "\r\n" also ends a row, as other programs' clipboard text does,
// and a break at the very end starts no row: copied text often ends with one.
// The texts are made before any goes into its cell: running out of memory leaves the cells as they were.
void FlexGrid::put_Clip(StringView v) try {
  if (impl_->rows() == 0 || impl_->cols() == 0) return;
  auto [r0, r1] = span(impl_->row, impl_->rowSel);
  auto [c0, c1] = span(impl_->col, impl_->colSel);
  impl_->refuseForRecordRows(r1, "Pasting into records' cells");
  std::vector<std::pair<CellText*, CellText>> pasted;
  std::size_t pos = 0;
  for (Long r = r0; r <= r1; ++r) {
    std::size_t end = std::min(v.find(u'\r', pos), v.size());
    StringView line = v.substr(pos, end - pos);
    std::size_t fieldPos = 0;
    for (Long c = c0; c <= c1; ++c) {
      std::size_t fieldEnd = std::min(line.find(u'\t', fieldPos), line.size());
      pasted.emplace_back(&impl_->cells.cell(r, c), line.substr(fieldPos, fieldEnd - fieldPos));
      if (fieldEnd == line.size()) break;
      fieldPos = fieldEnd + 1;
    }
    if (end == v.size()) break;
    pos = end + 1;
    if (pos < v.size() && v[pos] == u'\n') ++pos;
    if (pos == v.size()) break;
  }
  for (auto& [cell, text] : pasted) *cell = std::move(text);
  impl_->changed({GridChange::Kind::Cells, {r0, c0, r1, c1}});
} catch (...) {
  rethrowAllocationFailureAsError();
}

// Line sizes.

Long FlexGrid::get_ColWidth(Long col) const {
  impl_->checkCol(col);
  return impl_->colWidths[col];
}

void FlexGrid::put_ColWidth(Long col, Long v) {
  impl_->checkCol(col);
  if (v < -1) refuseValue();
  if (impl_->colWidths[col] == v) return;  // nothing to repaint: restoring a layout sets most widths again
  Long was = impl_->drawnColWidth(col);
  impl_->colEnds.changedFrom(col);
  impl_->colWidths[col] = v;
  impl_->changed({GridChange::Kind::ColSizes, impl_->colRange(col, col), was, impl_->drawnColWidth(col)});
}

Long FlexGrid::get_RowHeight(Long row) const {
  impl_->checkRow(row);
  return impl_->rowHeight(row);
}

void FlexGrid::put_RowHeight(Long row, Long v) {
  impl_->checkRow(row);
  if (v < -1) refuseValue();
  Long was = impl_->rowHeight(row);
  impl_->rowEnds.changedFrom(row);
  impl_->setStoredHeight(row, v == -1 ? DefaultRowHeight : v);
  impl_->changed({GridChange::Kind::RowSizes, impl_->rowRange(row, row), was, impl_->rowHeight(row)});
}

Long FlexGrid::get_RowHeightMin() const { return impl_->rowHeightMin; }

void FlexGrid::put_RowHeightMin(Long v) {
  if (v < 0) refuseValue();
  impl_->rowEnds.changedFrom(0);
  impl_->rowHeightMin = v;
  impl_->refreshRecordRowEnds();
  impl_->changed({GridChange::Kind::RowSizes, impl_->rowRange(0, impl_->rows() - 1)});
}

// Geometry of the current cell.

Long FlexGrid::get_CellLeft() const {
  auto place = impl_->currentPlace();
  return place ? narrowChecked(place->left) : 0;
}

Long FlexGrid::get_CellTop() const {
  auto place = impl_->currentPlace();
  return place ? narrowChecked(place->top) : 0;
}

Long FlexGrid::get_CellWidth() const {
  auto place = impl_->currentPlace();
  return place ? place->width : 0;
}

Long FlexGrid::get_CellHeight() const {
  auto place = impl_->currentPlace();
  return place ? place->height : 0;
}

// Per-cell formatting.

OLE_COLOR FlexGrid::get_CellBackColor() const { return impl_->backColorOf(impl_->row, impl_->col); }
void FlexGrid::put_CellBackColor(OLE_COLOR v) {
  impl_->reformatCurrent([v](CellFormat& f) { f.backColor = v; });
}
OLE_COLOR FlexGrid::get_CellForeColor() const { return impl_->foreColorOf(impl_->row, impl_->col); }
void FlexGrid::put_CellForeColor(OLE_COLOR v) {
  impl_->reformatCurrent([v](CellFormat& f) { f.foreColor = v; });
}
Integer FlexGrid::get_CellAlignment() const { return cellAlignment(impl_->row, impl_->col); }
void FlexGrid::put_CellAlignment(Integer v) {
  if (v < 0 || v > 9) refuseValue();
  impl_->realignCurrent(v);
}
PictureRef FlexGrid::get_CellPicture() const { return cellPicture(impl_->row, impl_->col); }
void FlexGrid::putref_CellPicture(PictureRef v) {
  impl_->reformatCurrent([&v](CellFormat& f) { f.picture = std::move(v); });
}
Integer FlexGrid::get_CellPictureAlignment() const { return cellPictureAlignment(impl_->row, impl_->col); }
void FlexGrid::put_CellPictureAlignment(Integer v) {
  if (v < 0 || v > 8) refuseValue();
  impl_->reformatCurrent([v](CellFormat& f) { f.pictureAlignment = v; });
}

OLE_COLOR FlexGrid::cellBackColor(Long row, Long col) const { return impl_->backColorOf(row, col); }
OLE_COLOR FlexGrid::cellForeColor(Long row, Long col) const { return impl_->foreColorOf(row, col); }

Integer FlexGrid::cellAlignment(Long row, Long col) const {
  impl_->checkCell(row, col);
  return impl_->formatOf(row, col).alignment;
}

PictureRef FlexGrid::cellPicture(Long row, Long col) const {
  impl_->checkCell(row, col);
  return impl_->formatOf(row, col).picture;
}

Integer FlexGrid::cellPictureAlignment(Long row, Long col) const {
  impl_->checkCell(row, col);
  return impl_->formatOf(row, col).pictureAlignment;
}

// Sorting, clearing, removing.

void FlexGrid::put_Sort(Long setting) try {
  if (setting < SortSetting::None || setting > SortSetting::StringDescending) refuseValue();
  Impl& g = *impl_;
  if (setting == SortSetting::None || g.rows() == 0 || g.cols() == 0) return;
  if (g.virtualRows) return g.sortRecords(setting);
  auto [first, last] = g.row == g.rowSel ? std::pair(g.fixedRows, g.rows() - 1) : span(g.row, g.rowSel);
  if (last <= first) return;
  auto [c0, c1] = span(g.col, g.colSel);
  std::vector<std::uint32_t> order = sortedRowOrder(g.cells, first, last, c0, c1, setting);
  g.rowEnds.changedFrom(first);  // rows keep their heights as they move
  g.cells.permuteRows(first, order);
  g.observers.tell({GridChange::Kind::Cells, g.rowRange(first, last)});
  g.changed({GridChange::Kind::RowSizes, g.rowRange(first, last)});
} catch (...) {
  rethrowAllocationFailureAsError();
}

void FlexGrid::Clear() {
  if (impl_->virtualRows) impl_->refuseInVirtualMode("Clear");
  impl_->cells.clearContents();
  impl_->changed({GridChange::Kind::Cells, impl_->wholeGrid()});
}

void FlexGrid::RemoveItem(Long index) {
  impl_->checkRow(index);
  if (impl_->virtualRows) impl_->refuseInVirtualMode("RemoveItem");
  if (index < impl_->fixedRows || impl_->rows() - 1 <= impl_->fixedRows)
    raise(ErrorNumber::GridCannotRemoveLastRow);
  CellRange moved = impl_->rowRange(index, impl_->rows() - 1);
  impl_->rowEnds.changedFrom(index);
  impl_->cells.removeRow(index);
  impl_->keepPositionsInRange();
  impl_->changed({GridChange::Kind::Counts, moved});
}

void FlexGrid::Refresh() {
  impl_->observers.tell({GridChange::Kind::Everything, impl_->wholeGrid()});
  notifyChanged();
}

}  // namespace korvel

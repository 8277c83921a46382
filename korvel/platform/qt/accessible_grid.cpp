// The grid view to assistive technology: a table whose children are the
// grid's cells, read from the surface's view API and kept current by its
// change notices. The surface knows nothing of it.
//
// Exposed:
// [x] The table's rows and columns are the scrollable lines; the fixed rows'
//     cells are the column headers and their texts the column descriptions,
//     the fixed columns' cells the row headers.
// [x] Every cell of the grid is a child, row by row, fixed ones included
//     (roles ColumnHeader, RowHeader, Cell), with its text as its name, its
//     place on screen, and offscreen when scrolled out or hidden.
// [x] The current cell is the focused child while the view has the focus; the
//     selection (Row..RowSel by Col..ColSel) gives the selected cells, rows and columns.
// [x] Check-box cells (their picture's Meaning) are checkable, say whether
//     they are checked and have a Toggle action, a click on the cell; their
//     text is a marker and no name.
// [x] Events from the change notices, once the table is asked for: Focus on
//     the current cell when it moves and when the view takes the focus;
//     SelectionAdd/Remove on the cells read so far whose selection may have
//     changed, SelectionWithin on the table; NameChanged and a checked-state
//     change on read cells whose content changed; a model reset, which drops
//     the cells read so far, when lines came, went or moved.
// [ ] Selecting from assistive technology: the selection moves by the grid's input only.
#include "korvel/platform/qt/accessible_grid.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/grid_view.h"

namespace korvel::qt {

namespace {

class AccessibleGrid;

// Which check box the cell's picture stands for, if any (Bitmap: none).
Picture::Meaning boxOf(const FlexGrid& grid, Long row, Long col) {
  PictureRef picture = grid.cellPicture(row, col);
  return picture ? picture->meaning() : Picture::Meaning::Bitmap;
}

// One cell of the grid, by its place in the whole grid (fixed lines counted).
class AccessibleGridCell final : public QAccessibleInterface,
                                 public QAccessibleTableCellInterface,
                                 public QAccessibleActionInterface {
 public:
  AccessibleGridCell(AccessibleGrid& table, Long row, Long col) : table_(table), row_(row), col_(col) {}

  bool isValid() const override;
  // No object of its own: events about a cell name the cell, not the view.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  // A check-box cell toggles as a person's click on it does.
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  Long row() const { return row_; }
  Long col() const { return col_; }

 private:
  bool fixed() const;
  bool checkBox() const;

  AccessibleGrid& table_;  // deletes its cells as it ends
  Long row_, col_;
};

// Hands the view's focus-in to the table once Qt has told the view's own focus.
class FocusWatcher final : public QObject {
 public:
  explicit FocusWatcher(GridView* view) { view->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class AccessibleGrid final : public QAccessibleWidget, public QAccessibleTableInterface, private FlexGridObserver {
 public:
  explicit AccessibleGrid(GridView* view)
      : QAccessibleWidget(view, QAccessible::Table), grid_(view->grid()), watcher_(view) {
    rows_ = grid_.get_Rows();
    cols_ = grid_.get_Cols();
    current_ = {grid_.get_Row(), grid_.get_Col()};
    grid_.addObserver(*this);
  }

  ~AccessibleGrid() override {
    grid_.removeObserver(*this);
    dropCells();
  }

  // Null once the view has begun to end (Qt tells its end from QWidget's destructor).
  GridView* view() const { return qobject_cast<GridView*>(widget()); }
  bool isValid() const override { return QAccessibleWidget::isValid() && view(); }
  FlexGrid& grid() const { return grid_; }
  bool inGrid(Long row, Long col) const {
    return row >= 0 && col >= 0 && row < grid_.get_Rows() && col < grid_.get_Cols();
  }
  bool isFixed(Long row, Long col) const { return row < grid_.get_FixedRows() || col < grid_.get_FixedCols(); }
  // The interface of a cell of the whole grid, made once and kept until the lines change.
  QAccessibleInterface* cell(Long row, Long col) const;
  bool isCurrent(Long row, Long col) const { return row == grid_.get_Row() && col == grid_.get_Col(); }
  bool inSelection(Long row, Long col) const {
    CellRange s = selection();
    return row >= s.row1 && row <= s.row2 && col >= s.col1 && col <= s.col2;
  }
  void tellFocus();

  // QAccessibleInterface
  int childCount() const override {
    return int(std::min<LongLong>(LongLong(grid_.get_Rows()) * grid_.get_Cols(), INT_MAX));
  }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTableInterface, in the scrollable lines' indexes.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return int(selectedColumns().size()); }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  int columnCount() const override { return grid_.get_Cols() - grid_.get_FixedCols(); }
  int rowCount() const override { return grid_.get_Rows() - grid_.get_FixedRows(); }
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}  // told from the notices

 private:
  // The selected scrollable cells, in grid indexes; empty when it covers none.
  CellRange selection() const;
  QString joinedTexts(Long row1, Long col1, Long row2, Long col2) const;
  // The interfaces made so far of the cells in range.
  std::vector<QAccessibleInterface*> cellsMadeIn(const CellRange& range) const;
  void dropCells();

  void changed(const GridChange& change) noexcept override;
  void tellContent(const CellRange& range);
  void tellSelection(const CellRange& range);
  void reset();

  FlexGrid& grid_;  // outlives the view, which this interface does not outlive
  FocusWatcher watcher_;
  mutable std::unordered_map<LongLong, QAccessible::Id> cells_;  // by row << 32 | col
  Long rows_ = 0, cols_ = 0;  // the counts the cells made so far were made for
  CellPosition current_;      // the current cell last told
};

LongLong keyOf(Long row, Long col) { return LongLong(row) << 32 | std::uint32_t(col); }

// The selection's lines on one axis: first..last of the grid's count lines, the fixed ones first.
struct SelectedSpan {
  Long first, last, fixed, count;
};

// The lines along one axis, in the table's indexes, that the selection covers
// whole: all of them when it runs over every scrollable line across, else none.
QList<int> wholeLines(SelectedSpan along, SelectedSpan across) {
  QList<int> lines;
  if (across.first == across.fixed && across.last == across.count - 1)
    for (Long line = along.first; line <= along.last; ++line) lines.append(line - along.fixed);
  return lines;
}

// The cell.

bool AccessibleGridCell::isValid() const { return table_.isValid() && table_.inGrid(row_, col_); }

QWindow* AccessibleGridCell::window() const { return table_.window(); }

QAccessibleInterface* AccessibleGridCell::parent() const { return &table_; }

QAccessibleInterface* AccessibleGridCell::table() const { return &table_; }

bool AccessibleGridCell::fixed() const { return table_.isFixed(row_, col_); }

QString AccessibleGridCell::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid()) return {};
  if (boxOf(table_.grid(), row_, col_) != Picture::Meaning::Bitmap) return {};
  return qtString(table_.grid().get_TextMatrix(row_, col_));
}

QRect AccessibleGridCell::rect() const {
  if (!isValid()) return {};
  GridView* view = table_.view();
  std::optional<QRect> cell = view->cellRect(row_, col_);
  if (!cell) return {};
  return cell->translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role AccessibleGridCell::role() const {
  if (row_ < table_.grid().get_FixedRows()) return QAccessible::ColumnHeader;
  if (col_ < table_.grid().get_FixedCols()) return QAccessible::RowHeader;
  return QAccessible::Cell;
}

QAccessible::State AccessibleGridCell::state() const {
  QAccessible::State s;
  if (!isValid()) {
    s.invalid = true;
    return s;
  }
  const FlexGrid& grid = table_.grid();
  s.offscreen = !grid.cellOnScreen(row_, col_);
  s.invisible = !table_.view()->isVisible();
  if (Picture::Meaning box = boxOf(grid, row_, col_); box != Picture::Meaning::Bitmap) {
    s.checkable = true;
    s.checked = box == Picture::Meaning::CheckedBox;
  }
  if (fixed()) return s;
  s.selectable = true;
  s.focusable = true;
  s.selected = table_.inSelection(row_, col_);
  s.focused = table_.isCurrent(row_, col_) && table_.view()->hasFocus();
  return s;
}

void* AccessibleGridCell::interface_cast(QAccessible::InterfaceType type) {
  // Header cells are no cells of the table's rows and columns.
  if (type == QAccessible::TableCellInterface && isValid() && !fixed())
    return static_cast<QAccessibleTableCellInterface*>(this);
  if (type == QAccessible::ActionInterface && checkBox()) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

bool AccessibleGridCell::checkBox() const {
  return isValid() && !fixed() && boxOf(table_.grid(), row_, col_) != Picture::Meaning::Bitmap;
}

QStringList AccessibleGridCell::actionNames() const {
  if (!checkBox()) return {};
  return {toggleAction()};
}

void AccessibleGridCell::doAction(const QString& actionName) {
  if (actionName != toggleAction() || !checkBox() || !table_.grid().cellOnScreen(row_, col_)) return;
  QWidget* viewport = table_.view()->viewport();
  QPointF at = table_.view()->cellRect(row_, col_)->center();
  QPointF global = viewport->mapToGlobal(at);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, at, global, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &click);
  }
}

bool AccessibleGridCell::isSelected() const { return isValid() && table_.inSelection(row_, col_); }

QList<QAccessibleInterface*> AccessibleGridCell::columnHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  if (!isValid()) return headers;
  for (Long r = 0; r < table_.grid().get_FixedRows(); ++r) headers.append(table_.cell(r, col_));
  return headers;
}

QList<QAccessibleInterface*> AccessibleGridCell::rowHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  if (!isValid()) return headers;
  for (Long c = 0; c < table_.grid().get_FixedCols(); ++c) headers.append(table_.cell(row_, c));
  return headers;
}

int AccessibleGridCell::columnIndex() const { return col_ - table_.grid().get_FixedCols(); }

int AccessibleGridCell::rowIndex() const { return row_ - table_.grid().get_FixedRows(); }

// The table.

bool FocusWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Qt tells the view's focus after its focus-in; the cell's follows it.
    QPointer<QObject> view(watched);
    QTimer::singleShot(0, watched, [view] {
      if (!view) return;
      if (auto* table = dynamic_cast<AccessibleGrid*>(QAccessible::queryAccessibleInterface(view))) table->tellFocus();
    });
  }
  return false;
}

QAccessibleInterface* AccessibleGrid::cell(Long row, Long col) const {
  auto [at, made] = cells_.try_emplace(keyOf(row, col));
  if (made) {
    auto* cell = new AccessibleGridCell(const_cast<AccessibleGrid&>(*this), row, col);
    at->second = QAccessible::registerAccessibleInterface(cell);
  }
  return QAccessible::accessibleInterface(at->second);
}

QAccessibleInterface* AccessibleGrid::child(int index) const {
  Long cols = grid_.get_Cols();
  if (index < 0 || cols <= 0) return nullptr;
  Long row = Long(index / cols), col = Long(index % cols);
  return inGrid(row, col) ? cell(row, col) : nullptr;
}

int AccessibleGrid::indexOfChild(const QAccessibleInterface* child) const {
  // Only cells have the table as their parent.
  if (!child || child->parent() != this) return -1;
  auto* cell = static_cast<const AccessibleGridCell*>(child);
  LongLong index = LongLong(cell->row()) * grid_.get_Cols() + cell->col();
  return index <= INT_MAX ? int(index) : -1;
}

QAccessibleInterface* AccessibleGrid::childAt(int x, int y) const {
  if (!isValid()) return nullptr;
  QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
  FlexGrid::VisibleLines lines = grid_.visibleLines();
  for (LineSpan rows : {lines.fixedRows, lines.rows})
    for (Long r = rows.first; r <= rows.last; ++r)
      for (LineSpan cols : {lines.fixedCols, lines.cols})
        for (Long c = cols.first; c <= cols.last; ++c)
          if (std::optional<QRect> rect = view()->cellRect(r, c); rect && rect->contains(at)) return cell(r, c);
  return nullptr;
}

QAccessibleInterface* AccessibleGrid::focusChild() const {
  Long row = grid_.get_Row(), col = grid_.get_Col();
  if (isValid() && view()->hasFocus() && inGrid(row, col) && !isFixed(row, col)) return cell(row, col);
  return QAccessibleWidget::focusChild();
}

QAccessibleInterface* AccessibleGrid::cellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  return cell(row + grid_.get_FixedRows(), column + grid_.get_FixedCols());
}

CellRange AccessibleGrid::selection() const {
  Long row = grid_.get_Row(), rowSel = grid_.get_RowSel(), col = grid_.get_Col(), colSel = grid_.get_ColSel();
  return {std::max(std::min(row, rowSel), grid_.get_FixedRows()), std::max(std::min(col, colSel), grid_.get_FixedCols()),
          std::min(std::max(row, rowSel), grid_.get_Rows() - 1), std::min(std::max(col, colSel), grid_.get_Cols() - 1)};
}

int AccessibleGrid::selectedCellCount() const {
  CellRange s = selection();
  if (s.row2 < s.row1 || s.col2 < s.col1) return 0;
  return int(std::min<LongLong>(LongLong(s.row2 - s.row1 + 1) * (s.col2 - s.col1 + 1), INT_MAX));
}

QList<QAccessibleInterface*> AccessibleGrid::selectedCells() const {
  QList<QAccessibleInterface*> selected;
  CellRange s = selection();
  for (Long r = s.row1; r <= s.row2; ++r)
    for (Long c = s.col1; c <= s.col2; ++c) selected.append(cell(r, c));
  return selected;
}

QString AccessibleGrid::joinedTexts(Long row1, Long col1, Long row2, Long col2) const {
  QStringList texts;
  for (Long r = row1; r <= row2; ++r)
    for (Long c = col1; c <= col2; ++c) texts.append(qtString(grid_.get_TextMatrix(r, c)));
  return texts.join(u'\n');
}

QString AccessibleGrid::columnDescription(int column) const {
  if (column < 0 || column >= columnCount()) return {};
  Long col = column + grid_.get_FixedCols();
  return joinedTexts(0, col, grid_.get_FixedRows() - 1, col);
}

QString AccessibleGrid::rowDescription(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  Long r = row + grid_.get_FixedRows();
  return joinedTexts(r, 0, r, grid_.get_FixedCols() - 1);
}

// A column is selected when the selection runs over every scrollable row, a row
// when it runs over every scrollable column.
QList<int> AccessibleGrid::selectedColumns() const {
  CellRange s = selection();
  return wholeLines({s.col1, s.col2, grid_.get_FixedCols(), grid_.get_Cols()},
                    {s.row1, s.row2, grid_.get_FixedRows(), grid_.get_Rows()});
}

QList<int> AccessibleGrid::selectedRows() const {
  CellRange s = selection();
  return wholeLines({s.row1, s.row2, grid_.get_FixedRows(), grid_.get_Rows()},
                    {s.col1, s.col2, grid_.get_FixedCols(), grid_.get_Cols()});
}

bool AccessibleGrid::isColumnSelected(int column) const { return selectedColumns().contains(column); }

bool AccessibleGrid::isRowSelected(int row) const { return selectedRows().contains(row); }

// Whichever is smaller is walked: the range's cells or the ones made so far.
std::vector<QAccessibleInterface*> AccessibleGrid::cellsMadeIn(const CellRange& range) const {
  std::vector<QAccessibleInterface*> made;
  if (range.row2 < range.row1 || range.col2 < range.col1 || cells_.empty()) return made;
  LongLong area = LongLong(range.row2 - range.row1 + 1) * (range.col2 - range.col1 + 1);
  if (area <= LongLong(cells_.size())) {
    for (Long r = range.row1; r <= range.row2; ++r)
      for (Long c = range.col1; c <= range.col2; ++c)
        if (auto at = cells_.find(keyOf(r, c)); at != cells_.end()) made.push_back(QAccessible::accessibleInterface(at->second));
    return made;
  }
  for (const auto& [key, id] : cells_) {
    Long r = Long(key >> 32), c = Long(key & 0xFFFFFFFF);
    if (r >= range.row1 && r <= range.row2 && c >= range.col1 && c <= range.col2)
      made.push_back(QAccessible::accessibleInterface(id));
  }
  return made;
}

void AccessibleGrid::dropCells() {
  std::unordered_map<LongLong, QAccessible::Id> dropped;
  dropped.swap(cells_);
  for (const auto& [key, id] : dropped) QAccessible::deleteAccessibleInterface(id);
}

// Only a table someone asked for hears the notices, and a notice costs at most
// a look at each cell read so far. Events go out after the cells they name are
// listed: a listener may read the table back, making cells as it does.
void AccessibleGrid::changed(const GridChange& change) noexcept {
  using Kind = GridChange::Kind;
  bool countsChanged = grid_.get_Rows() != rows_ || grid_.get_Cols() != cols_;
  switch (change.kind) {
    case Kind::Cells: tellContent(change.range); break;
    case Kind::Selection: tellSelection(change.range); break;
    case Kind::Counts: reset(); break;
    case Kind::Everything:
      if (countsChanged) reset();
      else tellContent({0, 0, grid_.get_Rows() - 1, grid_.get_Cols() - 1});
      break;
    case Kind::RowSizes:
    case Kind::ColSizes:
    case Kind::Scroll:
    case Kind::Appearance: break;
  }
}

void AccessibleGrid::tellContent(const CellRange& range) {
  for (QAccessibleInterface* cell : cellsMadeIn(range)) {
    QAccessibleEvent named(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    if (cell->state().checkable) {
      QAccessible::State checked;
      checked.checked = true;
      QAccessibleStateChangeEvent toggled(cell, checked);
      QAccessible::updateAccessibility(&toggled);
    }
  }
}

void AccessibleGrid::tellSelection(const CellRange& range) {
  for (QAccessibleInterface* cell : cellsMadeIn(range)) {
    QAccessibleEvent selected(cell, cell->state().selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&selected);
  }
  QAccessibleEvent within(this, QAccessible::SelectionWithin);
  QAccessible::updateAccessibility(&within);
  CellPosition now{grid_.get_Row(), grid_.get_Col()};
  if (now != current_) {
    current_ = now;
    tellFocus();
  }
}

void AccessibleGrid::tellFocus() {
  current_ = {grid_.get_Row(), grid_.get_Col()};
  if (!isValid() || !view()->hasFocus() || !inGrid(current_.row, current_.col) || isFixed(current_.row, current_.col))
    return;
  QAccessibleEvent focus(cell(current_.row, current_.col), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void AccessibleGrid::reset() {
  dropCells();
  rows_ = grid_.get_Rows();
  cols_ = grid_.get_Cols();
  QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&reset);
  CellPosition now{grid_.get_Row(), grid_.get_Col()};
  if (now != current_) tellFocus();
}

QAccessibleInterface* gridFactory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<GridView*>(object)) return new AccessibleGrid(view);
  return nullptr;
}

}  // namespace

void installGridAccessibility() {
  static const bool installed = (QAccessible::installFactory(gridFactory), true);
  (void)installed;
}

}  // namespace korvel::qt

// The Qt grid view's painting: a viewport far down a million rows against the
// same viewport of a small grid, against Qt's own table view, and scrolling.
// Each paint renders the whole 1280 x 800 viewport into an image on the
// offscreen platform, with the grid's accessible table made and read; a scroll
// step against Qt's table view paints what the window would show, through the
// message loop.
#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "bench/qt_application.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/form.h"
#include "korvel/platform/qt/grid_view.h"
#include "testing/flex_grid_checks.h"

namespace korvel::bench {
namespace {

// Painting raises nothing here; an error would end the benchmark run.
class DirectEntry final : public qt::InputEntry {
 public:
  void run(const std::function<void()>& input) override { input(); }
};

constexpr int ViewWidth = 1280, ViewHeight = 800, Cols = 20;
constexpr Long FarDown = 900000;

// The text of a cell, by its place on screen, so that two grids scrolled to
// different rows show the same texts.
String textAt(Long shownRow, Long col) {
  if (col == 0) return integerText(shownRow);
  return (col % 3 == 0 ? u"" : u"Item ") + integerText(shownRow * 7 + col);
}

// Accessibility on: the view's table is made and every cell on screen read, so
// the grid's notices reach it as they do with a screen reader running.
void readAsAScreenReaderDoes(QWidget& view, const FlexGrid& grid) {
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&view)->tableInterface();
  FlexGrid::VisibleLines lines = grid.visibleLines();
  for (Long r = lines.rows.first; r <= lines.rows.last; ++r)
    for (Long c = lines.cols.first; c <= lines.cols.last; ++c)
      benchmark::DoNotOptimize(table->cellAt(r - grid.get_FixedRows(), c - grid.get_FixedCols())->text(QAccessible::Name));
}

// A grid of `rows` rows, its viewport filled with text from `top` on, in a
// borderless view without scroll bars that is the viewport's size.
struct PaintedGrid {
  PaintedGrid(Long rows, Long top, Long textRows)
      : g(rows, Cols, Single(qt::twipsOf(ViewWidth, 96)), Single(qt::twipsOf(ViewHeight, 96))) {
    needApplication();
    g.grid.put_BorderStyle(0);
    g.grid.put_ScrollBars(0);
    for (Long c = 0; c < Cols; ++c) g.grid.put_TextMatrix(0, c, u"Column " + integerText(c));
    for (Long r = 0; r < textRows && top + r < rows; ++r)
      for (Long c = 0; c < Cols; ++c) g.grid.put_TextMatrix(top + r, c, textAt(r, c));
    g.grid.put_TopRow(top);
    view = std::make_unique<qt::GridView>(g.grid, entry);
    view->resize(ViewWidth, ViewHeight);
    view->show();
    QApplication::processEvents();
    readAsAScreenReaderDoes(*view, g.grid);
  }
  void paint() { view->viewport()->render(&image); }

  testing::GridOnHost g;
  DirectEntry entry;
  std::unique_ptr<qt::GridView> view;
  QImage image{ViewWidth, ViewHeight, QImage::Format_RGB32};
};

// Rows enough to fill the viewport, with a few to spare.
constexpr Long ShownRows = ViewHeight * 15 / FlexGrid::DefaultRowHeight + 4;

void BM_PaintViewport(benchmark::State& state) {
  PaintedGrid small(100, 1, ShownRows);
  PaintedGrid large(1000000, FarDown, ShownRows);
  againstLimit(state, [] {}, [&] { small.paint(); }, [&] { large.paint(); });
}
BENCHMARK(BM_PaintViewport)->Unit(benchmark::kMillisecond)->Iterations(200);

// Qt's table over a model of the same cells, the fixed row and column as its
// first row and column, its headers hidden, its lines the grid's sizes.
struct PaintedTable {
  explicit PaintedTable(const FlexGrid& grid) : model(int(ShownRows), Cols) {
    needApplication();
    for (int r = 0; r < ShownRows; ++r)
      for (int c = 0; c < Cols; ++c) {
        String text = grid.get_TextMatrix(r == 0 ? 0 : grid.get_TopRow() + r - 1, c);
        model.setItem(r, c, new QStandardItem(QString::fromStdU16String(text)));
      }
    table.setModel(&model);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.horizontalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setMinimumSectionSize(1);
    table.horizontalHeader()->setDefaultSectionSize(qt::pixelsOf(FlexGrid::DefaultColWidth, 96));
    table.verticalHeader()->setDefaultSectionSize(qt::pixelsOf(FlexGrid::DefaultRowHeight, 96));
    table.setFrameShape(QFrame::NoFrame);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.resize(ViewWidth, ViewHeight);
    table.show();
    QApplication::processEvents();
  }
  void paint() { table.viewport()->render(&image); }

  QStandardItemModel model;
  QTableView table;
  QImage image{ViewWidth, ViewHeight, QImage::Format_RGB32};
};

void BM_PaintVsQTableView(benchmark::State& state) {
  PaintedGrid large(1000000, FarDown, ShownRows);
  PaintedTable table(large.g.grid);
  againstLimit(state, [] {}, [&] { table.paint(); }, [&] { large.paint(); });
  state.counters["vs_qtableview"] = state.counters["vs_limit"];
}
BENCHMARK(BM_PaintVsQTableView)->Unit(benchmark::kMillisecond)->Iterations(200);

constexpr Long ScrollSteps = 1000;

void BM_ScrollSteps(benchmark::State& state) {
  PaintedGrid large(1000000, FarDown, ScrollSteps + ShownRows);
  againstLimit(
      state, [&] { large.g.grid.put_TopRow(FarDown); },
      [&] {
        for (Long i = 0; i < ScrollSteps; ++i) large.paint();
      },
      [&] {
        for (Long i = 1; i <= ScrollSteps; ++i) {
          large.g.grid.inputScroll(FarDown + i, 1);
          large.paint();
        }
      });
}
BENCHMARK(BM_ScrollSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// Scrolling as a person does it, one row a step with the bar's arrow, every
// step painted through the message loop as a window shows it: the enhanced
// grid on the Qt form, whose scroll handler yields to the loop itself, and
// Qt's table view over a model of the same cells in the same font and size.
constexpr Long TallGridRows = 100000, StepsEachWay = 100, ScrolledRows = StepsEachWay + ShownRows;

// The texts of the rows a scroll shows, for the table's model.
class ScrolledModel final : public QAbstractTableModel {
 public:
  explicit ScrolledModel(const FlexGrid& grid) {
    for (Long r = 0; r <= ScrolledRows; ++r)
      for (Long c = 0; c < Cols; ++c) texts_.push_back(QString::fromStdU16String(grid.get_TextMatrix(r, c)));
  }
  int rowCount(const QModelIndex& = {}) const override { return int(TallGridRows); }
  int columnCount(const QModelIndex& = {}) const override { return Cols; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || index.row() > ScrolledRows) return {};
    return texts_[std::size_t(index.row()) * Cols + std::size_t(index.column())];
  }

 private:
  std::vector<QString> texts_;
};

// Made before the widgets of the object it is the first member of.
struct ApplicationFirst {
  ApplicationFirst() { needApplication(); }
};

struct ScrolledGrid {
  ScrolledGrid()
      : control(form.add<VerazerOvoz>(Single(qt::twipsOf(ViewWidth, 96)), Single(qt::twipsOf(ViewHeight, 96)))) {
    form.setUnattended(true);
    control.put_Rows(TallGridRows);
    control.put_Cols(Cols);
    for (Long r = 0; r <= ScrolledRows; ++r)
      for (Long c = 0; c < Cols; ++c) control.put_TextMatrix(r, c, r == 0 ? u"Column " + integerText(c) : textAt(r, c));
    form.widget().show();
    form.pumpMessages();
    view = qobject_cast<QAbstractScrollArea*>(form.widgetOf(control.grid()));
    readAsAScreenReaderDoes(*view, control.grid());
    // The first scroll tidies away the editor lying over the cells.
    step(QAbstractSlider::SliderSingleStepAdd);
    step(QAbstractSlider::SliderSingleStepSub);
  }
  void step(QAbstractSlider::SliderAction action) {
    view->verticalScrollBar()->triggerAction(action);
    form.pumpMessages();
  }

  ApplicationFirst application;
  qt::Form form;
  VerazerOvoz& control;
  QAbstractScrollArea* view = nullptr;
};

struct ScrolledTable {
  explicit ScrolledTable(const ScrolledGrid& grid) : model(grid.control.grid()) {
    table.setModel(&model);
    table.setFont(qt::fontOf(*grid.control.grid().get_Font()));
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.horizontalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.horizontalHeader()->setDefaultSectionSize(qt::pixelsOf(FlexGrid::DefaultColWidth, 96));
    table.verticalHeader()->setDefaultSectionSize(qt::pixelsOf(FlexGrid::DefaultRowHeight, 96));
    table.setFrameShape(grid.view->frameShape());
    table.resize(grid.view->size());
    table.show();
    QApplication::processEvents();
  }
  void step(QAbstractSlider::SliderAction action) {
    table.verticalScrollBar()->triggerAction(action);
    QApplication::processEvents();
  }

  ScrolledModel model;
  QTableView table;
};

// Counts the paints a viewport is given.
class PaintCount final : public QObject {
 public:
  explicit PaintCount(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
  ~PaintCount() override { widget_.removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  long paints = 0;

 private:
  QWidget& widget_;
};

template <class Scrolled>
void stepDownAndUp(Scrolled& scrolled) {
  for (Long i = 0; i < StepsEachWay; ++i) scrolled.step(QAbstractSlider::SliderSingleStepAdd);
  for (Long i = 0; i < StepsEachWay; ++i) scrolled.step(QAbstractSlider::SliderSingleStepSub);
}

void BM_ScrollVsQTableView(benchmark::State& state) {
  ScrolledGrid grid;
  ScrolledTable table(grid);
  PaintCount gridPaints(*grid.view->viewport()), tablePaints(*table.table.viewport());
  againstLimit(state, [] {}, [&] { stepDownAndUp(table); }, [&] { stepDownAndUp(grid); });
  state.counters["vs_qtableview"] = state.counters["vs_limit"];
  // Paints per step, each viewport's: the grid's yield paints its step, the loop nothing more.
  double steps = double(state.iterations()) * 2 * StepsEachWay;
  state.counters["grid_paints_per_step"] = double(gridPaints.paints) / steps;
  state.counters["table_paints_per_step"] = double(tablePaints.paints) / steps;
  state.counters["same_viewport"] = grid.view->viewport()->size() == table.table.viewport()->size();
}
BENCHMARK(BM_ScrollVsQTableView)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace korvel::bench

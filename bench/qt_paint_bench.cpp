// The Qt grid view's painting: a viewport far down a million rows against the
// same viewport of a small grid, against Qt's own table view, and scrolling.
// Each paint renders the whole 1280 x 800 viewport into an image on the
// offscreen platform.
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
#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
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

}  // namespace
}  // namespace korvel::bench

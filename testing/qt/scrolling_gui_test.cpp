// Scrolling both controls' grids on the Qt form as a person does, through the
// scroll bars: what each step paints, and where the bars let the rows go.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>

#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "testing/headless/grid_fixture.h"
#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

QAbstractScrollArea& viewOf(qt::Form& form, const FlexGrid& grid) {
  auto* view = qobject_cast<QAbstractScrollArea*>(form.widgetOf(grid));
  EXPECT_NE(view, nullptr);
  return *view;
}

// Every paint the viewport is given, with the region it paints.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
  ~PaintLog() override { widget_.removeEventFilter(this); }
  std::vector<QRegion> paints;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) paints.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }

 private:
  QWidget& widget_;
};

class ScrollingEnhancedGrid : public testing::GridFixture {
 protected:
  ScrollingEnhancedGrid() {
    control.put_Rows(100000);
    control.put_Cols(6);
    for (Long r = 0; r < 60; ++r)
      for (Long c = 0; c < 6; ++c) control.put_TextMatrix(r, c, integerText(r * 10 + c));
    driver.pumpMessages();
  }
  FlexGrid& grid() { return control.grid(); }
};

// The grid's scroll handler yields to the message loop, where the step's
// update is painted; the loop after it then finds nothing left to paint. A
// step of one row moves the pixels already drawn and paints only the row that
// came into view, at the bottom or, on the way back, below the headings.
TEST_F(ScrollingEnhancedGrid, AOneRowStepPaintsOnceAndOnlyTheRowThatCameIntoView) {
  QAbstractScrollArea& view = viewOf(form, grid());
  QWidget& viewport = *view.viewport();
  QScrollBar& bar = *view.verticalScrollBar();
  // The first step also tidies away the editor lying over the cells.
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  driver.pumpMessages();
  int row = qt::pixelsOf(Single(FlexGrid::DefaultRowHeight), viewport.logicalDpiY());
  struct Step {
    QAbstractSlider::SliderAction action;
    QRect strip;
  };
  for (const Step& step : {Step{QAbstractSlider::SliderSingleStepAdd,
                                QRect(0, viewport.height() - row, viewport.width(), row)},
                           Step{QAbstractSlider::SliderSingleStepSub, QRect(0, row, viewport.width(), row)}}) {
    PaintLog log(viewport), across(*view.horizontalScrollBar());
    bar.triggerAction(step.action);
    EXPECT_EQ(log.paints.size(), 1u) << "painted inside the scroll handler's yield";
    driver.pumpMessages();
    ASSERT_EQ(log.paints.size(), 1u) << "paints of one step";
    EXPECT_EQ(log.paints[0].boundingRect(), step.strip);
    EXPECT_TRUE(across.paints.empty()) << "the bar that did not move was painted";
  }
  EXPECT_EQ(grid().get_TopRow(), 2);
}

// A record grid whose window shrank: the horizontal bar that comes takes the
// room of the last row, so the vertical one comes too; at the end of either
// bar the last row and column lie whole at the viewport's end, with less than
// a line of room after them.
class ShrunkRecordGrid : public testing::TesselFixture {
 protected:
  ShrunkRecordGrid() {
    fill(12, 4);  // 12 x 240 by 4 x 1000 twips: they fit the control
    driver.pumpMessages();
  }
  QAbstractScrollArea& view() { return viewOf(form, grid()); }
  QRect lastCellPixels() {
    FlexGrid::CellBounds b = *grid().cellBounds(grid().get_Rows() - 1, grid().get_Cols() - 1);
    int dpiX = view().logicalDpiX(), dpiY = view().logicalDpiY();
    return QRect(QPoint(qt::pixelsOf(Single(b.left), dpiX), qt::pixelsOf(Single(b.top), dpiY)),
                 QPoint(qt::pixelsOf(Single(b.left + b.width), dpiX) - 1,
                        qt::pixelsOf(Single(b.top + b.height), dpiY) - 1));
  }
};

TEST_F(ShrunkRecordGrid, ShowsBothBarsAndStopsWithTheLastRowWholeAtTheBottom) {
  EXPECT_FALSE(view().verticalScrollBar()->isVisible());
  // The rows still fit, the columns no longer do.
  driver.resize(control, 3900, 3100);
  driver.pumpMessages();
  ASSERT_TRUE(view().horizontalScrollBar()->isVisible());
  ASSERT_TRUE(view().verticalScrollBar()->isVisible()) << "the last row lies under the horizontal bar";
  QWidget& viewport = *view().viewport();
  for (QScrollBar* bar : {view().verticalScrollBar(), view().horizontalScrollBar()}) {
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    driver.pumpMessages();
  }
  // Whole, and with less than a row below it: a TopRow one row less would cut it.
  QRect last = lastCellPixels();
  int rowPixels = qt::pixelsOf(Single(FlexGrid::DefaultRowHeight), view().logicalDpiY());
  EXPECT_LE(last.bottom(), viewport.height() - 1);
  EXPECT_GT(last.bottom() + rowPixels, viewport.height() - 1) << "rows' room past the last one";
  EXPECT_LE(last.right(), viewport.width() - 1);
  EXPECT_GT(last.right() + qt::pixelsOf(1000, view().logicalDpiX()), viewport.width() - 1);
  // The keys bring the last row into view the same way.
  grid().put_TopRow(1);
  grid().put_Row(1);
  driver.pressKey(grid(), KeyCode::End, 2);
  EXPECT_EQ(grid().get_Row(), 11);
  EXPECT_LE(lastCellPixels().bottom(), viewport.height() - 1);
}

}  // namespace
}  // namespace korvel

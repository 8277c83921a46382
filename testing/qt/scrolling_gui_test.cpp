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

// A step of one row moves the pixels already drawn and paints, once, only the
// row that came into view at the bottom, or at the top on the way back.
TEST_F(ScrollingEnhancedGrid, AOneRowStepPaintsOnceAndOnlyTheRowThatCameIntoView) {
  QAbstractScrollArea& view = viewOf(form, grid());
  QWidget& viewport = *view.viewport();
  PaintLog log(viewport);
  for (QWidget* w : view.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    qDebug() << w << w->isVisible() << w->geometry();
  for (auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub}) {
    log.paints.clear();
    view.verticalScrollBar()->triggerAction(action);
    QApplication::processEvents();
    ASSERT_EQ(log.paints.size(), 1u) << "paints of one step";
    QRect painted = log.paints[0].boundingRect();
    EXPECT_EQ(painted.width(), viewport.width());
    EXPECT_LE(painted.height(), qt::pixelsOf(Single(FlexGrid::DefaultRowHeight), viewport.logicalDpiY()) + 1);
  }
}

}  // namespace
}  // namespace korvel

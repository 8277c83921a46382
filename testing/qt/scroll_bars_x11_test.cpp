// The record grid's scroll bars in a real window, used with a real pointer:
// the test starts an X server of its own (Xvfb), shrinks the window and drags
// the bars' thumbs with xdotool, and stops the server at its end. Where Xvfb
// or xdotool is missing, the tests are skipped with the reason.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <string>

#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/form.h"
#include "korvel/recordgrid/Tessel.h"
#include "testing/qt/x_server.h"

namespace korvel {
namespace {

std::string skipReason;  // why the tests cannot run here, or empty

// xdotool's commands, and a moment for what the drag's last moves set off.
void xdotool(const QStringList& commands) {
  testing::xdotool(commands);
  QTest::qWait(100);
}

QPoint thumbCentre(QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.subControls = QStyle::SC_All;
  QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
  return bar.mapToGlobal(thumb.center());
}

// Presses on the thumb and lets it go past the bar's far end, a few moves on the way.
void dragThumbToTheEnd(QScrollBar& bar) {
  QPoint from = thumbCentre(bar);
  QPoint past = bar.orientation() == Qt::Vertical ? QPoint(from.x(), bar.mapToGlobal(QPoint(0, bar.height())).y() + 40)
                                                  : QPoint(bar.mapToGlobal(QPoint(bar.width(), 0)).x() + 40, from.y());
  QPoint half = (from + past) / 2;
  auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
  xdotool(at(from) + QStringList{"sleep", "0.1", "mousedown", "1", "sleep", "0.1"} + at(half) +
          QStringList{"sleep", "0.1"} + at(past) + QStringList{"sleep", "0.1", "mouseup", "1"});
}

class ScrollBarsInAWindow : public ::testing::Test {
 protected:
  ScrollBarsInAWindow() {
    if (!skipReason.empty()) return;
    form = std::make_unique<qt::Form>();
    form->setUnattended(true);
    control = &form->add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
    control->put_Rows(40);
    control->put_Cols(6);
    for (Long r = 0; r < 40; ++r)
      for (Long c = 0; c < 6; ++c) control->put_TextMatrix(r, c, u"r" + integerText(r) + u"c" + integerText(c));
    // As in an application's window: the layout sizes the control with the window.
    auto* layout = new QVBoxLayout(&form->widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&form->widgetOf(*control));
    form->widget().resize(600, 700);
    form->widget().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form->widget()));
  }

  FlexGrid& grid() { return control->grid(); }
  QAbstractScrollArea& view() { return *qobject_cast<QAbstractScrollArea*>(form->widgetOf(grid())); }
  // Where a cell lies on the viewport.
  QRect cellPixels(Long row, Long col) {
    FlexGrid::CellBounds b = *grid().cellBounds(row, col);
    int dpiX = view().logicalDpiX(), dpiY = view().logicalDpiY();
    return QRect(QPoint(qt::pixelsOf(Single(b.left), dpiX), qt::pixelsOf(Single(b.top), dpiY)),
                 QPoint(qt::pixelsOf(Single(b.left + b.width), dpiX) - 1,
                        qt::pixelsOf(Single(b.top + b.height), dpiY) - 1));
  }

  std::unique_ptr<qt::Form> form;
  Tessel* control = nullptr;
};

TEST_F(ScrollBarsInAWindow, AfterTheWindowShrinksBothBarsShowAndStopWithTheLastLineWhole) {
  if (!skipReason.empty()) GTEST_SKIP() << skipReason;
  EXPECT_FALSE(view().horizontalScrollBar()->isVisible()) << "six columns fit 600 pixels";
  QWidget& window = form->widget();
  xdotool({"windowsize", QString::number(window.winId()), "330", "240"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == 330 && window.height() == 240; }, 5000));
  QTest::qWait(50);
  QScrollBar& down = *view().verticalScrollBar();
  QScrollBar& across = *view().horizontalScrollBar();
  ASSERT_TRUE(down.isVisible());
  ASSERT_TRUE(across.isVisible());

  dragThumbToTheEnd(down);
  EXPECT_EQ(grid().get_TopRow(), grid().lastScrollPosition().row);
  QWidget& viewport = *view().viewport();
  int lastBottom = cellPixels(39, 1).bottom();
  EXPECT_LE(lastBottom, viewport.height() - 1) << "the last row lies under the horizontal bar";
  EXPECT_GT(lastBottom + cellPixels(39, 1).height(), viewport.height() - 1) << "a row's room left past the last row";

  dragThumbToTheEnd(across);
  EXPECT_EQ(grid().get_LeftCol(), grid().lastScrollPosition().col);
  int lastRight = cellPixels(39, 5).right();
  EXPECT_LE(lastRight, viewport.width() - 1);
  EXPECT_GT(lastRight + cellPixels(39, 5).width(), viewport.width() - 1);
}

}  // namespace
}  // namespace korvel

// The server starts before the application that connects to it; listing the
// tests needs neither.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  auto server = korvel::testing::XServer::start(korvel::skipReason);
  if (!server) {
    std::printf("skipping the X11 tests: %s\n", korvel::skipReason.c_str());
    return RUN_ALL_TESTS();
  }
  std::printf("X server on display %s\n", server->display().c_str());
  int code;
  {
    QApplication application(argc, argv);
    code = RUN_ALL_TESTS();
  }
  return code;
}

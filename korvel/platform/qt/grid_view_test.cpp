#include "korvel/platform/qt/grid_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "testing/flex_grid_checks.h"
#include "testing/qt/application.h"
#include "testing/qt/direct_entry.h"

namespace korvel::qt {
namespace {

using testing::DirectEntry;
using testing::GridOnHost;
using testing::RecordingGridEvents;

// A grid of 20 rows by 5 columns shown in a borderless view the grid's size.
class GridViewTest : public ::testing::Test {
 protected:
  GridViewTest() : g(20, 5, 6000, 3000) {
    g.grid.put_BorderStyle(0);
    view.emplace(g.grid, entry);
    view->resize(pixelsOf(6000, view->logicalDpiX()), pixelsOf(3000, view->logicalDpiY()));
    view->show();
    QApplication::processEvents();
  }

  int px(Long twips) const { return pixelsOf(Single(twips), view->logicalDpiX()); }
  int py(Long twips) const { return pixelsOf(Single(twips), view->logicalDpiY()); }
  QImage picture() {
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    view->viewport()->render(&image);
    return image;
  }
  QPoint centreOf(Long row, Long col) const {
    FlexGrid::CellBounds b = *g.grid.cellBounds(row, col);
    return {px(b.left + b.width / 2), py(b.top + b.height / 2)};
  }

  GridOnHost g;
  DirectEntry entry;
  std::optional<GridView> view;
};

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST_F(GridViewTest, GridLinesLieWhereTheSizesPutThem) {
  g.grid.put_ColWidth(0, 600);
  g.grid.put_ColWidth(1, 1500);
  g.grid.put_RowHeight(1, 450);
  g.grid.put_GridColor(0x0000FF);      // red
  g.grid.put_BackColor(0xFFFFFF);
  QImage image = picture();
  QColor line(255, 0, 0), back(255, 255, 255);
  int midRow1 = py(240 + 225), right1 = px(600 + 1500) - 1, bottom1 = py(240 + 450) - 1;
  EXPECT_EQ(at(image, right1, midRow1), line);
  EXPECT_EQ(at(image, right1 - 1, midRow1), back);
  EXPECT_EQ(at(image, px(600 + 750), bottom1), line);
  EXPECT_EQ(at(image, px(600 + 750), bottom1 - 1), back);
  EXPECT_EQ(at(image, px(600 + 750), bottom1 + 1), back);
}

// Aligned right and to the bottom, what does not fit would reach into cells
// painted before it, which nothing paints over again.
// Flat lines take the grid's colour; inset and raised ones the palette's
// light and dark, each on the edges that make the cell look sunk or raised.
TEST_F(GridViewTest, GridLineStylesDrawTheirEdges) {
  const QPalette& palette = view->palette();
  // The palette's colours as an image keeps them, eight bits a channel.
  QColor back(255, 255, 255), line(255, 0, 0), light(palette.color(QPalette::Light).rgb()),
      dark(palette.color(QPalette::Dark).rgb());
  struct Case {
    Long style;
    QColor topLeft, bottomRight;
  };
  g.grid.put_BackColor(0xFFFFFF);
  g.grid.put_GridColor(0x0000FF);
  g.grid.put_Row(9);  // away from the cell looked at
  for (const Case& c : {Case{0, back, back}, Case{1, back, line}, Case{2, dark, light}, Case{3, light, dark}}) {
    g.grid.put_GridLines(c.style);
    QImage image = picture();
    FlexGrid::CellBounds b = *g.grid.cellBounds(3, 2);
    int left = px(b.left), top = py(b.top), right = px(b.left + b.width) - 1, bottom = py(b.top + b.height) - 1;
    EXPECT_EQ(at(image, left, (top + bottom) / 2), c.topLeft) << "style " << c.style;
    EXPECT_EQ(at(image, (left + right) / 2, top), c.topLeft) << "style " << c.style;
    EXPECT_EQ(at(image, right, (top + bottom) / 2), c.bottomRight) << "style " << c.style;
    EXPECT_EQ(at(image, (left + right) / 2, bottom), c.bottomRight) << "style " << c.style;
  }
}

TEST_F(GridViewTest, ATextOrPictureLargerThanItsCellStaysInIt) {
  g.grid.put_BackColor(0xFFFFFF);
  g.grid.put_ForeColor(0);
  g.grid.put_ColWidth(2, 300);
  g.grid.put_Row(2);
  g.grid.put_Col(2);
  g.grid.put_CellAlignment(7);  // right, centre
  g.grid.put_Text(u"WWWWWWWWWWWWWWWW");
  auto black = std::make_shared<Picture>(100, 40);
  for (Long y = 0; y < 40; ++y)
    for (Long x = 0; x < 100; ++x) black->setPixel(x, y, 0);
  g.grid.put_Row(6);
  g.grid.putref_CellPicture(black);
  g.grid.put_CellPictureAlignment(8);  // right, bottom
  g.grid.put_Row(9);  // away from the cells looked at
  QImage image = picture();
  auto white = [&](Long row, Long col) {
    FlexGrid::CellBounds b = *g.grid.cellBounds(row, col);
    for (int y = py(b.top); y < py(b.top + b.height) - 1; ++y)
      for (int x = px(b.left); x < px(b.left + b.width) - 1; ++x)
        if (at(image, x, y) != QColor(255, 255, 255)) return false;
    return true;
  };
  EXPECT_TRUE(white(2, 1)) << "the text reached the cell before it";
  EXPECT_TRUE(white(6, 1)) << "the picture reached the cell before it";
  EXPECT_TRUE(white(5, 2)) << "the picture reached the cell above it";
}

TEST_F(GridViewTest, ColoursSelectionAndPictures) {
  g.grid.put_BackColor(0xFFFFFF);
  g.grid.put_BackColorSel(0x00FF00);
  g.grid.put_BackColorFixed(0x808080);
  g.grid.put_FocusRect(0);  // the current cell shows highlighted too
  g.grid.put_Row(2);
  g.grid.put_Col(1);
  g.grid.put_CellBackColor(0xFF0000);  // blue
  auto red = std::make_shared<Picture>(4, 4);
  for (Long y = 0; y < 4; ++y)
    for (Long x = 0; x < 4; ++x) red->setPixel(x, y, 0xFF0000);
  g.grid.put_Row(3);
  g.grid.put_Col(3);
  g.grid.putref_CellPicture(red);
  g.grid.put_CellPictureAlignment(4);
  g.grid.put_Row(4);
  g.grid.put_Col(1);
  g.grid.put_RowSel(5);
  g.grid.put_ColSel(2);
  QImage image = picture();
  QPoint blue = centreOf(2, 1), pictured = centreOf(3, 3), fixed = centreOf(0, 2);
  EXPECT_EQ(at(image, blue.x(), blue.y()), QColor(0, 0, 255));
  EXPECT_EQ(at(image, pictured.x(), pictured.y()), QColor(255, 0, 0));
  EXPECT_EQ(at(image, fixed.x() + 20, fixed.y()), QColor(128, 128, 128));
  for (auto [r, c] : {std::pair{4, 1}, {5, 2}}) {
    QPoint p = centreOf(r, c);
    EXPECT_EQ(at(image, p.x(), p.y()), QColor(0, 255, 0)) << r << "," << c;
  }
  g.grid.put_HighLight(0);
  image = picture();
  QPoint p = centreOf(5, 2);
  EXPECT_EQ(at(image, p.x(), p.y()), QColor(255, 255, 255));
}

// Painted at device pixel ratio 2 the view is its ratio-1 picture at twice
// the size: a cell's grid lines on the two device pixels of its last logical
// one, and a picture's pixels as blocks of two by two, not blurred.
TEST_F(GridViewTest, AtRatioTwoLinesAndPicturesKeepTheirPixels) {
  g.grid.put_BackColor(0xFFFFFF);
  g.grid.put_GridColor(0x000000);
  auto pattern = std::make_shared<Picture>(2, 2);
  pattern->setPixel(0, 0, 0xFF0000);
  pattern->setPixel(1, 0, 0x0000FF);
  pattern->setPixel(0, 1, 0x0000FF);
  pattern->setPixel(1, 1, 0xFF0000);
  g.grid.put_Row(3);
  g.grid.put_Col(3);
  g.grid.putref_CellPicture(pattern);
  g.grid.put_CellPictureAlignment(0);  // left, top
  g.grid.put_Row(1);
  g.grid.put_Col(1);
  QImage one = picture();
  QImage two(view->viewport()->size() * 2, QImage::Format_RGB32);
  two.setDevicePixelRatio(2);
  view->viewport()->render(&two);
  FlexGrid::CellBounds b = *g.grid.cellBounds(3, 3);
  QPoint corner(px(b.left), py(b.top));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(two.pixel(2 * corner.x() + x, 2 * corner.y() + y), one.pixel(corner.x() + x / 2, corner.y() + y / 2))
          << "picture pixel " << x << ", " << y;
  int right = px(b.left + b.width) - 1, middle = py(b.top + b.height / 2);
  ASSERT_EQ(QColor(one.pixel(right, middle)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(two.pixel(2 * right, 2 * middle)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(two.pixel(2 * right + 1, 2 * middle)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(two.pixel(2 * right - 1, 2 * middle)), QColor(255, 255, 255));
}

// Records the regions the viewport is asked to paint.
class PaintRegions : public QObject {
 public:
  QRegion painted;
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return false;
  }
};

TEST_F(GridViewTest, RepaintsCoverWhatTheNoticesNameAndRedrawOffNothing) {
  PaintRegions regions;
  view->viewport()->installEventFilter(&regions);
  g.grid.put_TextMatrix(3, 2, u"changed");
  QApplication::processEvents();
  FlexGrid::CellBounds b = *g.grid.cellBounds(3, 2);
  QRect cell(QPoint(px(b.left), py(b.top)), QPoint(px(b.left + b.width) - 1, py(b.top + b.height) - 1));
  EXPECT_EQ(regions.painted.boundingRect(), cell);
  regions.painted = {};
  g.grid.put_RowHeight(5, 600);  // rows 5 on move
  QApplication::processEvents();
  EXPECT_EQ(regions.painted.boundingRect(),
            QRect(0, py(g.grid.cellBounds(5, 0)->top), view->viewport()->width(),
                  view->viewport()->height() - py(g.grid.cellBounds(5, 0)->top)));
  // Rows that come past the visible ones show nowhere; a row removed moves
  // those below it and may make the one before it current; one removed above
  // the top row moves every scrollable row.
  auto fromTopOf = [&](Long row) {
    int top = py(g.grid.cellBounds(row, 0)->top);
    return QRect(0, top, view->viewport()->width(), view->viewport()->height() - top);
  };
  regions.painted = {};
  g.grid.put_Rows(40);
  QApplication::processEvents();
  EXPECT_TRUE(regions.painted.isEmpty());
  g.grid.RemoveItem(4);
  QApplication::processEvents();
  EXPECT_EQ(regions.painted.boundingRect(), fromTopOf(3));
  g.grid.put_TopRow(6);
  QApplication::processEvents();
  regions.painted = {};
  g.grid.RemoveItem(2);
  QApplication::processEvents();
  EXPECT_EQ(regions.painted.boundingRect(), view->viewport()->rect());

  regions.painted = {};
  g.grid.put_Redraw(False);
  g.grid.put_TextMatrix(3, 2, u"unseen");
  QApplication::processEvents();
  EXPECT_TRUE(regions.painted.isEmpty());
  g.grid.put_Redraw(True);  // everything is drawn again
  QApplication::processEvents();
  EXPECT_EQ(regions.painted.boundingRect(), view->viewport()->rect());
  view->viewport()->removeEventFilter(&regions);
}

TEST_F(GridViewTest, AGridWithoutCellsPaintsItsBackgroundAlone) {
  view->setFocus();
  ASSERT_TRUE(view->hasFocus());
  g.grid.put_FixedRows(0);
  g.grid.put_FixedCols(0);
  g.grid.put_Rows(0);
  g.grid.put_BackColorBkg(0x00FF00);
  QImage image = picture();  // the entry fails the test on any error raised
  EXPECT_EQ(at(image, 5, 5), QColor(0, 255, 0));
}

// What the screen shows of the viewport: the pixels Qt kept and moved, not a
// fresh paint.
QImage onScreen(QWidget& widget) {
  QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
  QImage shown = QGuiApplication::primaryScreen()
                     ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
                     .toImage();
  return shown.convertToFormat(QImage::Format_RGB32);
}

struct ScrollStep {
  const char* name;
  Long size;                           // twips of the lines scrolled; 250 and 1000 are no whole pixels
  QAbstractSlider::SliderAction action;
  bool down;                           // the vertical bar, else the horizontal one
  QRect (*strip)(QSize viewport, int fixedEnd, int line);  // what comes into view
};

void PrintTo(const ScrollStep& step, std::ostream* os) { *os << step.name; }

class GridViewScrollStep : public GridViewTest, public ::testing::WithParamInterface<ScrollStep> {};

// One step paints once, only the line that came into view, and what the
// screen then shows is what a fresh paint draws.
TEST_P(GridViewScrollStep, MovesThePixelsDrawnAndPaintsOnlyWhatCameIntoView) {
  const ScrollStep& step = GetParam();
  for (Long r = 0; r < 20; ++r)
    for (Long c = 0; c < 5; ++c) g.grid.put_TextMatrix(r, c, u"r" + integerText(r) + u"c" + integerText(c));
  g.grid.put_Cols(12);
  if (step.down)
    for (Long r = 0; r < 20; ++r) g.grid.put_RowHeight(r, step.size);
  else
    for (Long c = 0; c < 12; ++c) g.grid.put_ColWidth(c, step.size);
  g.grid.put_TopRow(4);
  g.grid.put_LeftCol(3);
  QApplication::processEvents();
  QScrollBar* bar = step.down ? view->verticalScrollBar() : view->horizontalScrollBar();
  QWidget& viewport = *view->viewport();
  PaintRegions regions;
  viewport.installEventFilter(&regions);
  bar->triggerAction(step.action);
  QApplication::processEvents();
  viewport.removeEventFilter(&regions);
  int fixedEnd = step.down ? py(g.grid.rowDistance(0, 1)) : px(g.grid.colDistance(0, 1));
  int line = step.down ? py(step.size) : px(step.size);
  QRect expected = step.strip ? step.strip(viewport.size(), fixedEnd, line) : viewport.rect();
  EXPECT_EQ(regions.paints, 1);
  EXPECT_EQ(regions.painted.boundingRect(), expected);
  EXPECT_EQ(onScreen(viewport), viewport.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

QRect atTheEnd(QSize viewport, int, int line) { return {0, viewport.height() - line, viewport.width(), line}; }
QRect belowTheFixedRow(QSize viewport, int fixedEnd, int line) { return {0, fixedEnd, viewport.width(), line}; }
QRect atTheRight(QSize viewport, int, int line) { return {viewport.width() - line, 0, line, viewport.height()}; }
QRect rightOfTheFixedCol(QSize viewport, int fixedEnd, int line) { return {fixedEnd, 0, line, viewport.height()}; }

INSTANTIATE_TEST_SUITE_P(
    Steps, GridViewScrollStep,
    ::testing::Values(ScrollStep{"row_down", 240, QAbstractSlider::SliderSingleStepAdd, true, atTheEnd},
                      ScrollStep{"row_up", 240, QAbstractSlider::SliderSingleStepSub, true, belowTheFixedRow},
                      ScrollStep{"col_right", 1200, QAbstractSlider::SliderSingleStepAdd, false, atTheRight},
                      ScrollStep{"col_left", 1200, QAbstractSlider::SliderSingleStepSub, false, rightOfTheFixedCol},
                      ScrollStep{"uneven_col_right", 1000, QAbstractSlider::SliderSingleStepAdd, false, nullptr},
                      ScrollStep{"uneven_row_down", 250, QAbstractSlider::SliderSingleStepAdd, true, nullptr},
                      ScrollStep{"uneven_row_up", 250, QAbstractSlider::SliderSingleStepSub, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridViewTest, ScrollBarsDriveTopRowAndFollowIt) {
  QScrollBar* bar = view->verticalScrollBar();
  g.grid.put_TopRow(7);
  EXPECT_EQ(bar->value(), 7);
  bar->setValue(8);
  EXPECT_EQ(g.grid.get_TopRow(), 8);
  g.grid.put_Rows(3);  // everything shows: nothing to scroll
  g.grid.put_TopRow(1);
  EXPECT_EQ(bar->maximum(), bar->minimum());
}

// The viewport the bars leave is the grid's client area; at a bar's end the
// last line lies whole at the viewport's end, and one line further would not.
TEST_F(GridViewTest, AtTheBarsEndsTheLastRowAndColumnLieWholeAtTheViewportsEnd) {
  g.grid.put_Cols(9);
  QApplication::processEvents();
  QWidget& viewport = *view->viewport();
  ASSERT_TRUE(view->verticalScrollBar()->isVisible());
  ASSERT_TRUE(view->horizontalScrollBar()->isVisible());
  EXPECT_EQ(g.grid.clientHeight(), Single(twipsOf(viewport.height(), view->logicalDpiY())));
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
  std::optional<QRect> last = [&]() -> std::optional<QRect> {
    FlexGrid::CellBounds b = *g.grid.cellBounds(19, 8);
    return QRect(QPoint(px(b.left), py(b.top)), QPoint(px(b.left + b.width) - 1, py(b.top + b.height) - 1));
  }();
  EXPECT_LE(last->bottom(), viewport.height() - 1);
  EXPECT_LE(last->right(), viewport.width() - 1);
  Long top = g.grid.get_TopRow(), left = g.grid.get_LeftCol();
  EXPECT_GT(last->bottom() + py(g.grid.get_RowHeight(top - 1)), viewport.height() - 1);
  EXPECT_GT(last->right() + px(1000), viewport.width() - 1);
  // The wheel stops there too; a TopRow the host sets further stays, within its bar.
  QWheelEvent wheel(QPointF(10, 10), viewport.mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&viewport, &wheel);
  EXPECT_EQ(g.grid.get_TopRow(), top);
  g.grid.put_TopRow(19);
  EXPECT_EQ(view->verticalScrollBar()->value(), 19);
  EXPECT_EQ(g.grid.get_LeftCol(), left);
}

// A grid that just fits shows no bar; shrunk so that it needs one bar, whose
// room then makes the other needed, it shows both.
TEST_F(GridViewTest, EachBarShowsWhenTheRoomTheOtherLeavesIsTooSmall) {
  g.grid.put_Rows(12);  // 12 x 240 twips fill 2880 of the 3000
  g.grid.put_Cols(6);   // 6 x 1000 fill the 6000
  QApplication::processEvents();
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  view->resize(view->width() - 1, view->height());
  QApplication::processEvents();
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << "the horizontal bar hides the last row";
  view->resize(px(6000), py(3000));
  QApplication::processEvents();
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

TEST_F(GridViewTest, MouseAndKeysReachTheGridInTwips) {
  RecordingGridEvents events(g.grid);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(4, 2));
  EXPECT_EQ(g.grid.get_Row(), 4);
  EXPECT_EQ(g.grid.get_Col(), 2);
  EXPECT_EQ(g.grid.get_MouseRow(), 4);
  std::vector<std::string> seen = events.take();
  std::erase_if(seen, [](const std::string& e) { return e.starts_with("MouseMove"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"LeaveCell 1,1", "RowColChange 4,2", "EnterCell 4,2",
                                            "SelChange 4,2", "MouseDown 4,2", "MouseUp 4,2", "Click 4,2"}));
  QTest::keyClick(view.operator->(), Qt::Key_Down);
  EXPECT_EQ(g.grid.get_Row(), 5);
  // A double click as the window system sends it: press, release, double click, release.
  QPoint p = centreOf(6, 2);
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
  seen = events.take();
  std::erase_if(seen, [](const std::string& e) { return !e.starts_with("Mouse") && !e.ends_with("Click 6,2"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"MouseDown 6,2", "MouseUp 6,2", "Click 6,2", "DblClick 6,2"}));
}

TEST_F(GridViewTest, DraggingAHeaderEdgeSizesTheColumnWhereAllowed) {
  FlexGrid::CellBounds b = *g.grid.cellBounds(0, 2);
  QPoint edge(px(b.left + b.width) - 1, py(b.height / 2));
  auto drag = [&] {
    QTest::mouseMove(view->viewport(), edge);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(view->viewport(), edge + QPoint(20, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, edge + QPoint(20, 0));
  };
  drag();  // AllowUserResizing 0: a click on the header selects the column
  EXPECT_EQ(g.grid.get_ColWidth(2), -1);
  EXPECT_EQ(g.grid.get_Col(), 2);
  g.grid.put_Col(1);
  g.grid.put_AllowUserResizing(1);
  drag();
  EXPECT_NEAR(g.grid.get_ColWidth(2), 1000 + twipsOf(20, view->logicalDpiX()), 1);
  EXPECT_EQ(g.grid.get_Col(), 1);
}

TEST_F(GridViewTest, TheGridsToolTipTextShowsOverIt) {
  g.grid.put_ToolTipText(u"Zoë's cell");
  QPoint at = centreOf(2, 2);
  QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString::fromUtf16(u"Zoë's cell"));
  g.grid.put_ToolTipText(u"");
  QApplication::sendEvent(view->viewport(), &help);
  // Qt lets a tooltip go after a short delay of its own.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(GridViewTest, ThePointerIsTheGridsOrASplitterOverAnEdge) {
  g.grid.put_MousePointer(11);
  QTest::mouseMove(view->viewport(), centreOf(3, 3));
  EXPECT_EQ(view->viewport()->cursor().shape(), Qt::WaitCursor);
  g.grid.put_AllowUserResizing(1);
  FlexGrid::CellBounds b = *g.grid.cellBounds(0, 2);
  QTest::mouseMove(view->viewport(), QPoint(px(b.left + b.width) - 1, py(b.height / 2)));
  EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SplitHCursor);
}

TEST_F(GridViewTest, WheelScrollsThreeRowsANotchAndPartsOfNotchesAddUp) {
  auto turn = [&](QPoint degreesTimes8) {
    QWheelEvent wheel(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), {}, degreesTimes8,
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  };
  turn({0, -120});
  EXPECT_EQ(g.grid.get_TopRow(), 4);
  turn({0, -60});
  EXPECT_EQ(g.grid.get_TopRow(), 4);
  turn({0, -60});
  EXPECT_EQ(g.grid.get_TopRow(), 7);
  turn({0, 240});
  EXPECT_EQ(g.grid.get_TopRow(), 1);
}

// The pixels of a picture that differ from its top left one, the background.
QRect inkOf(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) ink |= QRect(x, y, 1, 1);
  return ink;
}

struct CheckCase {
  Picture::Meaning meaning;
  bool enabled;
};

class CheckBoxCellTest : public GridViewTest, public ::testing::WithParamInterface<CheckCase> {};

// A check-box cell shows the indicator a QTableView shows for a checkable
// item in the same state, centred in the cell as its picture is placed.
TEST_P(CheckBoxCellTest, TheCellShowsTheIndicatorOfAQTableView) {
  const CheckCase& c = GetParam();
  auto box = std::make_shared<Picture>(19, 18);
  box->setMeaning(c.meaning);
  g.grid.put_Row(2);
  g.grid.put_Col(2);
  g.grid.put_CellPictureAlignment(4);
  g.grid.putref_CellPicture(box);
  g.grid.put_Row(5);  // the current cell lies elsewhere
  g.grid.put_Col(4);
  view->setEnabled(c.enabled);
  FlexGrid::CellBounds b = *g.grid.cellBounds(2, 2);
  QRect cell(QPoint(px(b.left), py(b.top)), QPoint(px(b.left + b.width) - 2, py(b.top + b.height) - 2));
  QImage ours = picture().copy(cell);

  QStandardItemModel model(1, 1);
  auto* item = new QStandardItem;
  item->setCheckable(true);
  item->setCheckState(c.meaning == Picture::Meaning::CheckedBox ? Qt::Checked : Qt::Unchecked);
  model.setItem(0, 0, item);
  QTableView table;
  table.setModel(&model);
  table.setFocusPolicy(Qt::NoFocus);
  table.setShowGrid(false);
  table.setEnabled(c.enabled);  // a disabled grid beside a disabled table
  table.resize(300, 200);
  table.show();
  QApplication::processEvents();
  QImage theirs = table.viewport()->grab(table.visualRect(model.index(0, 0))).toImage();

  QRect ourInk = inkOf(ours), theirInk = inkOf(theirs);
  ASSERT_FALSE(theirInk.isEmpty());
  EXPECT_EQ(ours.copy(ourInk).convertToFormat(QImage::Format_RGB32),
            theirs.copy(theirInk).convertToFormat(QImage::Format_RGB32));
  EXPECT_LE(std::abs(ourInk.center().x() - ours.rect().center().x()), 1) << "centred across";
  EXPECT_LE(std::abs(ourInk.center().y() - ours.rect().center().y()), 1) << "centred down";
}

INSTANTIATE_TEST_SUITE_P(States, CheckBoxCellTest,
                         ::testing::Values(CheckCase{Picture::Meaning::CheckedBox, true},
                                           CheckCase{Picture::Meaning::UncheckedBox, true},
                                           CheckCase{Picture::Meaning::CheckedBox, false},
                                           CheckCase{Picture::Meaning::UncheckedBox, false}));

}  // namespace
}  // namespace korvel::qt

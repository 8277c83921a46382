// The demo form: what it shows (both grids with their data, their lines where
// the sizes put them, the screenshot the program writes) and what it adds to
// the controls, used as a person uses it, with clicks and keys sent as Qt
// events on the offscreen platform. The controls' own behaviour under a
// person's input is tested on the Qt form itself (testing/qt/controls_gui_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "apps/demo/demo_form.h"
#include "apps/demo/demo_options.h"
#include "apps/korvel/sample_database.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/grid_view.h"
#include "testing/qt/application.h"
#include "testing/temp_dir.h"

namespace korvel::demo {
namespace {

// The demo form on the sample database, its window active.
class DemoFormTest : public ::testing::Test {
 protected:
  DemoFormTest() {
    String path = fromUtf8((dir / "sample.db").string());
    CreateSampleDatabase(path);
    form = std::make_unique<DemoForm>(OpenSqliteDatabase(path), fromUtf8(SampleQuery), true);
    form->window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form->window()));
  }

  QWidget& viewportOf(const FlexGrid& grid) {
    return *dynamic_cast<qt::GridView&>(*form->form().widgetOf(grid)).viewport();
  }
  // Where the grid's cells start on the form's picture.
  QPoint originOf(const FlexGrid& grid) { return viewportOf(grid).mapTo(&form->window(), QPoint(0, 0)); }
  QPoint centreOf(const FlexGrid& grid, Long row, Long col) {
    FlexGrid::CellBounds b = *grid.cellBounds(row, col);
    int dpi = form->window().logicalDpiX();
    return {qt::pixelsOf(Single(b.left + b.width / 2), dpi), qt::pixelsOf(Single(b.top + b.height / 2), dpi)};
  }
  void click(const FlexGrid& grid, Long row, Long col) {
    QTest::mouseClick(&viewportOf(grid), Qt::LeftButton, {}, centreOf(grid, row, col));
    form->form().pumpMessages();
  }

  testing::TempDir dir;
  std::unique_ptr<DemoForm> form;
};

// The share of the picture in its commonest colour.
double commonestShare(const QImage& image) {
  std::map<QRgb, long> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  long most = 0;
  for (auto [colour, n] : counts) most = std::max(most, n);
  return double(most) / (double(image.width()) * image.height());
}

TEST_F(DemoFormTest, BothGridsShowTheirRecords) {
  EXPECT_EQ(form->recordGrid().get_TextMatrix(1, 2), u"Zoë Ångström");
  EXPECT_EQ(form->enhancedGrid().get_Rows(), 21);
  QImage picture = form->screenshot();
  ASSERT_FALSE(picture.isNull());
  EXPECT_LT(commonestShare(picture), 0.6) << "the picture is nearly one colour";
  // Every grid's data rows are drawn in the window colour with dark text: the
  // area of each grid holds many pixels of either.
  for (const FlexGrid* grid : {&form->recordGrid().grid(), &form->enhancedGrid().grid()}) {
    QPoint origin = originOf(*grid);
    FlexGrid::CellBounds cell = *grid->cellBounds(2, 2);
    int dpi = form->window().logicalDpiX();
    QRect area(origin + QPoint(qt::pixelsOf(cell.left, dpi), qt::pixelsOf(cell.top, dpi)),
               QSize(qt::pixelsOf(cell.width, dpi), qt::pixelsOf(cell.height, dpi)));
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 5) << "no text in cell 2,2 of " << toUtf8(grid->name());
  }
}

// Each scrollable cell ends in a line of the grid's colour on its last pixel
// column and row, wherever the twips of the sizes put it on the screen.
TEST_F(DemoFormTest, GridLinesLieWhereTheColumnWidthsAndRowHeightsPutThem) {
  QImage picture = form->screenshot();
  int dpiX = form->window().logicalDpiX(), dpiY = form->window().logicalDpiY();
  for (const FlexGrid* grid : {&form->recordGrid().grid(), &form->enhancedGrid().grid()}) {
    ASSERT_EQ(grid->get_GridLines(), 1);
    QRgb line = qt::colorOf(grid->get_GridColor(), form->window().palette()).rgb();
    QPoint origin = originOf(*grid);
    FlexGrid::VisibleLines shown = grid->visibleLines();
    int checked = 0;
    for (Long r = shown.rows.first; r <= std::min(shown.rows.last - 1, shown.rows.first + 5); ++r)
      for (Long c = shown.cols.first; c < shown.cols.last; ++c) {
        FlexGrid::CellBounds b = *grid->cellBounds(r, c);
        if (b.width == 0) continue;
        int right = origin.x() + qt::pixelsOf(Single(b.left + b.width), dpiX) - 1;
        int bottom = origin.y() + qt::pixelsOf(Single(b.top + b.height), dpiY) - 1;
        int midX = origin.x() + qt::pixelsOf(Single(b.left + b.width / 2), dpiX);
        int midY = origin.y() + qt::pixelsOf(Single(b.top + b.height / 2), dpiY);
        if (right >= picture.width() || bottom >= picture.height()) continue;
        EXPECT_EQ(picture.pixel(right, midY), line) << toUtf8(grid->name()) << " column " << c << " row " << r;
        EXPECT_EQ(picture.pixel(midX, bottom), line) << toUtf8(grid->name()) << " row " << r << " column " << c;
        ++checked;
      }
    EXPECT_GT(checked, 10) << toUtf8(grid->name());
  }
}

TEST_F(DemoFormTest, TheCityColumnIsEditedWithTheHostsOwnList) {
  const FlexGrid& grid = form->enhancedGrid().grid();
  QComboBox& picker = *form->cityPicker();
  EXPECT_FALSE(picker.isVisible());
  click(grid, 5, 3);
  ASSERT_TRUE(picker.isVisible());
  QPoint centre = viewportOf(grid).mapTo(&form->form().widgetOf(form->enhancedGrid()), centreOf(grid, 5, 3));
  EXPECT_TRUE(picker.geometry().contains(centre));
  picker.setFocus();
  QTest::keyClick(&picker, Qt::Key_Down);
  form->form().pumpMessages();
  EXPECT_NE(grid.get_TextMatrix(5, 3), u"Inverness");
  EXPECT_EQ(QString::fromStdU16String(grid.get_TextMatrix(5, 3)), picker.currentText());
  click(grid, 6, 2);
  EXPECT_FALSE(picker.isVisible());
}

TEST_F(DemoFormTest, TheEventLogListsTheControlsEventsAsTheyArrive) {
  auto logged = [&] { return form->eventLog().toPlainText().split('\n'); };
  qsizetype before = logged().size();
  const FlexGrid& enhanced = form->enhancedGrid().grid();
  QString left = QString("VerazerOvoz1.LeaveCell row=%1 col=%2").arg(enhanced.get_Row()).arg(enhanced.get_Col());
  click(enhanced, 2, 2);
  Long col = form->checkBoxCol();
  click(form->recordGrid().grid(), 2, col);
  QStringList lines = logged().mid(before);
  QStringList expected{left,
                       "VerazerOvoz1.EnterCell row=2 col=2 text=\"Marek Nowak\"",
                       QString("Tessel1.CellCheckBoxClick col=%1 value=1").arg(col)};
  qsizetype found = 0;
  for (const QString& line : lines)
    if (found < expected.size() && line == expected[found]) ++found;
  EXPECT_EQ(found, expected.size()) << lines.join('\n').toStdString();
}

TEST(DemoProgram, WritesTheScreenshotAndPrintsItsPath) {
  testing::TempDir dir;
  std::string png = (dir / "demo.png").string();
  std::string command = std::string(KORVEL_DEMO_PROGRAM) + " --screenshot '" + png + "'";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string printed;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) printed += buffer;
  EXPECT_EQ(pclose(out), 0);
  EXPECT_EQ(printed, png + "\n");
  QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  EXPECT_LT(commonestShare(picture), 0.6);
}

// With --virtual both grids show a table far larger than their windows
// without copying it: every record is there, counted, and drawn.
TEST(DemoFormVirtual, BothGridsShowALargeTableInVirtualMode) {
  testing::TempDir dir;
  DatabaseRef db = OpenSqliteDatabase(fromUtf8((dir / "many.db").string()), true);
  db->Execute(u"CREATE TABLE t (id INTEGER, name TEXT)");
  db->Execute(u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 200000) "
              u"INSERT INTO t SELECT i, 'record ' || i FROM s");
  DemoForm form(db, u"SELECT id, name FROM t ORDER BY id", true, true);
  EXPECT_TRUE(form.recordGrid().grid().isVirtual());
  EXPECT_TRUE(form.enhancedGrid().grid().isVirtual());
  EXPECT_EQ(form.recordGrid().get_TotalRecord(), 200000);
  EXPECT_EQ(form.enhancedGrid().get_Rows(), 200001);
  form.enhancedGrid().grid().put_TopRow(199990);
  EXPECT_EQ(form.enhancedGrid().get_TextMatrix(199995, 2), u"record 199995");
  QImage picture = form.screenshot();
  ASSERT_FALSE(picture.isNull());
  EXPECT_LT(commonestShare(picture), 0.6) << "the picture is nearly one colour";
}

}  // namespace
}  // namespace korvel::demo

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
#include <vector>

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
#include "testing/database_backends.h"
#include "testing/scoped_environment.h"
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
  EXPECT_EQ(picker.currentText(), "Inverness") << "the list shows the cell's city";
  picker.setFocus();
  QTest::keyClick(&picker, Qt::Key_Down);
  form->form().pumpMessages();
  EXPECT_NE(grid.get_TextMatrix(5, 3), u"Inverness");
  EXPECT_EQ(QString::fromStdU16String(grid.get_TextMatrix(5, 3)), picker.currentText());
  click(grid, 6, 2);
  EXPECT_FALSE(picker.isVisible());
}

// Laid over a city cell, the list shows the city in the grid's font.
TEST_F(DemoFormTest, TheCityListShowsItsTextInTheGridsFont) {
  const FlexGrid& grid = form->enhancedGrid().grid();
  QComboBox& picker = *form->cityPicker();
  click(grid, 5, 3);
  ASSERT_TRUE(picker.isVisible());
  EXPECT_EQ(picker.font(), qt::fontOf(*grid.get_Font()));
  EXPECT_FALSE(picker.hasFrame()) << "no frame to take the row's pixels";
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

QAction* menuItem(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>())
    if (action->text() == text) return action;
  ADD_FAILURE() << "no menu item " << text.toStdString();
  return nullptr;
}

// Hidden columns come back at the width they had, which fits their contents,
// and the cell moves that showing the check boxes makes are told in one line.
TEST_F(DemoFormTest, ShowAllGivesTheHiddenColumnsBackTheirWidths) {
  Tessel& records = form->recordGrid();
  std::vector<Long> widths;
  for (Long c = 0; c < records.get_Cols(); ++c) widths.push_back(records.grid().get_ColWidth(c));
  for (Long col : {Long(2), form->checkBoxCol()}) {
    records.grid().put_Col(col);
    menuItem(form->window(), "Hide the record grid's current &column")->trigger();
    EXPECT_TRUE(records.get_HideCol(col));
  }
  qsizetype before = form->eventLog().toPlainText().split('\n').size();
  menuItem(form->window(), "&Show all of the record grid's columns")->trigger();
  for (Long c = 0; c < records.get_Cols(); ++c) EXPECT_EQ(records.grid().get_ColWidth(c), widths[c]) << c;
  QStringList added = form->eventLog().toPlainText().split('\n').mid(before);
  EXPECT_EQ(added.size(), 1) << added.join('\n').toStdString();
}

// The built program's exit status and standard output.
struct ProgramRun {
  int status = -1;
  std::string printed;
};

ProgramRun runDemo(const std::vector<std::string>& args) {
  std::string command = KORVEL_DEMO_PROGRAM;
  for (const std::string& arg : args) {
    command += " '";
    for (char c : arg) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += '\'';
  }
  ProgramRun run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) run.printed += buffer;
  run.status = pclose(out);
  return run;
}

// The program's screenshot at a device pixel ratio, read back.
QImage programScreenshot(const testing::TempDir& dir, int ratio) {
  std::string png = (dir / ("ratio" + std::to_string(ratio) + ".png")).string();
  testing::ScopedEnvironment scale("QT_SCALE_FACTOR", std::to_string(ratio));
  runDemo({"--screenshot", png});
  return QImage(QString::fromStdString(png));
}

// At ratio 2 the program writes the window's device pixels: the layout of
// ratio 1 at twice the size, every cell's lines on the two device pixels of
// the logical one, the text drawn at the finer pixels.
TEST_F(DemoFormTest, AtRatioTwoTheScreenshotIsTheSameLayoutAtTwiceTheSize) {
  QImage one = programScreenshot(dir, 1), two = programScreenshot(dir, 2);
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(two.isNull());
  EXPECT_EQ(one.size(), form->window().size());
  EXPECT_EQ(two.size(), one.size() * 2);
  int dpiX = form->window().logicalDpiX(), dpiY = form->window().logicalDpiY();
  for (const FlexGrid* grid : {&form->recordGrid().grid(), &form->enhancedGrid().grid()}) {
    QRgb line = qt::colorOf(grid->get_GridColor(), form->window().palette()).rgb();
    QPoint origin = originOf(*grid);
    FlexGrid::VisibleLines shown = grid->visibleLines();
    int checked = 0;
    for (Long r = shown.rows.first; r < std::min(shown.rows.last, shown.rows.first + 6); ++r)
      for (Long c = shown.cols.first; c < shown.cols.last; ++c) {
        FlexGrid::CellBounds b = *grid->cellBounds(r, c);
        if (b.width == 0) continue;
        QRect cell(origin + QPoint(qt::pixelsOf(Single(b.left), dpiX), qt::pixelsOf(Single(b.top), dpiY)),
                   origin + QPoint(qt::pixelsOf(Single(b.left + b.width), dpiX) - 1,
                                   qt::pixelsOf(Single(b.top + b.height), dpiY) - 1));
        if (cell.right() >= one.width() || cell.bottom() >= one.height()) continue;
        QPoint mid = cell.center();
        ASSERT_EQ(one.pixel(cell.right(), mid.y()), line) << toUtf8(grid->name()) << " column " << c;
        for (int d : {0, 1}) {
          EXPECT_EQ(two.pixel(2 * cell.right() + d, 2 * mid.y()), line)
              << toUtf8(grid->name()) << " column " << c << " row " << r << " right edge";
          EXPECT_EQ(two.pixel(2 * mid.x(), 2 * cell.bottom() + d), line)
              << toUtf8(grid->name()) << " row " << r << " column " << c << " bottom edge";
        }
        EXPECT_NE(two.pixel(2 * cell.right() - 1, 2 * mid.y()), line) << "a line two device pixels wide";
        ++checked;
      }
    EXPECT_GT(checked, 10) << toUtf8(grid->name());
  }
  // Finer pixels draw finer text: the picture at ratio 2 is no enlarged copy.
  EXPECT_NE(two, one.scaled(two.size()));
}

TEST(DemoProgram, WritesTheScreenshotAndPrintsItsPath) {
  testing::TempDir dir;
  std::string png = (dir / "demo.png").string();
  ProgramRun run = runDemo({"--screenshot", png});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.printed, png + "\n");
  QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  EXPECT_LT(commonestShare(picture), 0.6);
}

TEST(DemoProgram, HelpPrintsTheUsageAndEnds) {
  ProgramRun run = runDemo({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.printed, DemoUsage);
}

// --db names the database as the command-line tool's option does: a file, or
// a server's connection string.
class DemoProgramDatabase : public ::testing::TestWithParam<testing::Backend> {};

TEST_P(DemoProgramDatabase, ShowsTheQueryOnTheNamedDatabase) {
  KORVEL_SKIP_WITHOUT(GetParam());
  testing::TestDatabase db(GetParam());
  db.database->Execute(u"CREATE TABLE towns (name VARCHAR(40), people INTEGER)");
  db.database->Execute(u"INSERT INTO towns VALUES ('Tromsø', 77000)");
  db.database.reset();
  testing::TempDir dir;
  std::string png = (dir / "towns.png").string();
  ProgramRun run = runDemo({"--db", db.name(), "--sql", "SELECT name, people FROM towns", "--screenshot", png});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.printed, png + "\n");
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoProgramDatabase, ::testing::ValuesIn(testing::kBackends), testing::backendName);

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

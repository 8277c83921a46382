// What the demo form adds to the controls, used as a person uses it: clicks
// and keys sent as Qt events, on the offscreen platform. The controls' own
// behaviour under a person's input is tested on the Qt form itself
// (testing/qt/controls_gui_test.cpp).
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QTest>

#include "apps/demo/demo_form.h"
#include "apps/korvel/sample_database.h"
#include "platform/base/text.h"
#include "platform/qt/conversions.h"
#include "platform/qt/grid_view.h"
#include "testing/qt/application.h"
#include "testing/temp_dir.h"

namespace korvel::demo {
namespace {

// Gives each test a new form over a sample database in its own temporary directory. The order of
// the fields matters: members are destroyed in reverse, so the form and its database go before the
// directory that holds the file.
class DemoGuiTest : public ::testing::Test {
 protected:
  DemoGuiTest() {
    String path = fromUtf8((dir / "sample.db").string());
    CreateSampleDatabase(path);
    // The last argument makes the form unattended: a message box answers itself and cannot hold up
    // the test.
    form = std::make_unique<DemoForm>(OpenSqliteDatabase(path),
                                      u"SELECT id, name, city, balance, joined, notes FROM customers ORDER BY id", true);
    form->window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form->window()));
  }

  // Mouse events must go to the viewport, not the view around it, because the cell bounds count
  // from the viewport's corner.
  QWidget& viewportOf(const FlexGrid& grid) {
    return *dynamic_cast<qt::GridView&>(*form->form().widgetOf(grid)).viewport();
  }
  QPoint centreOf(const FlexGrid& grid, Long row, Long col) {
    FlexGrid::CellBounds b = *grid.cellBounds(row, col);
    int dpi = form->window().logicalDpiX();
    return {qt::pixelsOf(Single(b.left + b.width / 2), dpi), qt::pixelsOf(Single(b.top + b.height / 2), dpi)};
  }
  void click(const FlexGrid& grid, Long row, Long col, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&viewportOf(grid), button, {}, centreOf(grid, row, col));
    form->form().pumpMessages();
  }

  testing::TempDir dir;
  std::unique_ptr<DemoForm> form;
};

TEST_F(DemoGuiTest, TheCityColumnIsEditedWithTheHostsOwnList) {
  const FlexGrid& grid = form->enhancedGrid().grid();
  QComboBox& picker = *form->cityPicker();
  EXPECT_FALSE(picker.isVisible());
  click(grid, 5, 3);
  ASSERT_TRUE(picker.isVisible());
  QPoint centre = viewportOf(grid).mapTo(&form->form().widgetOf(form->enhancedGrid()), centreOf(grid, 5, 3));
  EXPECT_TRUE(picker.geometry().contains(centre));
  picker.setFocus();
  // On a closed combo box the Down key picks the next city and emits activated, whose handler
  // writes the pick into the grid's current cell.
  QTest::keyClick(&picker, Qt::Key_Down);
  form->form().pumpMessages();
  EXPECT_NE(grid.get_TextMatrix(5, 3), u"Inverness");
  EXPECT_EQ(QString::fromStdU16String(grid.get_TextMatrix(5, 3)), picker.currentText());
  click(grid, 6, 2);
  EXPECT_FALSE(picker.isVisible());
}

TEST_F(DemoGuiTest, TheEventLogListsTheControlsEventsAsTheyArrive) {
  auto logged = [&] { return form->eventLog().toPlainText().split('\n'); };
  qsizetype before = logged().size();
  const FlexGrid& enhanced = form->enhancedGrid().grid();
  // The current cell is read before the click, since afterwards the grid stands on 2,2 and the
  // cell it left is no longer known.
  QString left = QString("VerazerOvoz1.LeaveCell row=%1 col=%2").arg(enhanced.get_Row()).arg(enhanced.get_Col());
  click(enhanced, 2, 2);
  Long col = form->checkBoxCol();
  click(form->recordGrid().grid(), 2, col);
  QStringList lines = logged().mid(before);
  QStringList expected{left,
                       "VerazerOvoz1.EnterCell row=2 col=2 text=\"Marek Nowak\"",
                       QString("Tessel1.CellCheckBoxClick col=%1 value=1").arg(col)};
  // Counts the expected lines found in their order: found moves on only at a line equal to the
  // next expected one. Other events may come between, but a missing or swapped line leaves the
  // count short.
  qsizetype found = 0;
  for (const QString& line : lines)
    if (found < expected.size() && line == expected[found]) ++found;
  EXPECT_EQ(found, expected.size()) << lines.join('\n').toStdString();
}

}  // namespace
}  // namespace korvel::demo

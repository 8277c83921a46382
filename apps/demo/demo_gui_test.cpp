// The demo form used as a person uses it: clicks, typing and keys sent as Qt
// events to the widgets that show the grids, on the offscreen platform.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QClipboard>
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

class DemoGuiTest : public ::testing::Test {
 protected:
  DemoGuiTest() {
    String path = fromUtf8((dir / "sample.db").string());
    CreateSampleDatabase(path);
    form = std::make_unique<DemoForm>(OpenSqliteDatabase(path),
                                      u"SELECT id, name, city, balance, joined, notes FROM customers ORDER BY id", true);
    form->window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form->window()));
  }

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
  // Keys go where Qt's focus is, as a person's do.
  void type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    form->form().pumpMessages();
  }
  void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    form->form().pumpMessages();
  }

  testing::TempDir dir;
  std::unique_ptr<DemoForm> form;
};

TEST_F(DemoGuiTest, AnEditOfTheEnhancedGridIsKeptWithEnterAndDroppedWithEscape) {
  const FlexGrid& grid = form->enhancedGrid().grid();
  click(grid, 2, 2);
  type(" Jr");
  press(Qt::Key_Return);
  EXPECT_EQ(grid.get_TextMatrix(2, 2), u"Marek Nowak Jr");
  click(grid, 3, 2);
  type("-Smith");
  press(Qt::Key_Escape);
  EXPECT_EQ(grid.get_TextMatrix(3, 2), u"Aiko Tanaka");
}

TEST_F(DemoGuiTest, ARightClickCopiesAndSelectAllTakesTheHeadings) {
  const FlexGrid& grid = form->enhancedGrid().grid();
  click(grid, 4, 3);
  form->form().answerNextPopup(u"select");
  click(grid, 4, 3, Qt::RightButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "Sevilla");
  click(grid, 4, 3, Qt::RightButton);  // the popup's opening copies the whole selection
  QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith("No.\tid\tname\tcity\tbalance\tjoined\tnotes\r")) << copied.left(60).toStdString();
  EXPECT_EQ(copied.count('\r'), grid.get_Rows() - 1);
}

TEST_F(DemoGuiTest, AHeadingClickSortsTheEnhancedGrid) {
  const FlexGrid& grid = form->enhancedGrid().grid();
  click(grid, 0, 2);
  EXPECT_EQ(grid.get_TextMatrix(1, 2), u"Aiko Tanaka");
  EXPECT_EQ(grid.get_TextMatrix(20, 2), u"Øystein Berg");
}

TEST_F(DemoGuiTest, TheCityColumnIsEditedWithTheHostsOwnList) {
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

TEST_F(DemoGuiTest, AClickOnACheckBoxCellTogglesItsPicture) {
  Tessel& records = form->recordGrid();
  const FlexGrid& grid = records.grid();
  Long col = form->checkBoxCol();
  ASSERT_EQ(grid.cellPicture(2, col), records.uncheckedImage().get_Picture());
  click(grid, 2, col);
  EXPECT_EQ(grid.cellPicture(2, col), records.checkedImage().get_Picture());
  EXPECT_EQ(grid.get_TextMatrix(2, col), u"C");
  EXPECT_TRUE(form->eventLog().toPlainText().contains("Tessel1.CellCheckBoxClick col=" + QString::number(col) +
                                                      " value=1"));
}

}  // namespace
}  // namespace korvel::demo

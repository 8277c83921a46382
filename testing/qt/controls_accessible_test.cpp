// Both controls' grids on the Qt form as assistive technology reads them,
// through Qt's own accessibility API.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>

#include "korvel/platform/base/text.h"
#include "testing/headless/grid_fixture.h"
#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

QAccessibleTableInterface& tableOf(qt::Form& form, const FlexGrid& grid) {
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(form.widgetOf(grid));
  EXPECT_NE(view, nullptr);
  EXPECT_EQ(view->role(), QAccessible::Table);
  return *view->tableInterface();
}

class RecordGridRead : public testing::TesselFixture {};

// The record grid's check-box cells say checked or not, their marker is no
// name, and they toggle as a click does.
TEST_F(RecordGridRead, ItsCheckBoxCellsAreCheckableAndToggle) {
  fill(5, 4);
  control.put_EditEnable(True);
  control.put_TextMatrix(3, 2, u"");  // typing the column gives an empty cell its box
  control.ColType(2, TesselColType::eCheckbox);
  QAccessibleTableInterface& table = tableOf(form, grid());
  QAccessibleInterface* box = table.cellAt(2, 1);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->state().checkable);
  EXPECT_FALSE(box->state().checked);
  EXPECT_EQ(box->text(QAccessible::Name), "");
  EXPECT_EQ(box->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name), "r0c2");
  EXPECT_FALSE(table.cellAt(2, 0)->state().checkable) << "a text column";
  box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(control.get_TextMatrix(3, 2), u"C");
  EXPECT_TRUE(box->state().checked);
}

class EnhancedGridRead : public testing::GridFixture {};

TEST_F(EnhancedGridRead, ItsCellsAndHeadersAreTheTablesCells) {
  control.put_Rows(4);
  control.put_Cols(3);
  for (Long r = 0; r < 4; ++r)
    for (Long c = 0; c < 3; ++c) control.put_TextMatrix(r, c, u"t" + integerText(r * 10 + c));
  QAccessibleTableInterface& table = tableOf(form, control.grid());
  EXPECT_EQ(table.rowCount(), 3);
  EXPECT_EQ(table.columnCount(), 2);
  EXPECT_EQ(table.cellAt(1, 1)->text(QAccessible::Name), "t22");
  EXPECT_EQ(table.columnDescription(1), "t2");
  EXPECT_EQ(table.rowDescription(1), "t20");
}

}  // namespace
}  // namespace korvel

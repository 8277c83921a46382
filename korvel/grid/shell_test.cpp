/*
 * Checks the control as its host sees it: starting state, child layout, resizing, property setters
 * and their change notices, and loading from a database. The control keeps some settings in fields
 * and passes them on to the grid, so many cases change the grid directly and then see which side
 * wins. The record set cases run against a real SQLite database in a temporary directory.
 */
#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"
#include "testing/headless/grid_fixture.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::GridFixture;

// Both the grid's border and the control's stored border are read, since they are separate values
// that must start out equal.
TEST_F(GridFixture, NewInstanceCoversTheControlWithNoBorderAndEmptyState) {
  FlexGrid& g = control.grid();
  EXPECT_EQ(g.get_Left(), 0);
  EXPECT_EQ(g.get_Top(), 0);
  EXPECT_EQ(g.get_Width(), VerazerOvoz::DefaultWidth);
  EXPECT_EQ(g.get_Height(), VerazerOvoz::DefaultHeight);
  EXPECT_EQ(g.get_BorderStyle(), 0);
  EXPECT_EQ(control.get_BorderStyle(), 0);
  EXPECT_EQ(control.get_AllowUserResizing(), 0);
  EXPECT_EQ(control.get_Highlight(), 0);
  EXPECT_EQ(control.get_EditData(), False);
  EXPECT_EQ(control.get_ShowGridToolTip(), False);
  EXPECT_EQ(control.get_SortOnHeader(), False);
  EXPECT_EQ(control.borderOffset(), 0);
  EXPECT_EQ(control.editorOverCell(), False);
  EXPECT_TRUE(control.embeddedControls().empty());
  EXPECT_EQ(control.embeddedCount(), 0);
}

// Compares the children with the design values they are created from, such as the editor's left
// position of 1770.
TEST_F(GridFixture, ChildrenFollowTheDesign) {
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.editor().get_Text(), u"");
  EXPECT_EQ(control.editor().get_Left(), 1770);
  EXPECT_EQ(control.measuringLabel().get_Visible(), False);
  EXPECT_EQ(control.measuringLabel().get_AutoSize(), True);
  Menu& menu = control.popupMenu();
  EXPECT_EQ(menu.get_Caption(), u"Copy");
  ASSERT_EQ(menu.items().size(), 3u);
  EXPECT_EQ(menu.items()[0]->get_Caption(), u"Select &All");
  EXPECT_TRUE(menu.items()[1]->isSeparator());
  EXPECT_EQ(menu.items()[2]->get_Caption(), u"Copy");
  // The editor lies above the grid without being raised.
  auto order = form.stacking(control);
  // A position counts from the bottom of the stacking order, so the larger number lies on top.
  auto pos = [&](const Window& w) { return std::find(order.begin(), order.end(), &w) - order.begin(); };
  EXPECT_LT(pos(control.grid()), pos(control.editor()));
}

// Each round first spoils the grid's border and position, so a correct result can only come from
// the resize itself. The sizes include an extent of zero.
TEST_F(GridFixture, ResizeGivesTheGridTheWholeExtentAndTheStoredBorder) {
  control.put_BorderStyle(1);
  for (auto [w, h] : std::vector<std::pair<Single, Single>>{{100, 50}, {12000, 9000}, {0, 0}, {5850, 4665}}) {
    control.grid().put_BorderStyle(0);  // changed behind the control's back
    control.grid().Move(300, 300, 10, 10);
    driver.resize(control, w, h);
    EXPECT_EQ(control.grid().get_Left(), 0);
    EXPECT_EQ(control.grid().get_Top(), 0);
    EXPECT_EQ(control.grid().get_Width(), w);
    EXPECT_EQ(control.grid().get_Height(), h);
    // The stored 1 replaces the 0 set directly on the grid, because arranging the grid applies the
    // border again.
    EXPECT_EQ(control.grid().get_BorderStyle(), 1);
  }
}

// Style 1 moves the offset to -10 and going back to 0 leaves it there. Only a control that has
// never had style 1 reports 0.
TEST_F(GridFixture, BorderStyleOneSetsTheOffsetForGood) {
  control.put_BorderStyle(0);
  EXPECT_EQ(control.borderOffset(), 0);
  control.put_BorderStyle(1);
  EXPECT_EQ(control.borderOffset(), -10);
  EXPECT_EQ(control.grid().get_BorderStyle(), 1);
  control.put_BorderStyle(0);
  EXPECT_EQ(control.grid().get_BorderStyle(), 0);
  EXPECT_EQ(control.borderOffset(), -10);
  // One notice per call: the first set went from 0 to 0 and still counts.
  EXPECT_EQ(changes(), (std::vector<String>{u"BorderStyle", u"BorderStyle", u"BorderStyle"}));
}

// The getters answer from the control's fields, so changes made directly on the grid do not show
// through them.
TEST_F(GridFixture, StoredSettingsReadBackTheFieldNotTheGrid) {
  control.put_BorderStyle(1);
  control.put_AllowUserResizing(3);
  EXPECT_EQ(control.grid().get_AllowUserResizing(), 3);
  control.grid().put_BorderStyle(0);
  control.grid().put_AllowUserResizing(1);
  EXPECT_EQ(control.get_BorderStyle(), 1);
  EXPECT_EQ(control.get_AllowUserResizing(), 3);
  // Unlike BorderStyle, setting AllowUserResizing raises no change notice.
  EXPECT_TRUE(std::find(changes().begin(), changes().end(), u"AllowUserResizing") == changes().end());
}

// The field is stored before the grid is asked. When the grid raises an error, the field keeps 7,
// while the offset and the notice, which come after that call, are not reached.
TEST_F(GridFixture, RefusedBorderStyleStaysStoredWithoutOffsetOrNotice) {
  EXPECT_KORVEL_ERROR(control.put_BorderStyle(7), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(control.get_BorderStyle(), 7);
  EXPECT_EQ(control.grid().get_BorderStyle(), 0);
  EXPECT_EQ(control.borderOffset(), 0);
  EXPECT_TRUE(changes().empty());
  // The next resize tries the stored value again and fails the same way.
  EXPECT_KORVEL_ERROR(driver.resize(control, 200, 200), ErrorNumber::InvalidPropertyValue);
  // A valid value is enough to recover, as the setter overwrites the refused one.
  control.put_BorderStyle(1);
  EXPECT_EQ(control.grid().get_BorderStyle(), 1);
}

// Six setters run but only two report a change. The exact list also catches a notice added to one
// of the silent four.
TEST_F(GridFixture, StoredPropertiesNotifyOnlyWhereTheContractSays) {
  control.put_EditData(True);
  control.put_PositionLeft(120);
  control.put_PositionTop(-40);
  control.put_Highlight(2);
  control.put_SortOnHeader(True);
  control.put_ShowGridToolTip(True);
  EXPECT_EQ(control.get_EditData(), True);
  EXPECT_EQ(control.get_Highlight(), 2);
  EXPECT_EQ(control.grid().get_HighLight(), 1) << "the grid changes only at the next cell entry";
  EXPECT_EQ(control.get_SortOnHeader(), True);
  EXPECT_EQ(control.get_ShowGridToolTip(), True);
  EXPECT_EQ(changes(), (std::vector<String>{u"Highlight", u"SortOnHeader"}));
}

// Turning the setting on leaves the present text alone; turning it off empties it at once, without
// waiting for a mouse move.
TEST_F(GridFixture, TurningTheTooltipOffClearsTheGridTooltip) {
  control.grid().put_ToolTipText(u"old");
  control.put_ShowGridToolTip(True);
  EXPECT_EQ(control.grid().get_ToolTipText(), u"old");
  control.put_ShowGridToolTip(False);
  EXPECT_EQ(control.grid().get_ToolTipText(), u"");
}

TEST_F(GridFixture, AboutBoxShowsOneMessageAndChangesNothing) {
  control.put_TextMatrix(1, 1, u"kept");
  control.AboutBox();
  ASSERT_EQ(form.messageBoxes().size(), 1u);
  EXPECT_NE(form.messageBoxes()[0].find(u"e-mail"), String::npos);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"kept");
  EXPECT_TRUE(changes().empty());
}

// Heading cells are emptied along with the others, while row and column counts stay. Text being
// typed lives in the separate editor box and is not touched.
TEST_F(GridFixture, ClearKeepsCountsAndLeavesTheEditorAlone) {
  control.put_Rows(4);
  control.put_Cols(3);
  control.put_TextMatrix(0, 2, u"head");
  control.put_TextMatrix(3, 1, u"cell");
  control.editor().put_Text(u"typing");
  control.Clear();
  EXPECT_EQ(control.get_Rows(), 4);
  EXPECT_EQ(control.get_Cols(), 3);
  EXPECT_EQ(control.get_TextMatrix(0, 2), u"");
  EXPECT_EQ(control.get_TextMatrix(3, 1), u"");
  EXPECT_EQ(control.editor().get_Text(), u"typing");
  control.Refresh();
}

// The handler names are collected over a click, a double click and a scroll, and none of the three
// may appear, although the grid itself scrolled.
TEST_F(GridFixture, UserInputNeverRaisesClickDblClickOrScroll) {
  control.put_Rows(50);
  control.put_Cols(5);
  driver.clickCell(control.grid(), 2, 2);
  driver.doubleClickCell(control.grid(), 3, 3);
  driver.scroll(control.grid(), 20, 2);
  for (const auto& name : events.names) {
    EXPECT_NE(name, "Click");
    EXPECT_NE(name, "DblClick");
    EXPECT_NE(name, "Scroll");
  }
}

// Supplies a small table whose values cover text beyond ASCII, a whole number, a fraction and a
// NULL.
class RecordSetTest : public GridFixture {
 protected:
  RecordSetTest() {
    db = OpenSqliteDatabase(fromUtf8((dir / "people.db").string()), true);
    db->Execute(u"CREATE TABLE people (name TEXT, age INTEGER, score REAL, note TEXT)");
    db->Execute(u"INSERT INTO people VALUES ('Zoë', 31, 2.5, NULL), ('Ålf', 7, 0.1, 'x')");
  }
  // Declared before the database reference so that it is destroyed after it: members go in reverse
  // order, and the reference is released before the directory is removed.
  testing::TempDir dir;
  DatabaseRef db;
};

// Two records give 3 rows with the heading row, and four fields give 5 columns with the empty
// leading one. Ordering by age puts 7 before 31, the reverse of the insert order, and the NULL
// note becomes an empty cell.
TEST_F(RecordSetTest, BindingLoadsTheRecordsAndLeavesTheGridUnbound) {
  control.putref_RecordSet(db->OpenRecordset(u"SELECT * FROM people ORDER BY age"));
  FlexGrid& g = control.grid();
  EXPECT_EQ(g.get_DataSource(), nullptr);
  ASSERT_EQ(control.get_Rows(), 3);
  ASSERT_EQ(control.get_Cols(), 5);
  std::vector<std::vector<String>> expected = {
      {u"", u"name", u"age", u"score", u"note"},
      {u"", u"Ålf", u"7", u"0.1", u"x"},
      {u"", u"Zoë", u"31", u"2.5", u""},
  };
  for (Long r = 0; r < 3; ++r)
    for (Long c = 0; c < 5; ++c) EXPECT_EQ(control.get_TextMatrix(r, c), expected[r][c]) << r << "," << c;
  // Loading records is not a change to a saved setting, so no notice is expected.
  EXPECT_TRUE(changes().empty());
}

// A null record set loads nothing, so there is nothing to replace the cells with.
TEST_F(RecordSetTest, NothingOnlyUnbindsAndKeepsTheCells) {
  control.put_TextMatrix(1, 1, u"kept");
  control.putref_RecordSet(nullptr);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"kept");
  EXPECT_EQ(control.grid().get_DataSource(), nullptr);
}

TEST_F(RecordSetTest, ABlobFieldIsATypeMismatch) {
  db->Execute(u"CREATE TABLE pics (img BLOB)");
  db->Execute(u"INSERT INTO pics VALUES (x'0102')");
  EXPECT_KORVEL_ERROR(control.putref_RecordSet(db->OpenRecordset(u"SELECT img FROM pics")), ErrorNumber::TypeMismatch);
  // An error during the load skips the unbinding call in putref_RecordSet, so the grid must be
  // without a source at this point by itself.
  EXPECT_EQ(control.grid().get_DataSource(), nullptr) << "a failed load keeps no binding";
}

}  // namespace
}  // namespace korvel

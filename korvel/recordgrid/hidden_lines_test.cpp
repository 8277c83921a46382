/*
 * Drives the hiding of grid lines through a control with one check-box column and reads the
 * outcome back from the grid. A hidden line has size 0, so the tests follow three things: the size
 * a shown line copies from the line before it, the pictures taken off and rebuilt from marker
 * text, and the current cell, which moves because pictures are set on the current cell. The
 * fixture's constructor checks two boxes by simulated clicks, and each test starts from a fresh
 * grid in that state.
 */
#include <gtest/gtest.h>

#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

using namespace TesselColType;

// A 5 x 4 grid whose column 2 holds check boxes: rows 1 and 3 checked.
class HiddenLinesTest : public testing::TesselFixture {
 protected:
  HiddenLinesTest() {
    fill(5, 4);
    for (Long r = 1; r < 5; ++r) control.put_TextMatrix(r, 2, u"");
    control.ColType(2, eCheckbox);
    control.put_EditEnable(True);
    driver.clickCell(grid(), 1, 2);
    driver.clickCell(grid(), 3, 2);
    control.put_EditEnable(False);
  }
  PictureRef checked() { return control.checkedImage().get_Picture(); }
  PictureRef unchecked() { return control.uncheckedImage().get_Picture(); }
};

TEST_F(HiddenLinesTest, HidingACheckBoxColumnTakesItsPicturesAndShowingPutsThemBack) {
  control.put_COLWIDTH(1, 1300);
  control.put_HideCol(2, True);
  EXPECT_EQ(control.get_HideCol(2), True);
  EXPECT_EQ(grid().get_ColWidth(2), 0);
  for (Long r = 1; r < 5; ++r) EXPECT_EQ(grid().cellPicture(r, 2), nullptr) << r;
  EXPECT_EQ(grid().get_Row(), 4) << "the current cell is left on the last row";
  EXPECT_EQ(grid().get_Col(), 2);
  // Showing rebuilds a picture from the cell's text, so row 4, whose text is no marker now, comes
  // back bare while rows 1 to 3 regain theirs.
  control.put_TextMatrix(4, 2, u"not a marker");
  control.put_HideCol(2, False);
  EXPECT_EQ(control.get_HideCol(2), False);
  EXPECT_EQ(grid().get_ColWidth(2), 1300) << "the width of the column before";
  EXPECT_EQ(grid().cellPicture(1, 2), checked());
  EXPECT_EQ(grid().cellPicture(2, 2), unchecked());
  EXPECT_EQ(grid().cellPicture(3, 2), checked());
  EXPECT_EQ(grid().cellPicture(4, 2), nullptr);
  EXPECT_EQ(control.get_TextMatrix(1, 2), u"C") << "the state survives in the markers";
  EXPECT_TRUE(changes().end() == std::find(changes().begin(), changes().end(), u"HideCol"));
}

TEST_F(HiddenLinesTest, OnlyExactlyTrueHides) {
  // Boolean(1) is not the exact True, so the call takes the showing path and gives column 1 the
  // width of column 0, which is not 0.
  control.put_HideCol(1, Boolean(1));
  EXPECT_EQ(control.get_HideCol(1), False);
  control.put_HideRow(2, Boolean(1));
  EXPECT_EQ(control.get_HideRow(2), False);
}

TEST_F(HiddenLinesTest, AShownColumnTakesItsNeighboursWidthEvenWhenThatIsHidden) {
  control.put_HideCol(1, True);
  control.put_HideCol(2, True);
  // Column 2 copies the 0 of column 1 and so stays hidden. Once column 1 is 900 the same call
  // gives 900, and column 3 then copies that from column 2.
  control.put_HideCol(2, False);
  EXPECT_EQ(control.get_HideCol(2), True) << "column 1 is 0 wide";
  control.put_COLWIDTH(3, 0);
  EXPECT_EQ(control.get_HideCol(3), True) << "a width of 0 set any way reads hidden";
  control.put_COLWIDTH(1, 900);
  control.put_HideCol(2, False);
  EXPECT_EQ(grid().get_ColWidth(2), 900);
  control.put_HideCol(3, False);
  EXPECT_EQ(grid().get_ColWidth(3), 900);
}

TEST_F(HiddenLinesTest, HidingATextColumnKeepsItsText) {
  grid().put_Row(2);
  grid().put_Col(1);
  control.put_HideCol(3, True);
  EXPECT_EQ(grid().get_ColWidth(3), 0);
  EXPECT_EQ(control.get_TextMatrix(2, 3), u"r2c3");
  EXPECT_EQ(grid().get_Row(), 2) << "a text column is not walked";
  EXPECT_EQ(grid().get_Col(), 1);
}

TEST_F(HiddenLinesTest, HidingARowTakesItsCheckBoxesAndShowingGivesItTheRowAbove) {
  grid().put_RowHeight(2, 600);
  control.put_HideRow(3, True);
  EXPECT_EQ(control.get_HideRow(3), True);
  EXPECT_EQ(grid().cellPicture(3, 2), nullptr);
  EXPECT_EQ(grid().cellPicture(1, 2), checked()) << "other rows keep theirs";
  EXPECT_EQ(grid().get_Row(), 3);
  EXPECT_EQ(grid().get_Col(), 2) << "left on the row's last check-box column";
  control.put_HideRow(3, False);
  EXPECT_EQ(grid().get_RowHeight(3), 600) << "the row above's height, not the old one";
  EXPECT_EQ(grid().cellPicture(3, 2), checked());
}

TEST_F(HiddenLinesTest, LineZeroIsShownAtTheDefaultSize) {
  control.put_HideCol(0, True);
  control.put_HideRow(0, True);
  EXPECT_EQ(control.get_HideCol(0), True);
  EXPECT_EQ(control.get_HideRow(0), True);
  control.put_HideCol(0, False);
  control.put_HideRow(0, False);
  EXPECT_EQ(grid().get_ColWidth(0), -1);
  EXPECT_EQ(grid().get_RowHeight(0), FlexGrid::DefaultRowHeight);
  EXPECT_EQ(control.get_HideCol(0), False);
}

TEST_F(HiddenLinesTest, HidingAnOpenEditorsCellWritesTheEditFirst) {
  control.put_EditEnable(True);
  driver.clickCell(grid(), 2, 1);
  driver.type(u"edited");
  // Column 2 holds check boxes, so hiding it walks its cells and moves the current cell away from
  // (2, 1), where the editor is open.
  control.put_HideCol(2, True);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"edited");
  EXPECT_EQ(control.editor().get_Visible(), False);
}

TEST_F(HiddenLinesTest, ColumnsOutsideTheTypeTableFailAsTheContractSays) {
  grid().put_Cols(6);  // wider than the types, as after a load
  EXPECT_KORVEL_ERROR(control.put_HideCol(5, True), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(grid().get_ColWidth(5), -1) << "nothing changes";
  grid().put_Row(1);
  // Columns 1 to 3 have types and column 4 has none, so the walk fails after column 2 lost its
  // picture and before the height, which is set last, is touched.
  EXPECT_KORVEL_ERROR(control.put_HideRow(4, True), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(grid().get_Row(), 4) << "the row was made current";
  EXPECT_EQ(grid().cellPicture(4, 2), nullptr) << "columns before the failure were handled";
  EXPECT_EQ(control.get_HideRow(4), False);
  EXPECT_KORVEL_ERROR(control.get_HideCol(9), ErrorNumber::InvalidPropertyArrayIndex);
  // The row is made current before a column's type is looked up, so the grid's own row error comes
  // first.
  EXPECT_KORVEL_ERROR(control.put_HideRow(9, True), ErrorNumber::GridInvalidRowValue);
}

}  // namespace
}  // namespace korvel

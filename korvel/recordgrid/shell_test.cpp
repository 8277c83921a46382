/*
 * Exercises the control as a whole on a headless form: its starting state, child windows, layout,
 * and the calls that close an open editor. The fixture supplies the control, a driver that clicks,
 * types and scrolls, and records of events and property changes. Many tests follow one path: fill
 * the grid, open an editor by clicking a cell with editing on, disturb it with a call, then look
 * at the cell, since leaving a cell with an open editor is what writes its text. Filled cells hold
 * texts such as r2c1, which tell where a row came from after it has moved.
 */
#include <gtest/gtest.h>

#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

using testing::TesselFixture;

TEST_F(TesselFixture, ANewControlStartsEmptyWithTheGridsDefaults) {
  EXPECT_EQ(control.get_DataName(), nullptr);
  EXPECT_EQ(control.get_TotalRecord(), 0);
  EXPECT_EQ(control.currentRecord(), 0);
  EXPECT_EQ(control.get_AutoFixCol(), False);
  EXPECT_EQ(control.get_AddWidth(), 0);
  EXPECT_EQ(control.get_RecordAlignment(), 0);
  EXPECT_EQ(control.get_EditEnable(), False);
  EXPECT_EQ(control.loadingRecords(), False);
  EXPECT_TRUE(control.colTypes().empty());
  EXPECT_EQ(control.colTypesReady(), False);
  EXPECT_EQ(control.editCol(), 0);
  EXPECT_EQ(control.headerSortOn(), False);
  EXPECT_EQ(control.headerSortValue(), SortSetting::None);
  EXPECT_EQ(control.get_Rows(), 2);
  EXPECT_EQ(control.get_Cols(), 2);
  EXPECT_EQ(control.get_FixedRows(), 1);
  EXPECT_EQ(control.get_FixedCols(), 1);
  EXPECT_EQ(control.get_Font()->Name, u"MS Sans Serif");
  EXPECT_EQ(control.get_ViewProgress(), False);
  // Building the control must not report a property change.
  EXPECT_TRUE(changes().empty());
}

TEST_F(TesselFixture, ChildrenFollowTheDesign) {
  ComboBox& combo = control.comboEditors()(0);
  EXPECT_EQ(combo.get_Visible(), False);
  EXPECT_EQ(combo.get_Text(), u"Combo1");
  EXPECT_EQ(combo.get_Left(), 1680);
  EXPECT_EQ(combo.get_Width(), 390);
  // The grid starts with two columns, but only the designed combo box at index 0 exists; the
  // others come with the first setting of Cols.
  EXPECT_EQ(control.comboEditors().UBound(), 0);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.editor().get_Left(), 945);
  EXPECT_EQ(control.progressPanel().get_Visible(), False);
  EXPECT_EQ(control.progressPanel().get_Width(), 2295);
  // The nesting runs from Picture1 to Frame1 to the two labels, so the labels move and hide with
  // the panel around them.
  EXPECT_EQ(control.progressFrame().parentName(), u"Picture1");
  EXPECT_EQ(control.waitLabel().parentName(), u"Frame1");
  EXPECT_EQ(control.percentLabel().parentName(), u"Frame1");
  EXPECT_EQ(control.waitLabel().get_Caption(), u"Please Wait ... ");
  EXPECT_EQ(control.waitLabel().get_AutoSize(), True);
  EXPECT_EQ(control.percentLabel().get_AutoSize(), True);
  EXPECT_EQ(control.measuringLabel().get_AutoSize(), True);
  EXPECT_EQ(control.noneImage().get_Picture(), nullptr);
  EXPECT_EQ(control.uncheckedImage().get_Left(), 105);
  EXPECT_EQ(control.uncheckedImage().get_Top(), 2205);
  EXPECT_EQ(control.checkedImage().get_Top(), 1785);
}

TEST_F(TesselFixture, EditorsAndPanelStackAboveTheGridAndTheImagesBehindIt) {
  auto order = form.stacking(control);
  // The list runs from back to front, so a smaller position lies further behind. The lambda
  // captures order by reference and therefore sees the list fetched again below.
  auto pos = [&](const Window& w) { return std::find(order.begin(), order.end(), &w) - order.begin(); };
  EXPECT_LT(pos(control.grid()), pos(control.progressPanel()));
  EXPECT_LT(pos(control.progressPanel()), pos(control.editor()));
  EXPECT_LT(pos(control.editor()), pos(control.comboEditors()(0)));
  for (const Window* behind : std::initializer_list<const Window*>{
           &control.measuringLabel(), &control.noneImage(), &control.uncheckedImage(), &control.checkedImage()})
    EXPECT_LT(pos(*behind), pos(control.grid()));
  // Adds the combo box for column 2 at run time; it too has to land above the text editor, not
  // just the designed one.
  control.put_Cols(3);
  order = form.stacking(control);
  EXPECT_LT(pos(control.editor()), pos(control.comboEditors()(2)));
}

TEST_F(TesselFixture, CheckBoxPicturesAreSunkenWhiteBoxesOnLightGrey) {
  PictureRef unchecked = control.uncheckedImage().get_Picture();
  PictureRef checked = control.checkedImage().get_Picture();
  ASSERT_TRUE(unchecked && checked);
  EXPECT_EQ(unchecked->widthPixels(), 19);
  EXPECT_EQ(unchecked->heightPixels(), 18);
  EXPECT_EQ(checked->widthPixels(), 18);
  EXPECT_EQ(checked->heightPixels(), 19);
  // Each picture fills its image: pixels times 15 twips.
  EXPECT_EQ(unchecked->getProperty(u"Width"), Variant(Long(285)));
  EXPECT_EQ(checked->getProperty(u"Height"), Variant(Long(285)));
  for (const PictureRef& p : {unchecked, checked}) {
    // Two opposite corners stand for the grey surround, which the box must not reach.
    EXPECT_EQ(p->pixel(0, 0), 0xC0C0C0u);
    EXPECT_EQ(p->pixel(p->widthPixels() - 1, p->heightPixels() - 1), 0xC0C0C0u);
    // Sunken: the upper-left edge is dark, the lower-right edge light.
    Long left = (p->widthPixels() - 13) / 2, top = (p->heightPixels() - 13) / 2;
    // The box is 13 pixels square and centred with integer division. In the 19 by 18 picture left
    // is (19 - 13) / 2 = 3 and top is (18 - 13) / 2 = 2, so this reads pixel (3, 7), well away
    // from the corners of the frame.
    EXPECT_EQ(p->pixel(left, top + 5), 0x808080u);
    EXPECT_EQ(p->pixel(left + 1, top + 5), 0x000000u);
    EXPECT_EQ(p->pixel(left + 12, top + 5), 0xFFFFFFu);
    EXPECT_EQ(p->pixel(left + 3, top + 2), 0xFFFFFFu) << "white inside";
  }
  // Counts black pixels in the inner 9 by 9 area, offsets 2 to 10. The two-pixel frame on each
  // side is left out because its own black line would be counted as well.
  auto blackInside = [](const Picture& p) {
    Long left = (p.widthPixels() - 13) / 2, top = (p.heightPixels() - 13) / 2, n = 0;
    for (Long y = top + 2; y < top + 11; ++y)
      for (Long x = left + 2; x < left + 11; ++x) n += p.pixel(x, y) == 0;
    return n;
  };
  EXPECT_EQ(blackInside(*unchecked), 0);
  EXPECT_EQ(blackInside(*checked), 21) << "a tick of seven columns, three pixels each";
}

TEST_F(TesselFixture, LayoutLeavesAMarginAndCentresTheProgressPanel) {
  struct Case {
    Single width, height, gridWidth, gridHeight;
  };
  // The margin is 60 twips in each direction: 4800 gives 4740 and 61 gives 1. Sizes of 60 or less
  // give 0, never a negative width or height.
  for (Case c : std::vector<Case>{{4800, 3600, 4740, 3540}, {12000, 9000, 11940, 8940}, {61, 60, 1, 0}, {30, 0, 0, 0}}) {
    // Moves the grid away first, so that the zeros for Left and Top prove that the resize put it
    // back.
    control.grid().Move(300, 300, 10, 10);
    driver.resize(control, c.width, c.height);
    EXPECT_EQ(control.grid().get_Left(), 0);
    EXPECT_EQ(control.grid().get_Top(), 0);
    EXPECT_EQ(control.grid().get_Width(), c.gridWidth) << c.width;
    EXPECT_EQ(control.grid().get_Height(), c.gridHeight) << c.height;
    // The panel keeps its size and its position is not clamped: at width 4800 Left is 2400 -
    // 1147.5 = 1252.5, at width 30 it is 15 - 1147.5 = -1132.5.
    EXPECT_EQ(control.progressPanel().get_Left(), c.width / 2 - 2295.0f / 2);
    EXPECT_EQ(control.progressPanel().get_Top(), c.height / 2 - 825.0f / 2);
  }
  EXPECT_EQ(control.editor().get_Left(), 945) << "no other child moves";
}

TEST_F(TesselFixture, ClearBlanksEveryCellHidesEveryEditorAndKeepsTheCounts) {
  fill(4, 3);
  control.ColType(2, TesselColType::eCheckbox);
  // Gives one check-box cell a text other than U, so the loop at the end shows a reset and not
  // merely an untouched cell.
  control.put_TextMatrix(1, 2, u"C");
  control.editor().put_Text(u"pending");
  control.editor().put_Visible(True);
  for (Integer i = 0; i < 3; ++i) control.comboEditors()(i).put_Visible(True);
  control.Clear();
  EXPECT_EQ(control.get_Rows(), 4);
  EXPECT_EQ(control.get_Cols(), 3);
  EXPECT_EQ(control.get_TextMatrix(0, 1), u"");
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"");
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.editor().get_Text(), u"");
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(control.comboEditors()(i).get_Visible(), False);
    EXPECT_EQ(control.comboEditors()(i).get_Text(), u"");
  }
  // Starts at row 1 because row 0 is the header. Text and picture are checked together, as a
  // check-box cell carries its state in both.
  for (Long r = 1; r < 4; ++r) {
    EXPECT_EQ(control.get_TextMatrix(r, 2), u"U") << "empty check-box cells get their box back";
    EXPECT_EQ(grid().cellPicture(r, 2), control.uncheckedImage().get_Picture());
  }
}

// Clear may run while only the combo box at index 0 exists and no column types have been prepared.
// It must then blank the cells and add no picture.
TEST_F(TesselFixture, ClearBeforeColsWasSetPreparesNoCheckBoxes) {
  control.put_TextMatrix(1, 1, u"x");
  control.Clear();
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"");
  EXPECT_EQ(grid().cellPicture(1, 1), nullptr);
}

TEST_F(TesselFixture, RemoveItemDropsTheRowAndAnOpenEditWithoutWritingIt) {
  fill(4, 3);
  control.put_EditEnable(True);
  driver.clickCell(grid(), 2, 1);
  driver.type(u"lost");
  // Removing row 1 moves the row being edited up into its place. The text r2c1 at the new position
  // shows that the typed text was written neither before nor after the move.
  control.RemoveItem(1);
  EXPECT_EQ(control.get_Rows(), 3);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"r2c1");
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.editor().get_Text(), u"");
}

TEST_F(TesselFixture, RemoveItemTheGridRefusesFailsBeforeTheEditorsAreReset) {
  // One header row and one data row: removing row 1 would leave no data row, which the grid
  // refuses. Row 9 does not exist and gives a different error.
  fill(2, 3);
  control.editor().put_Text(u"kept");
  control.editor().put_Visible(True);
  EXPECT_KORVEL_ERROR(control.RemoveItem(1), ErrorNumber::GridCannotRemoveLastRow);
  EXPECT_KORVEL_ERROR(control.RemoveItem(9), ErrorNumber::InvalidPropertyArrayIndex);
  // The editor is untouched because the grid is asked first; an error there ends the call before
  // the reset.
  EXPECT_EQ(control.editor().get_Visible(), True);
  EXPECT_EQ(control.editor().get_Text(), u"kept");
}

TEST_F(TesselFixture, GridEnabledSetsTheGridAndEmptiesAndHidesTheEditors) {
  fill(4, 3);
  control.ColType(2, TesselColType::eCombobox);
  control.put_EditEnable(True);
  driver.clickCell(grid(), 1, 1);
  ASSERT_EQ(control.editor().get_Visible(), True);
  // The grid is already enabled here, yet the assignment still closes the editor: the reset does
  // not depend on a change of value.
  control.put_GridEnabled(True);
  EXPECT_EQ(control.editor().get_Text(), u"");
  EXPECT_EQ(control.editor().get_Visible(), False);
  driver.clickCell(grid(), 1, 2);
  ASSERT_EQ(control.comboEditors()(2).get_Visible(), True);
  control.put_GridEnabled(False);
  EXPECT_EQ(control.get_GridEnabled(), False);
  EXPECT_EQ(grid().get_Enabled(), False);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.comboEditors()(2).get_Visible(), False);
  driver.clickCell(grid(), 2, 1);
  EXPECT_EQ(control.editor().get_Visible(), False) << "a disabled grid takes no clicks";
  // Any nonzero Boolean enables the grid, and the property then reads back as True.
  control.put_GridEnabled(Boolean(1));
  EXPECT_EQ(control.get_GridEnabled(), True);
  EXPECT_TRUE(changes().end() == std::find(changes().begin(), changes().end(), u"GridEnabled"));
}

// A host re-enabling the grid must not leave an emptied editor open for the
// next change of cell to write over the cell.
TEST_F(TesselFixture, GridEnabledEndsAnOpenEditWithoutWritingIt) {
  fill(4, 3);
  control.ColType(2, TesselColType::eCombobox);
  control.put_EditEnable(True);
  // Four passes run on the same filled grid, so a cell overwritten in one pass would also spoil
  // the next one in that column.
  for (Long col : {1, 2})  // the text editor, the combo editor
    for (Boolean enabled : {True, Boolean(1)}) {
      SCOPED_TRACE(::testing::Message() << "column " << col << ", GridEnabled " << enabled.value);
      driver.clickCell(grid(), 2, col);
      driver.type(u"abc");
      control.put_GridEnabled(enabled);
      EXPECT_EQ(control.editor().get_Visible(), False);
      EXPECT_EQ(control.comboEditors()(2).get_Visible(), False);
      // Moving to another cell is the moment when an editor left open would write its text into
      // row 2.
      driver.clickCell(grid(), 3, 1);
      EXPECT_EQ(control.get_TextMatrix(2, col), cellText(2, col));
    }
}

TEST_F(TesselFixture, RowColChangeAndDblClickReachTheHost) {
  fill(4, 3);
  driver.doubleClickCell(grid(), 2, 2);
  // The move to the new cell is reported in full before the click, and the double click adds
  // DblClick without a second Click.
  EXPECT_EQ(events.names, (std::vector<std::string>{"LeaveCell", "RowColChange", "EnterCell", "Click", "DblClick"}));
}

TEST_F(TesselFixture, ScrollingHidesTheEditorsWithoutWritingOrAnEvent) {
  // Sixty rows leave room to scroll the edited cell out of view.
  fill(60, 3);
  control.ColType(2, TesselColType::eCombobox);
  control.put_EditEnable(True);
  driver.clickCell(grid(), 2, 1);
  driver.type(u"dropped");
  events.clear();
  driver.scroll(grid(), 10, 1);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.editor().get_Text(), u"dropped") << "the text stays until the next opening";
  EXPECT_TRUE(events.names.empty());
  // Changing the cell after the scroll must not write the old text. The editor then opens with the
  // text of row 12, replacing what was left in it.
  driver.clickCell(grid(), 12, 1);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"r2c1");
  EXPECT_EQ(control.editor().get_Text(), u"r12c1");
}

TEST_F(TesselFixture, AboutBoxShowsOneThankYouLine) {
  control.AboutBox();
  ASSERT_EQ(form.messageBoxes().size(), 1u);
  // A search that finds nothing returns npos, so the first check requires the words and the second
  // forbids a line break.
  EXPECT_NE(form.messageBoxes()[0].find(u"Thank you"), String::npos);
  EXPECT_EQ(form.messageBoxes()[0].find(u'\n'), String::npos);
}

}  // namespace
}  // namespace korvel

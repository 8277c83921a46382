/*
 * Tests how a grid control treats columns typed as text, check box or combo box. Each test sets
 * types with ColType, drives the grid as a user would or through the control's own members, then
 * checks cell texts, editors and recorded events. Two pieces of state run through them: the type
 * table, which put_Cols rebuilds, and the array of combo editors, which put_Cols only extends.
 * Setting Cols on grid() directly goes past the control and leaves both behind.
 */
#include <gtest/gtest.h>

#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

using namespace TesselColType;

// A 5 x 4 grid of texts with every column typed and editing on.
class TypedCellsTest : public testing::TesselFixture {
 protected:
  TypedCellsTest() {
    fill(5, 4);
    control.put_EditEnable(True);
  }
  PictureRef checked() { return control.checkedImage().get_Picture(); }
  PictureRef unchecked() { return control.uncheckedImage().get_Picture(); }
  // The index is the column number; element 0 is the design the others are copied from.
  ComboBox& combo(Integer i) { return control.comboEditors()(i); }
};

// While the table goes from 4 to 6 to 2 entries, the editor array only grows, from 0..3 to 0..5.
// Items in an editor therefore outlive a change of Cols, but the column's combo type does not:
// column 2 is text again at 6.
TEST_F(TypedCellsTest, ColsRecreatesTheTypesAndCreatesOnlyMissingEditors) {
  EXPECT_EQ(control.colTypes(), (std::vector<Long>(4, eTextbox)));
  EXPECT_EQ(control.colTypesReady(), True);
  EXPECT_EQ(control.comboEditors().UBound(), 3);
  for (Integer k = 1; k <= 3; ++k) {
    EXPECT_EQ(combo(k).get_Visible(), False);
    EXPECT_EQ(combo(k).get_Left(), 1680) << "a copy of element 0's design";
  }
  control.ColType(2, eCombobox);
  combo(2).AddItem(u"kept");
  control.put_Cols(6);
  EXPECT_EQ(control.colTypes(), (std::vector<Long>(6, eTextbox)));
  EXPECT_EQ(control.comboEditors().UBound(), 5);
  EXPECT_EQ(combo(2).get_ListCount(), 1) << "an existing editor stays as it was";
  control.ColType(4, eCombobox);
  driver.clickCell(grid(), 1, 4);
  ASSERT_EQ(combo(4).get_Visible(), True);
  control.put_Cols(2);
  EXPECT_EQ(control.colTypes().size(), 2u);
  EXPECT_EQ(control.comboEditors().UBound(), 5) << "surplus editors stay";
  EXPECT_EQ(combo(4).get_Visible(), False) << "hidden with their column";
  // Three entries: 4 from the fixture, then 6, then 2.
  EXPECT_EQ(std::count(changes().begin(), changes().end(), u"Cols"), 3);
}

// Zero is refused by the grid and 40000 by the editors' Integer index, which ends at 32767. Either
// refusal must come before the table or Cols changes, so the one recorded change is still the
// fixture's.
TEST_F(TypedCellsTest, ColsTheGridOrTheEditorNumbersRefuseChangesNothing) {
  EXPECT_KORVEL_ERROR(control.put_Cols(0), ErrorNumber::InvalidPropertyValue);
  EXPECT_KORVEL_ERROR(control.put_Cols(40000), ErrorNumber::Overflow);
  EXPECT_EQ(control.get_Cols(), 4);
  EXPECT_EQ(control.colTypes().size(), 4u);
  EXPECT_EQ(std::count(changes().begin(), changes().end(), u"Cols"), 1);
}

// Preparing a check box column writes U, the unchecked picture, a white fore colour and the
// picture alignment into cells whose text is empty, here rows 2 and 3. Cells with text keep it, be
// it a marker or not.
TEST_F(TypedCellsTest, ACheckBoxColumnGetsUncheckedBoxesInItsEmptyCellsOnly) {
  control.put_TextMatrix(2, 3, u"");
  control.put_TextMatrix(3, 3, u"");
  control.put_TextMatrix(4, 1, u"");
  control.put_TextMatrix(4, 3, u"C");
  grid().put_Row(2);
  grid().put_Col(2);
  control.ColType(3, eCheckbox);
  for (Long r = 1; r < 5; ++r) {
    bool prepared = r == 2 || r == 3;
    EXPECT_EQ(control.get_TextMatrix(r, 3), prepared ? u"U" : r == 4 ? u"C" : u"r1c3") << r;
    EXPECT_EQ(grid().cellPicture(r, 3), prepared ? unchecked() : nullptr) << r;
    EXPECT_EQ(grid().cellForeColor(r, 3), prepared ? 0xFFFFFFu : grid().get_ForeColor()) << r;
  }
  EXPECT_EQ(control.get_TextMatrix(4, 1), u"") << "a text column is not touched";
  EXPECT_EQ(control.get_TextMatrix(0, 3), u"r0c3") << "nor the header row";
  EXPECT_EQ(grid().get_Row(), 2) << "the current cell is restored";
  EXPECT_EQ(grid().get_Col(), 2);
  grid().put_Row(1);
  grid().put_Col(3);
  EXPECT_EQ(grid().get_CellPictureAlignment(), 0);
  grid().put_Row(2);
  EXPECT_EQ(grid().get_CellPictureAlignment(), 4);
}

// Growing from 5 to 7 rows adds rows 5 and 6, which start empty and so get U. Clear empties the
// texts first, so afterwards each data row of the column reads U.
TEST_F(TypedCellsTest, EveryCheckBoxColumnIsPreparedWhenRowsGrowAndOnClear) {
  control.ColType(1, eCheckbox);
  control.ColType(2, eCheckbox);
  control.put_Rows(7);
  for (Long c : {1, 2}) {
    EXPECT_EQ(control.get_TextMatrix(4, c), cellText(4, c));
    EXPECT_EQ(control.get_TextMatrix(5, c), u"U");
    EXPECT_EQ(control.get_TextMatrix(6, c), u"U");
  }
  control.Clear();
  for (Long r = 1; r < 7; ++r) EXPECT_EQ(control.get_TextMatrix(r, 2), u"U");
  EXPECT_EQ(control.get_TextMatrix(1, 3), u"");
}

TEST_F(TypedCellsTest, ColTypeOutsideTheTableFailsAndChangesNothing) {
  for (Long bad : {-1L, 4L, 100L}) EXPECT_KORVEL_ERROR(control.ColType(bad, eCheckbox), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(control.colTypes(), (std::vector<Long>(4, eTextbox)));
  // Types already in a column stay when the type changes.
  control.ColType(1, eCheckbox);
  control.put_TextMatrix(1, 1, u"");
  // Setting the same type again prepares the column again, so the cell emptied above gets U; going
  // back to text does not remove it.
  control.ColType(1, eCheckbox);
  control.ColType(1, eTextbox);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"U");
}

TEST_F(TypedCellsTest, BeforeColsAnyTypeLookupFailsThatNeedsTheTable) {
  Tessel& fresh = form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
  EXPECT_KORVEL_ERROR(fresh.ColType(1, eCheckbox), ErrorNumber::SubscriptOutOfRange);
  EXPECT_TRUE(fresh.colTypes().empty());
}

// The toggle compares the text with exactly C: that alone turns to U with value 0. Anything else,
// an empty cell or a small c included, counts as unchecked and turns to C with value 1.
TEST_F(TypedCellsTest, ClickingACheckBoxTogglesItsMarkerAndPicture) {
  control.ColType(2, eCheckbox);
  struct Case {
    const char16_t* before;
    const char16_t* after;
    Integer value;
  };
  for (Case c : std::vector<Case>{{u"C", u"U", 0}, {u"U", u"C", 1}, {u"", u"C", 1}, {u"yes", u"C", 1}, {u"c", u"C", 1}}) {
    control.put_TextMatrix(3, 2, c.before);
    events.clear();
    driver.clickCell(grid(), 3, 2);
    EXPECT_EQ(control.get_TextMatrix(3, 2), c.after) << toUtf8(c.before);
    EXPECT_EQ(grid().cellPicture(3, 2), c.value ? checked() : unchecked());
    ASSERT_EQ(events.checkBoxClicks.size(), 1u);
    EXPECT_EQ(events.checkBoxClicks[0], (std::pair<Long, Integer>{2, c.value}));
    EXPECT_EQ(events.count("Click"), 0) << "a toggle raises no Click";
    EXPECT_EQ(control.editor().get_Visible(), False);
  }
  EXPECT_EQ(grid().cellForeColor(3, 2), grid().get_ForeColor()) << "a toggle keeps the fore colour";
}

// True is -1, so 1 is neither False nor True and must leave editing off. Each pass makes two
// clicks, on a check box and on a text cell, and both raise a plain Click.
TEST_F(TypedCellsTest, ClicksOnlyRaiseClickUnlessEditingIsExactlyTrue) {
  control.ColType(2, eCheckbox);
  control.put_TextMatrix(3, 2, u"U");
  for (Boolean setting : {False, Boolean(1)}) {
    control.put_EditEnable(setting);
    events.clear();
    driver.clickCell(grid(), 3, 2);
    driver.clickCell(grid(), 2, 1);
    EXPECT_EQ(control.get_TextMatrix(3, 2), u"U");
    EXPECT_EQ(control.editor().get_Visible(), False);
    EXPECT_EQ(events.count("Click"), 2);
  }
}

TEST_F(TypedCellsTest, HeaderAndRowNumberClicksNeverToggleOrOpen) {
  control.ColType(2, eCheckbox);
  control.put_TextMatrix(1, 2, u"U");
  driver.clickCell(grid(), 0, 2);
  EXPECT_EQ(control.get_TextMatrix(1, 2), u"U");
  EXPECT_EQ(events.count("Click"), 1);
  driver.clickCell(grid(), 2, 0);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(events.count("Click"), 2);
}

// Column 4 exists in the grid without an entry in the table. A click there must fall back to the
// text editor, and preparing new rows must pass over it without an error.
TEST_F(TypedCellsTest, AColumnWithoutACellTypeClicksAsAText) {
  control.put_Cols(3);  // the types now end at column 2
  grid().put_Cols(5);   // as a load would widen the grid
  control.put_TextMatrix(2, 4, u"untyped");
  driver.clickCell(grid(), 2, 4);
  EXPECT_EQ(control.editor().get_Visible(), True);
  EXPECT_EQ(control.editor().get_Text(), u"untyped");
  EXPECT_EQ(events.count("Click"), 1);
  control.put_Rows(6);  // prepares the check boxes: none outside the table
  EXPECT_EQ(control.get_TextMatrix(5, 4), u"");
}

// ColType stores the number 7 without refusing it; the click then matches no known type and ends
// before Click is raised.
TEST_F(TypedCellsTest, AnUnknownCellTypeEndsTheClickSilently) {
  control.ColType(1, 7);
  driver.clickCell(grid(), 2, 1);
  EXPECT_EQ(events.count("Click"), 0);
  EXPECT_EQ(control.editor().get_Visible(), False);
}

// Opening copies the cell's text, the column width and the grid's font and colours to the combo
// box, and places it at the grid's position plus the cell's offset. The whole text is selected,
// four characters for r2c3.
TEST_F(TypedCellsTest, AComboEditorOpensOverTheCellWithTheGridsLook) {
  control.ColType(3, eCombobox);
  control.put_BackColor(0x00EEDDCC);
  control.put_ForeColor(0x00112233);
  FontRef font = Font::create();
  font->Bold = True;
  control.putref_Font(font);
  control.put_COLWIDTH(3, 1500);
  for (Integer i = 0; i < 3; ++i) control.ComboBoxAddItem(3, u"item " + integerText(i));
  driver.clickCell(grid(), 2, 3);
  ComboBox& e = combo(3);
  EXPECT_EQ(control.editCol(), 3);
  EXPECT_EQ(e.get_Visible(), True);
  EXPECT_EQ(e.get_Text(), u"r2c3");
  EXPECT_EQ(e.get_BackColor(), 0x00EEDDCCu);
  EXPECT_EQ(e.get_ForeColor(), 0x00112233u);
  EXPECT_EQ(e.get_Font(), font);
  EXPECT_EQ(e.get_Width(), 1500);
  EXPECT_EQ(e.get_Height(), 315) << "the combo box keeps its own height";
  EXPECT_EQ(e.get_Left(), grid().get_Left() + grid().get_CellLeft());
  EXPECT_EQ(e.get_Top(), grid().get_Top() + grid().get_CellTop());
  EXPECT_EQ(e.get_SelStart(), 0);
  EXPECT_EQ(e.get_SelLength(), 4);
  EXPECT_EQ(form.focused(), &e);
  EXPECT_EQ(form.stacking(control).back(), &e) << "brought to the front";
  EXPECT_EQ(events.count("Click"), 1);
}

// A pick runs the whole close: the text goes to the cell, the click event reports column and text,
// and the editor is emptied and hidden.
TEST_F(TypedCellsTest, PickingAnItemWritesItRaisesTheEventAndCloses) {
  control.ColType(2, eCombobox);
  control.ComboBoxAddItem(2, u"red");
  control.ComboBoxAddItem(2, u"green");
  driver.clickCell(grid(), 3, 2);
  events.clear();
  combo(2).inputPick(1);
  EXPECT_EQ(control.get_TextMatrix(3, 2), u"green");
  EXPECT_EQ(combo(2).get_Visible(), False);
  EXPECT_EQ(combo(2).get_Text(), u"");
  ASSERT_EQ(events.comboClicks.size(), 1u);
  EXPECT_EQ(events.comboClicks[0], (std::pair<Long, String>{2, u"green"}));
  EXPECT_EQ(events.comboChanges, (std::vector<Long>{2})) << "emptying the editor is a change";
}

// Each typed character is one change, so blue gives four, each reporting column 2. The first
// replaces the selected old text.
TEST_F(TypedCellsTest, TypingInTheComboIsAChangeAndTheExitCommitsIt) {
  control.ColType(2, eCombobox);
  driver.clickCell(grid(), 3, 2);
  events.clear();
  driver.type(u"blue");
  EXPECT_EQ(events.comboChanges, (std::vector<Long>{2, 2, 2, 2}));
  driver.clickCell(grid(), 1, 1);
  EXPECT_EQ(control.get_TextMatrix(3, 2), u"blue");
  EXPECT_EQ(combo(2).get_Visible(), False);
}

// Setting the index from code raises the same event as a pick. With no editor open the event names
// the grid's current column, 1 here, and writes no cell; with one open over row 4 it commits and
// closes.
TEST_F(TypedCellsTest, ListIndexFromTheHostClosesTheCurrentEditorOrJustReports) {
  control.ColType(2, eCombobox);
  control.ComboBoxAddItem(2, u"red");
  control.ComboBoxAddItem(2, u"green");
  control.put_ComboBoxListIndex(2, 0);  // no editor showing
  ASSERT_EQ(events.comboClicks.size(), 1u);
  EXPECT_EQ(events.comboClicks[0].first, grid().get_Col());
  EXPECT_EQ(control.get_TextMatrix(grid().get_Row(), grid().get_Col()), u"r1c1");
  driver.clickCell(grid(), 4, 2);
  control.put_ComboBoxListIndex(2, 1);
  EXPECT_EQ(control.get_TextMatrix(4, 2), u"green");
  EXPECT_EQ(combo(2).get_Visible(), False);
  EXPECT_EQ(events.comboClicks.back(), (std::pair<Long, String>{2, u"green"}));
  EXPECT_EQ(control.get_ComboBoxListIndex(2), -1) << "emptied with its text";
}

// Escape hides the editor without emptying it, so zzz is still in it. The later click must not
// commit that text, because the editor no longer shows.
TEST_F(TypedCellsTest, EscapeInTheComboHidesItAndLeavesTheCell) {
  control.ColType(2, eCombobox);
  driver.clickCell(grid(), 3, 2);
  driver.type(u"zzz");
  driver.pressKey(KeyCode::Escape);
  EXPECT_EQ(combo(2).get_Visible(), False);
  EXPECT_EQ(combo(2).get_Text(), u"zzz");
  driver.clickCell(grid(), 1, 1);
  EXPECT_EQ(control.get_TextMatrix(3, 2), u"r3c2");
}

TEST_F(TypedCellsTest, ComboListsBelongToTheirColumn) {
  control.ComboBoxAddItem(1, u"a");
  control.ComboBoxAddItem(1, u"b");
  control.ComboBoxAddItem(2, u"x");
  control.put_ComboBoxItemData(1, 1, 77);
  EXPECT_EQ(control.get_ComboBoxListCount(1), 2);
  EXPECT_EQ(control.get_ComboBoxListCount(2), 1);
  EXPECT_EQ(control.get_ComboBoxItemData(1, 1), 77);
  control.ComboBoxRemoveItem(1, 0);
  EXPECT_EQ(combo(1).get_List(0), u"b");
  control.ComboBoxClear(1);
  EXPECT_EQ(control.get_ComboBoxListCount(1), 0);
  EXPECT_EQ(control.get_ComboBoxListCount(2), 1);
}

// The column is narrowed to an Integer before the element is looked up, so 70000 overflows while 9
// and -1 find no element. A bad list index gets a different error from each kind of member.
TEST_F(TypedCellsTest, ComboMembersWithoutAnElementOrAnIndexTheListRefusesFail) {
  control.ComboBoxAddItem(1, u"only");
  EXPECT_KORVEL_ERROR(control.ComboBoxAddItem(9, u"x"), ErrorNumber::ControlArrayElementMissing);
  EXPECT_KORVEL_ERROR(control.get_ComboBoxListCount(-1), ErrorNumber::ControlArrayElementMissing);
  EXPECT_KORVEL_ERROR(control.ComboBoxClear(70000), ErrorNumber::Overflow);
  EXPECT_KORVEL_ERROR(control.ComboBoxRemoveItem(1, 3), ErrorNumber::InvalidCall);
  EXPECT_KORVEL_ERROR(control.put_ComboBoxListIndex(1, 5), ErrorNumber::InvalidPropertyValue);
  EXPECT_KORVEL_ERROR(control.put_ComboBoxListIndex(1, 40000), ErrorNumber::Overflow);
  EXPECT_KORVEL_ERROR(control.get_ComboBoxItemData(1, 2), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_KORVEL_ERROR(control.put_ComboBoxItemData(1, -1, 3), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(control.get_ComboBoxListCount(1), 1);
  EXPECT_TRUE(events.comboClicks.empty());
}

TEST_F(TypedCellsTest, EditorsOfColumnsWithoutAnElementAreNone) {
  // A load widens the grid past the editors Cols made; clicks and resets there
  // find no combo editor to write or hide, and say nothing of it.
  grid().put_Cols(8);
  for (Long c = 0; c < 8; ++c) control.put_COLWIDTH(c, 500);
  control.put_TextMatrix(2, 6, u"wide");
  driver.clickCell(grid(), 2, 6);
  EXPECT_EQ(control.editCol(), 6);
  // Each of these calls is made after column 6 became the edit column, and it has no combo
  // element; not one may raise.
  driver.scroll(grid(), 2, 1);
  control.put_Sort(SortSetting::None);
  control.put_GridEnabled(False);
  control.put_GridEnabled(True);
  control.RemoveItem(4);
  control.ComboBoxAddItem(0, u"a");
  control.put_ComboBoxListIndex(0, 0);
  EXPECT_EQ(events.comboClicks.size(), 1u);
}

}  // namespace
}  // namespace korvel

#include <gtest/gtest.h>

#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

// A 5 x 4 grid of texts with editing on.
class TextEditingTest : public testing::TesselFixture {
 protected:
  TextEditingTest() {
    fill(5, 4);
    control.put_EditEnable(True);
  }
  TextBox& editor() { return control.editor(); }
  // Opens the editor over a cell by a click, then forgets the events so far.
  void open(Long row, Long col) {
    driver.clickCell(grid(), row, col);
    ASSERT_EQ(editor().get_Visible(), True);
    events.clear();
  }
};

TEST_F(TextEditingTest, AClickOpensTheEditorOverTheCellWithAllItsTextSelected) {
  control.put_BackColor(0x00DDEEFF);
  control.put_ForeColor(0x00332211);
  FontRef font = Font::create();
  font->Size = 12;
  control.putref_Font(font);
  control.put_COLWIDTH(2, 1700);
  grid().put_RowHeight(3, 400);
  driver.clickCell(grid(), 3, 2);
  EXPECT_EQ(editor().get_Visible(), True);
  EXPECT_EQ(editor().get_Text(), u"r3c2");
  EXPECT_EQ(editor().get_SelStart(), 0);
  EXPECT_EQ(editor().get_SelLength(), 4);
  EXPECT_EQ(editor().get_BackColor(), 0x00DDEEFFu);
  EXPECT_EQ(editor().get_ForeColor(), 0x00332211u);
  EXPECT_EQ(editor().get_Font(), font);
  EXPECT_EQ(editor().get_Width(), 1700);
  EXPECT_EQ(editor().get_Height(), 400);
  EXPECT_EQ(editor().get_Left(), Single(grid().get_CellLeft()));
  EXPECT_EQ(editor().get_Top(), Single(grid().get_CellTop()));
  EXPECT_EQ(form.focused(), &editor());
  EXPECT_EQ(events.names, (std::vector<std::string>{"LeaveCell", "RowColChange", "EnterCell", "Click"}));
  driver.type(u"new");
  EXPECT_EQ(editor().get_Text(), u"new") << "typing replaces the selected text";
}

TEST_F(TextEditingTest, DownWritesTheEditAndMovesToTheCellBelow) {
  open(2, 1);
  driver.type(u"abc");
  driver.pressKey(KeyCode::Down);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"abc");
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(editor().get_Text(), u"");
  EXPECT_EQ(grid().get_Row(), 3);
  EXPECT_EQ(form.focused(), &grid());
  EXPECT_EQ(events.names, (std::vector<std::string>{"LeaveCell", "RowColChange", "EnterCell"}));
  EXPECT_EQ(events.entered.back(), (std::pair<Long, Long>{3, 1}));
  driver.clickCell(grid(), 4, 1);
  EXPECT_EQ(editor().get_Text(), u"r4c1") << "the next click opens it again";
}

TEST_F(TextEditingTest, UpAndDownStopAtTheEdgesWithTheEditorStillOpen) {
  open(4, 2);
  driver.type(u"last");
  driver.pressKey(editor(), KeyCode::Down);
  EXPECT_EQ(grid().get_Row(), 4);
  EXPECT_EQ(editor().get_Visible(), True);
  EXPECT_EQ(control.get_TextMatrix(4, 2), u"r4c2");
  EXPECT_EQ(form.focused(), &grid());
  driver.clickCell(grid(), 1, 2);
  EXPECT_EQ(control.get_TextMatrix(4, 2), u"last") << "written at the next change of cell";
  events.clear();
  driver.pressKey(editor(), KeyCode::Up);
  EXPECT_EQ(grid().get_Row(), 1);
  EXPECT_EQ(editor().get_Visible(), True);
  EXPECT_TRUE(events.names.empty());
}

TEST_F(TextEditingTest, UpYieldsBeforeMoving) {
  open(3, 1);
  bool ranFirst = false;
  form.post([&] { ranFirst = grid().get_Row() == 3; });
  editor().inputKeyDown(KeyCode::Up, 0);  // the pump inside the handler is the only one
  EXPECT_TRUE(ranFirst);
  EXPECT_EQ(grid().get_Row(), 2);
}

TEST_F(TextEditingTest, EscapeHidesWithoutWriting) {
  open(2, 2);
  driver.type(u"dropped");
  driver.pressKey(KeyCode::Escape);
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(editor().get_Text(), u"dropped");
  driver.clickCell(grid(), 3, 3);
  EXPECT_EQ(control.get_TextMatrix(2, 2), u"r2c2");
  EXPECT_EQ(editor().get_Text(), u"r3c3");
}

TEST_F(TextEditingTest, LeftAndRightNeedTwoPressesWhileAllIsSelected) {
  open(2, 2);
  driver.pressKey(KeyCode::Right);
  EXPECT_EQ(grid().get_Col(), 2);
  EXPECT_EQ(editor().get_SelStart(), 4);
  EXPECT_EQ(editor().get_SelLength(), 0);
  driver.pressKey(KeyCode::Right);
  EXPECT_EQ(grid().get_Col(), 3);
  EXPECT_EQ(editor().get_Visible(), False);

  open(2, 2);
  driver.pressKey(KeyCode::Left);
  EXPECT_EQ(grid().get_Col(), 2);
  EXPECT_EQ(editor().get_SelStart(), 0);
  EXPECT_EQ(editor().get_SelLength(), 0);
  driver.type(u">");
  driver.pressKey(KeyCode::Left);  // the caret is after ">" now: it moves within the text
  EXPECT_EQ(grid().get_Col(), 2);
  driver.pressKey(KeyCode::Left);
  EXPECT_EQ(grid().get_Col(), 1);
  EXPECT_EQ(control.get_TextMatrix(2, 2), u">r2c2");
}

TEST_F(TextEditingTest, AnEmptyTextMovesAtOnceAndColumnZeroCanBeReached) {
  control.put_TextMatrix(2, 1, u"");
  open(2, 1);
  driver.pressKey(KeyCode::Left);
  EXPECT_EQ(grid().get_Col(), 0);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"");
  EXPECT_EQ(events.names, (std::vector<std::string>{"LeaveCell", "RowColChange", "EnterCell"}));
}

TEST_F(TextEditingTest, RightAtTheEndOfTheLastColumnStaysThere) {
  open(2, 3);
  driver.pressKey(KeyCode::Right);
  driver.type(u"!");
  driver.pressKey(KeyCode::Right);
  EXPECT_EQ(grid().get_Col(), 3);
  EXPECT_EQ(grid().get_Row(), 2) << "no wrap to the next row";
  EXPECT_EQ(editor().get_Visible(), True);
  EXPECT_EQ(editor().get_Text(), u"r2c3!");
}

TEST_F(TextEditingTest, EnterHasNoMeaningForTheEditor) {
  open(2, 1);
  driver.type(u"x");
  driver.pressKey(KeyCode::Return);
  EXPECT_EQ(editor().get_Visible(), True);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"r2c1");
}

TEST_F(TextEditingTest, ACellChangeByCodeWritesTheEdit) {
  open(2, 1);
  driver.type(u"by code");
  control.put_row(4);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"by code");
  EXPECT_EQ(editor().get_Visible(), False);
}

TEST_F(TextEditingTest, EditTextLenghtLimitsTyping) {
  control.put_EditTextLenght(5);
  EXPECT_EQ(control.get_EditTextLenght(), 5);
  EXPECT_EQ(changes().back(), u"EditTextLenght");
  open(1, 1);
  driver.type(u"abcdefgh");
  EXPECT_EQ(editor().get_Text(), u"abcde");
}

TEST_F(TextEditingTest, EnterCellCarriesTheSelectionAndAnEmptyValue) {
  driver.clickCell(grid(), 3, 2);
  ASSERT_EQ(events.entered.size(), 1u);
  EXPECT_EQ(events.entered[0], (std::pair<Long, Long>{3, 2}));
  EXPECT_EQ(control.get_TextMatrix(3, 2), u"r3c2") << "the host's value is not used";
  EXPECT_EQ(control.editCol(), 2);
}

TEST_F(TextEditingTest, AnEditorOpenedBeforeKeepsItsKeysWhenEditingStops) {
  open(2, 1);
  control.put_EditEnable(False);
  driver.type(u"still");
  driver.pressKey(KeyCode::Down);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"still");
  driver.clickCell(grid(), 2, 2);
  EXPECT_EQ(editor().get_Visible(), False);
}

}  // namespace
}  // namespace korvel

/*
 * Opens the grid's right-click menu through simulated mouse input and compares the clipboard and
 * the selection afterwards. Opening the menu is what copies, so the selection has to be set before
 * the click, and a selection made from the menu reaches the clipboard only at the next opening.
 */
#include <gtest/gtest.h>

#include "testing/headless/grid_fixture.h"

namespace korvel {
namespace {

// A 3 by 3 grid, headings included, with one letter per cell, so the copied text shows exactly
// which cells were taken.
class PopupTest : public testing::GridFixture {
 protected:
  PopupTest() {
    control.put_Rows(3);
    control.put_Cols(3);
    // Letters run row by row: cell (2, 1) gets 'a' + 2 * 3 + 1, which is h.
    for (Long r = 0; r < 3; ++r)
      for (Long c = 0; c < 3; ++c) control.put_TextMatrix(r, c, String(1, char16_t(u'a' + r * 3 + c)));
  }
  FlexGrid& grid() { return control.grid(); }
};

TEST_F(PopupTest, OnlyTheRightButtonOpensTheMenu) {
  driver.clickCell(grid(), 1, 1, MouseButton::Left);
  driver.clickCell(grid(), 1, 1, MouseButton::Middle);
  EXPECT_TRUE(form.popups().empty());
  driver.clickCell(grid(), 1, 1, MouseButton::Right);
  ASSERT_EQ(form.popups().size(), 1u);
  EXPECT_EQ(form.popups()[0].menu, u"copy");
  EXPECT_EQ(form.popups()[0].captions, (std::vector<String>{u"Select &All", u"-", u"Copy"}));
}

TEST_F(PopupTest, EveryOpeningCopiesTheSelectionEvenWhenDismissed) {
  form.clipboard().SetText(u"old");
  grid().put_Row(1);
  grid().put_Col(1);
  grid().put_RowSel(2);
  grid().put_ColSel(2);
  driver.dismissNextPopup();
  driver.clickAt(grid(), 100, 100, MouseButton::Right);
  // Rows 1 to 2 and columns 1 to 2 hold e, f, h and i; a tab parts the columns and a carriage
  // return the rows.
  EXPECT_EQ(form.clipboard().GetText(), u"e\tf\rh\ti");
  driver.chooseNextPopupItem(u"salin");
  // Pulls the selection back to row 1 while columns 1 to 2 stay selected, leaving e and f.
  grid().put_RowSel(1);
  driver.clickAt(grid(), 100, 100, MouseButton::Right);
  EXPECT_EQ(form.clipboard().GetText(), u"e\tf");
}

TEST_F(PopupTest, SelectAllSelectsTheWholeGridAndTheNextOpeningCopiesIt) {
  form.clipboard().SetText(u"before");
  driver.chooseNextPopupItem(u"select");
  driver.clickAt(grid(), 100, 100, MouseButton::Right);
  // Kept for comparison, since the opening has already replaced "before" with the old selection.
  String copiedAtOpening = form.clipboard().GetText();
  EXPECT_EQ(grid().get_Row(), 0);
  EXPECT_EQ(grid().get_Col(), 0);
  EXPECT_EQ(grid().get_RowSel(), 2);
  EXPECT_EQ(grid().get_ColSel(), 2);
  EXPECT_EQ(grid().get_TopRow(), 1);
  EXPECT_EQ(grid().get_Visible(), True);
  EXPECT_EQ(form.clipboard().GetText(), copiedAtOpening) << "selecting copies nothing by itself";
  driver.clickAt(grid(), 100, 100, MouseButton::Right);
  EXPECT_EQ(form.clipboard().GetText(), u"a\tb\tc\rd\te\tf\rg\th\ti");
}

// The edit open when the menu is chosen ends as Enter ends it, before the grid
// hides, so no focus request meets the hidden grid; the grid has the focus after.
TEST_F(PopupTest, SelectAllDuringAnEditKeepsTheTextAndShowsNoMessage) {
  control.put_EditData(True);
  // This click starts the edit in cell (2, 1), which holds h, so the typed character makes h!.
  driver.clickCell(grid(), 2, 1);
  driver.pumpMessages();
  driver.type(u"!");
  driver.chooseNextPopupItem(u"select");
  // The menu is opened over another cell while the edit in (2, 1) is still open.
  driver.clickCell(grid(), 2, 2, MouseButton::Right);
  driver.pumpMessages();
  EXPECT_TRUE(form.messageBoxes().empty()) << toUtf8(form.messageBoxes().front());
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"h!");
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(form.focused(), &grid());
  EXPECT_EQ(grid().get_RowSel(), 2);
  EXPECT_EQ(grid().get_ColSel(), 2);
}

}  // namespace
}  // namespace korvel

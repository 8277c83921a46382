/*
 * Drives the grid with simulated clicks, keys and scrolling and with moves made from code, and
 * checks what the entry, exit and editor handlers do. With editing on, an entry lays the editor
 * over the cell, queues the End key and raises EnterCell; an exit raises LeaveCell, writes the
 * editor's text back and hides it. Tests call pumpMessages between a click and typing so that the
 * queued key has moved the caret first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "korvel/platform/base/text.h"
#include "testing/headless/grid_fixture.h"
#include "testing/host_control.h"

namespace korvel {
namespace {

// "r2c3" for row 2, column 3.
String cellText(Long r, Long c) {
  String text = u"r";
  text += integerText(r);
  text += u'c';
  text += integerText(c);
  return text;
}

// A 6 × 4 grid with a text in every cell and the editor switched on.
class EditingTest : public testing::GridFixture {
 protected:
  EditingTest() {
    control.put_Rows(6);
    control.put_Cols(4);
    for (Long r = 0; r < 6; ++r)
      for (Long c = 0; c < 4; ++c) control.put_TextMatrix(r, c, cellText(r, c));
    control.put_EditData(True);
  }
  FlexGrid& grid() { return control.grid(); }
  TextBox& editor() { return control.editor(); }
  // The pointer rests over a data cell while the host moves the current cell.
  void hoverDataCell() {
    // gridEnterCell compares MouseRow and MouseCol with the fixed counts before anything else, so
    // a move made from code is handled as an entry only while the pointer is off the fixed cells.
    auto [x, y] = headless::Driver::cellCenter(grid(), 3, 3);
    driver.moveMouse(grid(), x, y);
  }
};

struct Entered {
  String text;
  OLE_COLOR back = 0, fore = 0;
  Long row = -1, col = -1;
  int count = 0;
};

// Copies the arguments before overwriting them, along with the caret and the queue length at that
// moment, since both change once the queued End key runs.
class EnterRecorder : public VerazerOvozEvents {
 public:
  explicit EnterRecorder(headless::Form& form, TextBox& editor) : form_(form), editor_(editor) {}
  Entered last;
  Long caretAtEvent = -1;
  std::size_t pendingAtEvent = 0;
  void EnterCell(String& Text, OLE_COLOR& back, OLE_COLOR& fore, Long& row, Long& Column) override {
    last = {Text, back, fore, row, Column, last.count + 1};
    caretAtEvent = editor_.get_SelStart();
    pendingAtEvent = form_.pendingMessages();
    // Whatever the host assigns is discarded.
    Text = u"changed by host";
    back = fore = 0x123456;
    row = Column = 99;
  }

 private:
  headless::Form& form_;
  TextBox& editor_;
};

// Posts one message from the first LeaveCell, so that it runs inside the
// following entry handler's yield.
class PostOnLeave : public VerazerOvozEvents {
 public:
  PostOnLeave(headless::Form& form, std::function<void()> message) : form_(form), message_(std::move(message)) {}
  int entered = 0;
  void LeaveCell(Long&, Long&) override {
    // The exchange empties message_, so nothing is posted again when the message's own cell change
    // raises LeaveCell.
    if (message_) form_.post(std::exchange(message_, nullptr));
  }
  void EnterCell(String&, OLE_COLOR&, OLE_COLOR&, Long&, Long&) override { ++entered; }

 private:
  headless::Form& form_;
  std::function<void()> message_;
};

TEST_F(EditingTest, TheEditorCoversTheEnteredCellWithItsTextAndColours) {
  EnterRecorder host(form, editor());
  control.setEvents(&host);
  control.put_BorderStyle(1);
  // Cell colours are set on the current cell, so (2, 2) is made current first; moving to row 1
  // afterwards gives the click a cell to enter.
  grid().put_Row(2);
  grid().put_Col(2);
  grid().put_CellBackColor(0x00FFEEDD);
  grid().put_CellForeColor(0x00112233);
  grid().put_Row(1);
  driver.clickCell(grid(), 2, 2);
  ASSERT_EQ(host.last.count, 1);
  EXPECT_EQ(editor().get_Visible(), True);
  // BorderOffset is -10 with this border and the inset is 50. The width loses the same 50, so the
  // editor's right edge ends 10 before the cell's.
  EXPECT_EQ(editor().get_Left(), grid().get_CellLeft() - 10 + 50);
  EXPECT_EQ(editor().get_Top(), grid().get_CellTop() - 10);
  EXPECT_EQ(editor().get_Width(), grid().get_CellWidth() - 50);
  EXPECT_EQ(editor().get_Height(), grid().get_CellHeight());
  EXPECT_EQ(editor().get_BackColor(), 0x00FFEEDDu);
  EXPECT_EQ(editor().get_ForeColor(), 0x00112233u);
  EXPECT_EQ(editor().get_Text(), u"r2c2");
  EXPECT_EQ(form.focused(), &editor());
  EXPECT_EQ(host.caretAtEvent, 0) << "the End key is only queued";
  EXPECT_EQ(host.pendingAtEvent, 1u);
  driver.pumpMessages();
  EXPECT_EQ(editor().get_SelStart(), 4) << "caret at the end";
  EXPECT_EQ(host.last.text, u"r2c2");
  EXPECT_EQ(host.last.back, 0x00FFEEDDu);
  EXPECT_EQ(host.last.fore, 0x00112233u);
  EXPECT_EQ(host.last.row, 2);
  EXPECT_EQ(host.last.col, 2);
  // The host's assignments changed neither the editor nor the cell.
  EXPECT_EQ(editor().get_Text(), u"r2c2");
  EXPECT_EQ(control.get_TextMatrix(2, 2), u"r2c2");
}

TEST_F(EditingTest, TheFirstEditOfTheSessionIsKept) {
  driver.clickCell(grid(), 1, 2);
  driver.pumpMessages();
  driver.type(u"!");
  // No Return is pressed: the click leaves the cell, and gridLeaveCell writes the text back.
  driver.clickCell(grid(), 2, 2);
  EXPECT_EQ(control.get_TextMatrix(1, 2), u"r1c2!");
  driver.pumpMessages();
  driver.type(u"?");
  driver.clickCell(grid(), 3, 1);
  EXPECT_EQ(control.get_TextMatrix(2, 2), u"r2c2?");
}

TEST_F(EditingTest, LeavingACellNoEditOpenedNeverBlanksIt) {
  ASSERT_EQ(editor().get_Visible(), False);  // hidden and empty since creation
  // With EditData off the move onto (1, 1) opens no editor, so the exit below finds one that is
  // hidden and empty.
  control.put_EditData(False);
  grid().put_Row(1);
  grid().put_Col(1);
  control.put_EditData(True);
  hoverDataCell();
  grid().put_Row(2);  // leaves (1, 1), where no editor opened
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"r1c1");
  // The entry opened the editor over (2, 1); leaving commits its own text.
  EXPECT_EQ(editor().get_Text(), u"r2c1");
  grid().put_Row(3);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"r2c1");
}

TEST_F(EditingTest, EnterCommitsAndEscapeDrops) {
  driver.clickCell(grid(), 2, 1);
  driver.pumpMessages();
  driver.type(u"+");
  driver.pressKey(KeyCode::Return);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"r2c1+");
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(form.focused(), &grid());

  driver.clickCell(grid(), 3, 1);
  driver.pumpMessages();
  driver.type(u"-");
  driver.pressKey(KeyCode::Escape);
  EXPECT_EQ(control.get_TextMatrix(3, 1), u"r3c1");
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(editor().get_Text(), u"");
  EXPECT_NE(form.focused(), &grid()) << "Escape does not move the focus to the grid";
  // Leaving (3, 1) writes nothing because the editor is already hidden; its emptied text would
  // otherwise blank the cell.
  driver.clickCell(grid(), 4, 1);
  EXPECT_EQ(control.get_TextMatrix(3, 1), u"r3c1");
}

TEST_F(EditingTest, ScrollingDropsTheTypedText) {
  control.put_Rows(60);
  driver.clickCell(grid(), 2, 1);
  driver.pumpMessages();
  driver.type(u"lost");
  driver.scroll(grid(), 5, 1);
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"r2c1");
  driver.clickCell(grid(), 7, 1);
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"r2c1");
  EXPECT_TRUE(std::find(events.names.begin(), events.names.end(), "Scroll") == events.names.end());
}

TEST_F(EditingTest, AnEditorThatCannotTakeTheFocusIsHiddenWithoutAnEvent) {
  // The focus is refused after the editor was laid over the cell, so it is the error number that
  // makes gridEnterCell hide it. The throw also skips the event.
  faults.failFocus(editor(), {.countdown = 0, .persists = true, .error = ErrorNumber::InvalidCall});
  driver.clickCell(grid(), 2, 2);
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 0);
  EXPECT_TRUE(form.messageBoxes().empty());
  driver.clickCell(grid(), 3, 2);  // the failed editor commits nothing
  EXPECT_EQ(control.get_TextMatrix(2, 2), u"r2c2");
}

TEST_F(EditingTest, AnEditorThatCannotBePlacedIsHiddenWithoutAnEvent) {
  hoverDataCell();
  // Column 3 starts past the range a position can take.
  grid().put_ColWidth(1, 2147483000);
  // Columns 1 and 2 together take 4294966000, beyond the largest Long of 2147483647. Column 3
  // therefore fails after the editor was made visible but before EditorOverCell is set, the other
  // condition on which gridEnterCell hides it.
  grid().put_ColWidth(2, 2147483000);
  control.put_row(2);
  control.put_col(1);
  control.put_col(3);
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 1);  // column 1 only
}

TEST_F(EditingTest, HeaderClickSortsAscendingWhenAskedAndRaisesNoEntry) {
  control.put_SortOnHeader(True);
  for (int click = 0; click < 2; ++click) {
    // Rows 1 to 5 get e down to a, the reverse of sorted order, and r5c1 down to r1c1 in column 1.
    // The row with key a holds r1c1, which must arrive in row 1 with it.
    for (Long r = 1; r < 6; ++r) control.put_TextMatrix(r, 2, String(1, char16_t(u'f' - r)));
    for (Long r = 1; r < 6; ++r) control.put_TextMatrix(r, 1, cellText(6 - r, 1));
    control.put_EditData(False);
    driver.clickCell(grid(), 3, 1);  // the header click must change the current cell
    events.names.clear();
    driver.clickCell(grid(), 0, 2);
    EXPECT_EQ(grid().get_Col(), 2);
    for (Long r = 1; r < 6; ++r) EXPECT_EQ(control.get_TextMatrix(r, 2), String(1, char16_t(u'a' + r - 1))) << r;
    EXPECT_EQ(control.get_TextMatrix(1, 1), u"r1c1") << "whole rows move";
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 0);
  }
}

TEST_F(EditingTest, HeaderClickWithoutSortOnHeaderChangesNoCells) {
  driver.clickCell(grid(), 0, 2);
  for (Long r = 1; r < 6; ++r) EXPECT_EQ(control.get_TextMatrix(r, 2), cellText(r, 2));
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 0);
}

TEST_F(EditingTest, PointerOverTheFixedColumnOpensNothing) {
  auto [x, y] = headless::Driver::cellCenter(grid(), 2, 0);
  driver.moveMouse(grid(), x, y);
  grid().put_Row(3);
  // The current cell is now (3, 2), a data cell, but the pointer is over column 0 and
  // gridEnterCell goes by the pointer.
  grid().put_Col(2);
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 0);
  EXPECT_EQ(editor().get_Text(), u"");
}

TEST_F(EditingTest, WithoutEditDataEntryReappliesHighlightAndHidesTheEditor) {
  control.put_EditData(False);
  control.put_Highlight(2);
  // The control's setting is 2 while the grid is put to 0 behind it, so a 2 afterwards shows that
  // the entry reapplied it.
  grid().put_HighLight(0);
  driver.clickCell(grid(), 2, 2);
  EXPECT_EQ(grid().get_HighLight(), 2);
  EXPECT_EQ(editor().get_Visible(), False);
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "EnterCell"), 1);
  EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "LeaveCell"), 1);
}

TEST_F(EditingTest, ACellChangeInsideTheYieldRunsToCompletion) {
  control.put_EditData(False);
  // The message runs in the DoEvents of the entry to (2, 2) and makes a full entry of its own. The
  // outer handler reads the current cell after that yield and then raises the second event.
  PostOnLeave host(form, [&] { control.put_row(4); });
  control.setEvents(&host);
  driver.clickCell(grid(), 2, 2);
  EXPECT_EQ(grid().get_Row(), 4);
  EXPECT_EQ(host.entered, 2);
}

TEST_F(EditingTest, ExitHandlerShowsOtherErrorsAndPassesOver91) {
  // Column 3 is not entered in this test, so the registered control is not placed; hiding it on
  // each exit is what fails.
  ObjectRef nothing;
  Long col = 3;
  control.AddControl(col, nothing);
  driver.clickCell(grid(), 2, 1);
  driver.clickCell(grid(), 2, 2);  // hiding the empty reference fails with 91: silent
  EXPECT_TRUE(form.messageBoxes().empty());
  // The empty entry must go, so that the message box can be put down to the control without
  // Visible.
  control.ClearAllControl();
  ObjectRef noVisible = std::make_shared<testing::HostControl>(std::set<String>{u"Visible"});
  control.AddControl(col, noVisible);
  driver.clickCell(grid(), 3, 2);
  ASSERT_EQ(form.messageBoxes().size(), 1u);
  EXPECT_EQ(form.messageBoxes()[0], u"Object doesn't support this property or method");
  EXPECT_EQ(control.get_TextMatrix(2, 2), u"r2c2") << "the commit before the failure stays";
}

}  // namespace
}  // namespace korvel

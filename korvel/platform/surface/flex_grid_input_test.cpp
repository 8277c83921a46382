/*
 * Feeds pointer, key, scroll and resize input straight into a grid and checks the resulting
 * current cell, selection, scroll position and order of events. RecordingGridEvents notes each
 * event with a cell, and take() hands over the entries so far and starts afresh, so a test can
 * look at one action at a time. Its react hook runs during an event, which lets tests read the
 * grid's state at that moment. Tables of cases cover the hit tests, the keys and the resizing
 * settings, each case on a new grid.
 */
#include <gtest/gtest.h>

#include "korvel/platform/surface/flex_grid.h"
#include "testing/flex_grid_checks.h"

namespace korvel {
namespace {

using testing::GridOnHost;
using testing::RecordingGridEvents;
using Entries = std::vector<std::string>;

// Ten rows of 240 and five columns of 1000 twips on a window of 4000 x 2000:
// the point in the middle of a cell (no scrolling).
Single xOf(Long col) { return Single(col * 1000 + 500); }
// Row 3 gives 3 * 240 + 120 = 840, the middle of the row that spans 720 to 960.
Single yOf(Long row) { return Single(row * 240 + 120); }

// Click has no input of its own: the grid raises it from the left button's release, after MouseUp.
void click(FlexGrid& grid, Single x, Single y, Integer button = MouseButton::Left) {
  grid.inputMouseDown(button, 0, x, y);
  grid.inputMouseUp(button, 0, x, y);
}

class GridInput : public ::testing::Test {
 protected:
  GridOnHost g{10, 5};
  FlexGrid& grid = g.grid;
  // Declared after grid, which it is attached to, so it is gone before the grid is.
  RecordingGridEvents events{grid};
};

TEST_F(GridInput, ClickingACellMakesItCurrentBeforeTheMouseEvents) {
  click(grid, xOf(2), yOf(3));
  // The numbers after each name are the current cell, not the pointer's. MouseDown already reads
  // 3,2 because the cell moves before the mouse event is raised.
  EXPECT_EQ(events.take(), (Entries{"LeaveCell 1,1", "RowColChange 3,2", "EnterCell 3,2", "SelChange 3,2",
                                    "MouseDown 3,2", "MouseUp 3,2", "Click 3,2"}));
  EXPECT_EQ(grid.get_MouseRow(), 3);
  EXPECT_EQ(grid.get_MouseCol(), 2);
  click(grid, xOf(2), yOf(3));  // the same cell again: only the mouse events
  EXPECT_EQ(events.take(), (Entries{"MouseDown 3,2", "MouseUp 3,2", "Click 3,2"}));
}

TEST_F(GridInput, HeaderClickSelectsTheColumnOverTheDataRows) {
  // Neither property gives -5 here, so the checks fail if EnterCell is never raised.
  Long mouseRowAtEnter = -5, rowSelAtEnter = -5;
  events.react = [&](const std::string& name) {
    if (name == "EnterCell") mouseRowAtEnter = grid.get_MouseRow(), rowSelAtEnter = grid.get_RowSel();
  };
  click(grid, xOf(3), yOf(0));
  EXPECT_EQ(events.take(), (Entries{"LeaveCell 1,1", "RowColChange 1,3", "EnterCell 1,3", "SelChange 1,3",
                                    "MouseDown 1,3", "MouseUp 1,3", "Click 1,3"}));
  // The pointer is tracked before the cell moves, and the selection is already in place when
  // EnterCell is raised: the handler sees the clicked header row 0 and the last row, 9.
  EXPECT_EQ(mouseRowAtEnter, 0);
  EXPECT_EQ(rowSelAtEnter, 9);
  EXPECT_EQ(grid.get_ColSel(), 3);

  // A sort now orders the data rows by the clicked column.
  for (Long r = 1; r < 10; ++r) grid.put_TextMatrix(r, 3, String(1, char16_t(u'j' - r)));
  // Rows 1 to 9 hold 'i' down to 'a', so an ascending sort has to turn them all round.
  grid.put_Sort(SortSetting::StringAscending);
  EXPECT_EQ(grid.get_TextMatrix(1, 3), u"a");
  EXPECT_EQ(grid.get_TextMatrix(9, 3), u"i");
}

TEST_F(GridInput, RowHeaderClickSelectsTheRowAcrossTheScrollableColumns) {
  // The current cell goes to the first scrollable column, 1, and the selection reaches the last,
  // 4.
  click(grid, xOf(0), yOf(4));
  EXPECT_EQ(grid.get_Row(), 4);
  EXPECT_EQ(grid.get_Col(), 1);
  EXPECT_EQ(grid.get_RowSel(), 4);
  EXPECT_EQ(grid.get_ColSel(), 4);
}

TEST_F(GridInput, OtherButtonsAndEmptyPlacesMoveNothing) {
  click(grid, xOf(2), yOf(3), MouseButton::Right);
  // The right button raises no Click.
  EXPECT_EQ(events.take(), (Entries{"MouseDown 1,1", "MouseUp 1,1"}));
  click(grid, xOf(0), yOf(0));     // the corner
  // The rows end at 10 * 240 = 2400, so 2500 hits no row and the current cell stays, while
  // MouseRow still names the nearest row, 9.
  click(grid, xOf(2), 2500);       // below the last row
  EXPECT_EQ(grid.get_Row(), 1);
  EXPECT_EQ(grid.get_Col(), 1);
  EXPECT_EQ(grid.get_MouseRow(), 9);
}

struct PointerCase {
  Long topRow;
  Single x, y;
  Long mouseRow, mouseCol;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << "top row " << c.topRow << ", pointer at " << c.x << "," << c.y;
}

class PointerLines : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerLines, NameTheLineUnderOrNearestThePointer) {
  GridOnHost g(10, 5);
  RecordingGridEvents events(g.grid);
  g.grid.put_TopRow(GetParam().topRow);
  // Drops whatever setting the top row raised, so that the count below covers the pointer move
  // alone.
  events.take();
  g.grid.inputMouseMove(0, 0, GetParam().x, GetParam().y);
  EXPECT_EQ(g.grid.get_MouseRow(), GetParam().mouseRow);
  EXPECT_EQ(g.grid.get_MouseCol(), GetParam().mouseCol);
  EXPECT_EQ(events.entries.size(), 1u);  // MouseMove
}

// The points test the edges: 1000,240 is the first twip of cell 1,1 and 4999,2399 the last twip of
// cell 9,4. With top row 6, that row is drawn right below the 240 twip header, so y = 250 falls in
// it.
INSTANTIATE_TEST_SUITE_P(Points, PointerLines,
                         ::testing::Values(PointerCase{1, 0, 0, 0, 0}, PointerCase{1, 1000, 240, 1, 1},
                                           PointerCase{1, 4999, 2399, 9, 4},
                                           PointerCase{1, 5000, 2400, 9, 4},  // past the cells: the last lines
                                           PointerCase{1, -10, -10, 0, 0},
                                           PointerCase{6, 1500, 250, 6, 1}));  // scrolled

TEST_F(GridInput, DoubleClickTracksThePointer) {
  grid.inputDblClick(xOf(4), yOf(2));
  // The entry keeps the current cell, 1,1: a double click records where the pointer is but moves
  // nothing.
  EXPECT_EQ(events.take(), (Entries{"DblClick 1,1"}));
  EXPECT_EQ(grid.get_MouseCol(), 4);
}

// The first member becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct KeyCase {
  const char* what;
  Integer key, shift;
  Long fromRow, fromCol;
  Long row, col;
};

class KeyMoves : public ::testing::TestWithParam<KeyCase> {};

// RowSel is checked against the same row because a key move leaves a selection of one cell.
TEST_P(KeyMoves, MoveWithinTheScrollableArea) {
  const KeyCase& c = GetParam();
  GridOnHost g(10, 5);
  g.grid.put_RowHeight(6, 0);  // hidden: skipped
  g.grid.put_Row(c.fromRow);
  g.grid.put_Col(c.fromCol);
  g.grid.inputKeyDown(c.key, c.shift);
  EXPECT_EQ(g.grid.get_Row(), c.row);
  EXPECT_EQ(g.grid.get_Col(), c.col);
  EXPECT_EQ(g.grid.get_RowSel(), c.row);
}

constexpr Integer Ctrl = 2;

// A target outside the scrollable area is clamped first: page up from row 4 aims at 4 - 8 = -4 and
// lands on row 1. A start in the fixed cells is clamped too, so Right from 0,0 counts from 1,1 and
// gives 1,2. Where no shown line lies in the direction, as with Up from row 1, the cell stays.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMoves,
    ::testing::Values(KeyCase{"down", KeyCode::Down, 0, 2, 2, 3, 2}, KeyCase{"up", KeyCode::Up, 0, 2, 2, 1, 2},
                      KeyCase{"up_at_the_top", KeyCode::Up, 0, 1, 2, 1, 2},
                      KeyCase{"down_over_a_hidden_row", KeyCode::Down, 0, 5, 2, 7, 2},
                      KeyCase{"left", KeyCode::Left, 0, 2, 2, 2, 1},
                      KeyCase{"left_at_the_fixed_column", KeyCode::Left, 0, 2, 1, 2, 1},
                      KeyCase{"right", KeyCode::Right, 0, 2, 2, 2, 3},
                      KeyCase{"home", KeyCode::Home, 0, 2, 3, 2, 1}, KeyCase{"end", KeyCode::End, 0, 2, 2, 2, 4},
                      KeyCase{"ctrl_home", KeyCode::Home, Ctrl, 5, 3, 1, 1},
                      KeyCase{"ctrl_end", KeyCode::End, Ctrl, 2, 2, 9, 4},
                      // A page is the rows that fit below the header: 1 to 8, row 6 being hidden.
                      KeyCase{"page_down", KeyCode::PageDown, 0, 1, 2, 9, 2},
                      KeyCase{"page_up", KeyCode::PageUp, 0, 9, 2, 1, 2},
                      KeyCase{"page_up_near_the_top", KeyCode::PageUp, 0, 4, 2, 1, 2},
                      KeyCase{"from_a_fixed_cell", KeyCode::Right, 0, 0, 0, 1, 2},
                      KeyCase{"not_a_navigation_key", KeyCode::Return, 0, 2, 2, 2, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GridInput, KeyDownComesFirstAndMaySwallowTheKey) {
  grid.inputKeyDown(KeyCode::Down, 0);
  EXPECT_EQ(events.take().front(), "KeyDown 1,1");
  // The grid looks at the key code again once KeyDown returns and navigates only if it is not 0,
  // so the second press leaves the row at 2.
  events.swallowKeys = true;
  grid.inputKeyDown(KeyCode::Down, 0);
  EXPECT_EQ(events.take(), (Entries{"KeyDown 2,1"}));
  EXPECT_EQ(grid.get_Row(), 2);
}

TEST(GridKeys, ScrollTheNewCellIntoViewBeforeEnteringIt) {
  GridOnHost g(30, 5);
  RecordingGridEvents events(g.grid);
  Long topAtEnter = -1;
  events.react = [&](const std::string& name) {
    if (name == "EnterCell") topAtEnter = g.grid.get_CellTop();
  };
  g.grid.inputKeyDown(KeyCode::End, Ctrl);
  EXPECT_EQ(events.take(), (Entries{"KeyDown 1,1", "Scroll 1,1", "LeaveCell 1,1", "RowColChange 29,4",
                                    "EnterCell 29,4", "SelChange 29,4"}));
  EXPECT_EQ(g.grid.get_TopRow(), 23);  // rows 23..29 fill the 1760 twips
  // Row 29 is the seventh row shown, so six rows of 240 lie between the header and its top. A
  // value read before the scroll would differ, which shows the order.
  EXPECT_EQ(topAtEnter, 240 + 6 * 240);
  g.grid.inputKeyDown(KeyCode::Up, 0);  // still in view: no scroll
  // Entry 0 is KeyDown; a scroll would have put Scroll here, ahead of LeaveCell.
  EXPECT_EQ(events.take()[1], "LeaveCell 29,4");
}

TEST_F(GridInput, ScrollBarsScrollOnceAndClamp) {
  grid.inputScroll(5, 3);
  EXPECT_EQ(events.take(), (Entries{"Scroll 1,1"}));
  // Already there, so nothing is raised; the single Scroll expected below comes from the next
  // call, which is clamped to row 9 and column 4.
  grid.inputScroll(5, 3);
  grid.inputScroll(99, 99);
  EXPECT_EQ(events.take(), (Entries{"Scroll 1,1"}));
  EXPECT_EQ(grid.get_TopRow(), 9);
  EXPECT_EQ(grid.get_LeftCol(), 4);
}

struct ResizeCase {
  Long allow;
  bool cols, rows;
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << "AllowUserResizing " << c.allow; }

class UserResizing : public ::testing::TestWithParam<ResizeCase> {};

// Both resizes are tried under each setting. One that is not allowed is ignored without an error,
// and its line still reads as never sized: -1 for the column, the default height for the row.
TEST_P(UserResizing, ResizesOnlyTheLinesAllowed) {
  GridOnHost g(3, 3);
  g.grid.put_AllowUserResizing(GetParam().allow);
  g.grid.inputResizeCol(1, 555);
  g.grid.inputResizeRow(1, 666);
  EXPECT_EQ(g.grid.get_ColWidth(1), GetParam().cols ? 555 : -1);
  EXPECT_EQ(g.grid.get_RowHeight(1), GetParam().rows ? 666 : FlexGrid::DefaultRowHeight);
}

INSTANTIATE_TEST_SUITE_P(Settings, UserResizing,
                         ::testing::Values(ResizeCase{0, false, false}, ResizeCase{1, true, false},
                                           ResizeCase{2, false, true}, ResizeCase{3, true, true}));

}  // namespace
}  // namespace korvel

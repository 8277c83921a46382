/*
 * Moves a simulated mouse over a grid with known line sizes and checks which cell the control
 * reports, both in the tooltip and in the MouseOver event. Every cell's text is its own row and
 * column, so a wrong cell is visible in the text as well. The points sit on and just beside the
 * line boundaries, where the adding up of sizes can go wrong.
 */
#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"
#include "testing/headless/grid_fixture.h"

namespace korvel {
namespace {

struct Over {
  Long row, col;
  String text;
};

// Stores the values as they arrive and then overwrites Text, which is passed by reference, to show
// that a host's change does not reach the tooltip.
class OverRecorder : public VerazerOvozEvents {
 public:
  std::vector<Over> seen;
  void MouseOver(Long& row, Long& col, String& Text) override {
    seen.push_back({row, col, Text});
    Text = u"host";  // discarded
  }
};

// Columns 0..3 of widths 500, -1 (counts 1000), 300, 0 (hidden), 400; rows 240 tall.
class TooltipTest : public testing::GridFixture {
 protected:
  TooltipTest() {
    control.setEvents(&host);
    control.put_Rows(30);
    control.put_Cols(5);
    grid().put_ColWidth(0, 500);
    grid().put_ColWidth(2, 300);
    grid().put_ColWidth(3, 0);
    grid().put_ColWidth(4, 400);
    for (Long r = 0; r < 30; ++r)
      for (Long c = 0; c < 5; ++c) control.put_TextMatrix(r, c, integerText(r) + u":" + integerText(c));
  }
  FlexGrid& grid() { return control.grid(); }
  // Goes through the driver, so the grid raises its own mouse notification and the control's
  // wiring is tested too.
  void move(Single x, Single y) { driver.moveMouse(grid(), x, y); }
  OverRecorder host;
};

TEST_F(TooltipTest, TheCellUnderThePointerIsFoundByAddingUpLineSizes) {
  control.put_ShowGridToolTip(True);
  // Column 1 spans 500 to 1499 and column 2 starts at 1500. Column 3 has no width, so 1800 falls
  // through to column 4, which ends before 2200. Row 2 starts at 240 + 240 = 480.
  struct Case {
    Single x, y;
    Long row, col;
  };
  // Fixed area: 500 wide, 240 high. A point on a boundary belongs to the later line.
  for (Case c : {Case{500, 240, 1, 1}, Case{1499, 479, 1, 1}, Case{1500, 480, 2, 2}, Case{1799, 500, 2, 2},
                 Case{1800, 500, 2, 4}, Case{2199, 719, 2, 4}}) {
    host.seen.clear();
    move(c.x, c.y);
    ASSERT_EQ(host.seen.size(), 1u) << c.x << "," << c.y;
    EXPECT_EQ(host.seen[0].row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(host.seen[0].col, c.col) << c.x << "," << c.y;
    String expected = integerText(c.row) + u":" + integerText(c.col);
    EXPECT_EQ(host.seen[0].text, expected);
    EXPECT_EQ(grid().get_ToolTipText(), expected) << "the host's change is discarded";
  }
}

// One coordinate inside the fixed area is enough: first x is 499, below 500, then y is 239, below
// 240.
TEST_F(TooltipTest, OverTheFixedAreaTheTooltipEmptiesAndNothingIsRaised) {
  grid().put_ToolTipText(u"stale");
  move(499, 600);
  EXPECT_EQ(grid().get_ToolTipText(), u"") << "even with ShowGridToolTip False";
  grid().put_ToolTipText(u"stale");
  move(900, 239);
  EXPECT_EQ(grid().get_ToolTipText(), u"");
  EXPECT_TRUE(host.seen.empty());
}

TEST_F(TooltipTest, WithoutTooltipsTheEventIsStillRaised) {
  grid().put_ToolTipText(u"untouched");
  move(700, 300);
  EXPECT_EQ(grid().get_ToolTipText(), u"untouched");
  ASSERT_EQ(host.seen.size(), 1u);
  control.put_ShowGridToolTip(True);
  EXPECT_EQ(grid().get_ToolTipText(), u"untouched") << "nothing shows until the next move";
  move(700, 300);
  EXPECT_EQ(grid().get_ToolTipText(), u"1:1");
  control.put_ShowGridToolTip(False);
  EXPECT_EQ(grid().get_ToolTipText(), u"");
}

TEST_F(TooltipTest, ScrollingShiftsTheScanToTheNewTopRow) {
  driver.scroll(grid(), 10, 1);
  // The scan starts at the new top row, which covers y from 240 to 479, so 300 lies in it.
  move(700, 300);
  ASSERT_EQ(host.seen.size(), 1u);
  EXPECT_EQ(host.seen[0].row, grid().get_TopRow());
  EXPECT_EQ(host.seen[0].col, 1);
}

TEST_F(TooltipTest, PastTheLastLineRowAndColumnZeroAreReported) {
  control.put_Rows(3);
  // Three rows of 240 end at 720, so y = 820 matches no row, while x = 700 still finds column 1.
  move(700, 240 * 3 + 100);  // below the last row
  ASSERT_EQ(host.seen.size(), 1u);
  EXPECT_EQ(host.seen[0].row, 0);
  EXPECT_EQ(host.seen[0].col, 1);
  EXPECT_EQ(host.seen[0].text, u"0:1");
  move(5000, 300);  // right of the last column
  EXPECT_EQ(host.seen.back().col, 0);
}

// The fixed lines are removed first, so the point passes the fixed area check. Reading cell (0, 0)
// then fails, and the handler returns before it touches the tooltip or the event.
TEST_F(TooltipTest, AGridWithoutCellsRaisesNothing) {
  control.put_FixedRows(0);
  control.put_FixedCols(0);
  control.put_Rows(0);
  control.put_ShowGridToolTip(True);
  grid().put_ToolTipText(u"kept");
  move(100, 100);
  EXPECT_EQ(grid().get_ToolTipText(), u"kept");
  EXPECT_TRUE(host.seen.empty());
}

}  // namespace
}  // namespace korvel

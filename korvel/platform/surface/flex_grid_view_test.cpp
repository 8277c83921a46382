/*
 * Checks that the grid's answers about positions agree with one another, how far it scrolls, and
 * which change notices it sends in which order. Tables of cases drive the parameterized tests, and
 * each test builds its own GridOnHost, so no grid state passes from one to the next. The geometry
 * tests turn cells into rectangles and points back into cells, so they need no written-out
 * positions. The notice tests bring a grid to a starting state, attach observers, make a change
 * and compare the whole list heard, so a missing, extra or swapped notice fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "korvel/platform/surface/flex_grid.h"
#include "testing/expect_error.h"
#include "testing/flex_grid_checks.h"

namespace korvel {
namespace {

using testing::GridOnHost;

// --- geometry both ways --------------------------------------------------------

struct ViewCase {
  // Becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores, as googletest requires.
  const char* what;
  Long rows, cols, fixedRows, fixedCols;
  // Applied in list order; a size of 0 hides the line.
  std::vector<std::pair<Long, Long>> colWidths, rowHeights;  // line, size
  Long topRow, leftCol;
  Single width = 4000, height = 2000;
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.what; }

class ViewGeometry : public ::testing::TestWithParam<ViewCase> {
 protected:
  ViewGeometry()
      : g(GetParam().rows, GetParam().cols, GetParam().width, GetParam().height), grid(g.grid) {
    const ViewCase& c = GetParam();
    grid.put_FixedRows(c.fixedRows);
    grid.put_FixedCols(c.fixedCols);
    for (auto [col, width] : c.colWidths) grid.put_ColWidth(col, width);
    for (auto [row, height] : c.rowHeights) grid.put_RowHeight(row, height);
    grid.put_TopRow(c.topRow);
    grid.put_LeftCol(c.leftCol);
  }

  // Client-area bounds, cut where views cut positions.
  Double clientWidth() const { return std::min(Double(grid.get_Width()), Double(std::numeric_limits<Long>::max())); }
  // Compared as Double because a Single can't hold 2147483647; it would round up to 2147483648. An
  // extent of 4e9 comes out as 2147483647 here.
  Double clientHeight() const {
    return std::min(Double(grid.get_Height()), Double(std::numeric_limits<Long>::max()));
  }

  // Must stay declared before grid: members are initialized in declaration order, and grid binds
  // to a member of g.
  GridOnHost g;
  FlexGrid& grid;
};

// Both ends of a span belong to it. A span whose last lies before its first holds no line, so an
// empty one matches nothing.
bool inSpans(Long line, const LineSpan& fixed, const LineSpan& scrollable) {
  auto in = [line](const LineSpan& s) { return line >= s.first && line <= s.last; };
  return in(fixed) || in(scrollable);
}

// A cell is on screen exactly when its lines are in the visible spans and
// neither is hidden; points inside it hit it, by every hit test the grid has.
TEST_P(ViewGeometry, OnScreenCellsAreWhereHitTestsFindThem) {
  FlexGrid::VisibleLines shown = grid.visibleLines();
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) {
      SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
      // The spans may run across hidden lines, so being inside them isn't enough. With TopRow 5
      // and rows 6 and 7 hidden, both rows lie within the visible span yet must not count as on
      // screen.
      bool expected = inSpans(r, shown.fixedRows, shown.rows) && inSpans(c, shown.fixedCols, shown.cols) &&
                      grid.get_RowHeight(r) > 0 && grid.get_ColWidth(c) != 0;
      // Stops the test at the first mismatch. Past it, an expected cell is known to be on screen,
      // which implies that cellBounds has a value to dereference below.
      ASSERT_EQ(grid.cellOnScreen(r, c), expected);
      if (!expected) continue;
      FlexGrid::CellBounds b = *grid.cellBounds(r, c);
      // Takes the near edge, the middle and half a twip before the far edge. A column at 1000 that
      // is 1000 wide gives 1000, 1500 and 1999.5; 2000 itself belongs to the next column.
      for (Double x : {Double(b.left), b.left + b.width / 2.0, b.left + b.width - 0.5})
        for (Double y : {Double(b.top), b.top + b.height / 2.0, b.top + b.height - 0.5}) {
          Single sx = Single(x), sy = Single(y);
          // Rounding to Single can push a point out of its cell, so the test is made on the
          // rounded value. In the 32-bit case column 1 ends at 2147483647; its last point,
          // 2147483646.5, rounds to 2147483648 and is skipped.
          bool inCell = sx >= b.left && Double(sx) < Double(b.left) + b.width && sy >= b.top &&
                        Double(sy) < Double(b.top) + b.height;
          // A cell cut by the window is on screen, but its points beyond the client area hit
          // nothing. A fixed column 4500 wide in a window of 4000 is tried at 0 and 2250, not at
          // 4499.5.
          if (!inCell || Double(sx) >= clientWidth() || Double(sy) >= clientHeight()) continue;
          SCOPED_TRACE("point " + std::to_string(sx) + "," + std::to_string(sy));
          EXPECT_EQ(grid.cellAt(sx, sy), (CellPosition{r, c}));
          EXPECT_EQ(grid.rowAt(sy), r);
          EXPECT_EQ(grid.colAt(sx), c);
          // MouseRow and MouseCol are read after a move to the same point, so they must agree with
          // the direct hit tests.
          grid.inputMouseMove(0, 0, sx, sy);
          EXPECT_EQ(grid.get_MouseRow(), r);
          EXPECT_EQ(grid.get_MouseCol(), c);
        }
    }
}

// Every point of the client area lies in the rectangle of the on-screen cell it
// hits, or past the last lines.
TEST_P(ViewGeometry, EveryPointHitsTheCellWhoseRectangleHoldsIt) {
  // Gives 97 by 97 points. On a height of 2000 they lie about 20.6 twips apart, so a row of 240 is
  // hit many times.
  constexpr int steps = 97;
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < steps; ++j) {
      // The product is formed in Double and narrowed last. The offset keeps the first point off
      // the edge at 0, and the last one stays inside: 4000 * 96 / 97 + 0.25 is about 3959.
      Single x = Single(clientWidth() * i / steps + 0.25), y = Single(clientHeight() * j / steps + 0.25);
      std::optional<CellPosition> hit = grid.cellAt(x, y);
      SCOPED_TRACE("point " + std::to_string(x) + "," + std::to_string(y));
      // The point is inside the client area, so a miss is right only where no row or no column
      // lies. In the grid with its last lines hidden, rows 0 to 3 end at 960 of 2000 and any point
      // below misses.
      if (!hit) {
        EXPECT_TRUE(grid.rowAt(y) < 0 || grid.colAt(x) < 0);
        continue;
      }
      // Must be an assertion that stops the test, since the next line dereferences bounds that
      // exist only for a placed cell.
      ASSERT_TRUE(grid.cellOnScreen(hit->row, hit->col)) << hit->row << "," << hit->col;
      FlexGrid::CellBounds b = *grid.cellBounds(hit->row, hit->col);
      EXPECT_TRUE(x >= b.left && Double(x) < Double(b.left) + b.width) << hit->col;
      EXPECT_TRUE(y >= b.top && Double(y) < Double(b.top) + b.height) << hit->row;
    }
  // The client area includes 0 but not its far end, so a y equal to the height is already outside.
  // This holds for the cut height too: it rounds up to 2147483648 as a Single, which is past the
  // limit.
  EXPECT_EQ(grid.cellAt(-1, 10), std::nullopt);
  EXPECT_EQ(grid.cellAt(10, Single(clientHeight())), std::nullopt);
}

// Lies 647 below the largest Long, so what comes before the line decides whether it crosses. After
// a fixed column of 1000 it ends at 2147484000 and is cut; after a fixed row of 240 it ends at
// 2147483240, which leaves room for row 2 and part of row 3.
constexpr Long huge = 2147483000;

// The scrolled case also resizes column 1 and row 2, which lie before the scroll position, so
// their sizes must not shift what shows. Its columns 0, 3 and 5 fill 3000 twips, and column 6,
// 1500 wide, is cut at 4000. Where the fixed lines exceed the window, no scrollable cell is left
// to show.
INSTANTIATE_TEST_SUITE_P(
    Grids, ViewGeometry,
    ::testing::Values(
        ViewCase{"plain", 20, 8, 1, 1, {}, {}, 1, 1},
        ViewCase{"scrolled_with_hidden_and_resized_lines", 30, 12, 1, 1, {{1, 300}, {4, 0}, {6, 1500}},
                 {{2, 500}, {6, 0}, {7, 0}, {9, 600}}, 5, 3},
        ViewCase{"first_visible_lines_hidden", 30, 12, 1, 1, {{5, 0}}, {{8, 0}, {9, 0}}, 8, 5},
        ViewCase{"two_fixed_lines_one_hidden", 30, 12, 2, 2, {{0, 0}, {1, 700}}, {{0, 400}, {1, 0}}, 10, 6},
        ViewCase{"no_fixed_lines", 30, 12, 0, 0, {{3, 0}}, {{2, 0}}, 4, 2},
        ViewCase{"fixed_lines_wider_than_the_window", 30, 12, 1, 1, {{0, 4500}}, {{0, 2100}}, 3, 3},
        ViewCase{"grid_smaller_than_the_window_last_lines_hidden", 6, 4, 1, 1, {{3, 0}}, {{5, 0}, {4, 0}}, 1, 1},
        ViewCase{"scrolled_to_the_end", 30, 12, 1, 1, {{11, 5000}}, {}, 29, 11},
        ViewCase{"past_the_32_bit_range", 4, 4, 1, 1, {{1, huge}, {2, huge}}, {{1, huge}}, 1, 1, 4e9f, 4e9f}),
    [](const auto& info) { return std::string(info.param.what); });

// A plain test may share the fixture's name because the parameterized suite is registered as
// Grids/ViewGeometry.
TEST(ViewGeometry, VisibleLinesSkipHiddenEndsAndStopAtTheExtent) {
  GridOnHost g(30, 12, 3000, 1500);  // columns 1000 wide, rows 240 tall
  FlexGrid& grid = g.grid;
  grid.put_ColWidth(3, 0);
  grid.put_RowHeight(4, 0);
  grid.put_TopRow(4);
  grid.put_LeftCol(2);
  FlexGrid::VisibleLines shown = grid.visibleLines();
  EXPECT_EQ(shown.fixedRows, (LineSpan{0, 0}));
  EXPECT_EQ(shown.fixedCols, (LineSpan{0, 0}));
  EXPECT_EQ(shown.rows, (LineSpan{5, 10}));  // TopRow 4 is hidden; row 10 starts at 1440 of 1500
  // Columns 2 and 4 start at 1000 and 2000. Column 5 would start at 3000, the extent itself, and
  // so doesn't show.
  EXPECT_EQ(shown.cols, (LineSpan{2, 4}));   // column 3 hidden between
  grid.put_Width(1000);  // the fixed column fills it
  EXPECT_TRUE(grid.visibleLines().cols.empty());
}

// --- the client area and the scroll range ----------------------------------------

struct LastPageCase {
  const char* what;
  Long rows, fixedRows;
  std::vector<std::pair<Long, Long>> rowHeights;  // row, height
  Single clientHeight;                            // 0: the extent, 2000 twips
  // The TopRow expected from lastScrollPosition, which is the first scrollable row when everything
  // fits.
  Long lastTopRow;
};

void PrintTo(const LastPageCase& c, std::ostream* os) { *os << c.what; }

class LastScrollPosition : public ::testing::TestWithParam<LastPageCase> {};

// Rows 240 tall, columns 1000 wide, one fixed line each unless the case says.
TEST_P(LastScrollPosition, LeavesTheLastRowWholeAtTheClientAreasEnd) {
  const LastPageCase& c = GetParam();
  GridOnHost g(c.rows, 12, 4000, 2000);
  // Set only where the case differs from the grid's own count, so the grid of a single row keeps
  // the fixed row it started with.
  if (c.fixedRows != g.grid.get_FixedRows()) g.grid.put_FixedRows(c.fixedRows);
  for (auto [row, height] : c.rowHeights) g.grid.put_RowHeight(row, height);
  // A width of 0 keeps the extent of 4000 in every case, which is why one column answer serves
  // them all.
  g.grid.setClientArea(0, c.clientHeight);
  EXPECT_EQ(g.grid.lastScrollPosition().row, c.lastTopRow);
  EXPECT_EQ(g.grid.lastScrollPosition().col, 9);  // columns 9..11 fill the 3000 twips after the fixed one
  // Taken as TopRow, the last row shows whole, and one row less would cut it.
  g.grid.put_TopRow(c.lastTopRow);
  Long last = c.rows - 1;
  Double room = Double(g.grid.clientHeight());
  // Skipped where no row follows the top one. A last row of 5000 twips can't show whole in 1760,
  // and a grid of one fixed row has no row 1 to look at.
  if (c.lastTopRow < last) {
    // With TopRow 23, rows 23 to 29 take 1680 twips after the fixed 240 and end at 1920 of 2000.
    // Column 1 serves for the lookup because LeftCol hasn't been moved.
    EXPECT_LE(Double(g.grid.cellBounds(last, 1)->top) + g.grid.get_RowHeight(last), room);
    // At the first scrollable row there is none before it to bring in, so the claim that one more
    // wouldn't fit has no meaning.
    if (c.lastTopRow > c.fixedRows) {
      // Starting at row 22 instead, eight rows and the fixed one need 1920 + 240 = 2160 twips,
      // more than 2000.
      EXPECT_GT(g.grid.rowDistance(c.lastTopRow - 1, c.rows) + g.grid.rowDistance(0, c.fixedRows), room);
    }
  }
}

// A client height of 1000 leaves 760 after the fixed row, enough for rows 27 to 29 at 720. With
// rows 27 to 29 hidden, the seven that fill the room are 20 to 26. Without a fixed row, eight rows
// take 1920, so the answer is 22.
INSTANTIATE_TEST_SUITE_P(
    Grids, LastScrollPosition,
    ::testing::Values(LastPageCase{"seven_rows_fill_the_room_after_the_fixed_row", 30, 1, {}, 0, 23},
                      LastPageCase{"a_client_area_smaller_than_the_extent", 30, 1, {}, 1000, 27},
                      LastPageCase{"every_row_fits", 5, 1, {}, 0, 1},
                      LastPageCase{"no_scrollable_rows", 1, 1, {}, 0, 1},
                      LastPageCase{"a_last_row_taller_than_the_room", 30, 1, {{29, 5000}}, 0, 29},
                      LastPageCase{"hidden_rows_at_the_end_take_no_room", 30, 1, {{27, 0}, {28, 0}, {29, 0}}, 0, 20},
                      LastPageCase{"no_fixed_rows", 30, 0, {}, 0, 22}),
    [](const auto& info) { return std::string(info.param.what); });

// A view's client area decides what shows, what a point hits and how far the
// keys scroll; cleared, the grid's extent does again.
TEST(ClientArea, NarrowsWhatShowsWhatIsHitAndHowTheKeysScroll) {
  GridOnHost g(30, 12, 4000, 2000);
  FlexGrid& grid = g.grid;
  grid.setClientArea(2500, 1000);
  EXPECT_EQ(grid.clientWidth(), 2500);
  EXPECT_EQ(grid.visibleLines().rows, (LineSpan{1, 4}));  // row 4 starts at 960 of 1000
  EXPECT_EQ(grid.visibleLines().cols, (LineSpan{1, 2}));
  EXPECT_FALSE(grid.cellOnScreen(5, 1));
  // Row 4 runs from 960 to 1200, so the point lies in its full rectangle, yet beyond the client
  // height of 1000.
  EXPECT_EQ(grid.cellAt(100, 1100), std::nullopt);
  // Ctrl+End: rows 27..29 fill the 760 twips after the fixed row, column 11 the 1500.
  grid.inputKeyDown(KeyCode::End, 2);
  EXPECT_EQ(grid.get_TopRow(), 27);
  EXPECT_EQ(grid.get_LeftCol(), 11);
  grid.setClientArea(0, 0);
  EXPECT_EQ(grid.clientHeight(), 2000);
  // Clearing the client area leaves the scroll position alone: TopRow is still 27, although the
  // full height has room for rows from 23 on. The span ends at the last row, not at the window's
  // edge.
  EXPECT_EQ(grid.visibleLines().rows, (LineSpan{27, 29}));
  EXPECT_TRUE(grid.cellOnScreen(29, 11));
}

TEST(ClientArea, DistancesRunBetweenLinesOrToTheEndAndRefuseOthers) {
  GridOnHost g(10, 6);
  g.grid.put_RowHeight(3, 500);
  EXPECT_EQ(g.grid.rowDistance(2, 5), 240 + 500 + 240);
  // Distances are signed: going back gives the same size, negated.
  EXPECT_EQ(g.grid.rowDistance(5, 2), -(240 + 500 + 240));
  // The row count is a valid end and stands for where the last row ends, so 0 to 10 is the height
  // of the whole grid.
  EXPECT_EQ(g.grid.rowDistance(0, 10), 9 * 240 + 500);
  EXPECT_EQ(g.grid.colDistance(1, 6), 5 * 1000);
  // One past the count is refused, unlike the count itself.
  EXPECT_KORVEL_ERROR(g.grid.rowDistance(0, 11), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_KORVEL_ERROR(g.grid.colDistance(-1, 2), ErrorNumber::InvalidPropertyArrayIndex);
}

// --- change notices ------------------------------------------------------------

using Kind = GridChange::Kind;
using Notices = std::vector<GridChange>;

struct NoticeCase {
  const char* what;
  // setUp runs before the observer is attached, so its own changes aren't in the expected list;
  // only those of call are.
  std::function<void(FlexGrid&)> setUp, call;
  // A range reads first row, first column, last row, last column. A single resized line adds its
  // old and new size: a width going from 1000 to 600 gives {0, 2, 9, 2}, 1000, 600. An empty list
  // demands silence.
  Notices expected;
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.what; }

// Two kinds use the range in their own way. Scroll holds the old top row and left column, then the
// new ones, so {4, 1, 2, 3} runs backwards. Selection covers the old and the new selection
// together, so a selection that shrinks still reports all it covered before.
class ChangeNotices : public ::testing::TestWithParam<NoticeCase> {};

// A grid of 10 rows by 6 columns, 4000 by 2000 twips, rows 240 and columns 1000.
TEST_P(ChangeNotices, SayWhatChangedAndWhere) {
  GridOnHost g(10, 6);
  FlexGrid& grid = g.grid;
  // Guards against an empty std::function, which would throw when called.
  if (GetParam().setUp) GetParam().setUp(grid);
  testing::RecordingGridObserver observer(grid);
  GetParam().call(grid);
  EXPECT_EQ(observer.seen, GetParam().expected);
}

auto nothing = [](FlexGrid&) {};
// Leaves the current cell at 2,1 with the selection reaching 4,3.
auto selectFrom2to4 = [](FlexGrid& g) {
  g.put_Row(2);
  g.put_Col(1);
  g.put_RowSel(4);
  g.put_ColSel(3);
};

// In the header case, the click at 2500 lies in column 2 and selects rows 1 to 9; joined with the
// old cell 1,1 that gives {1, 1, 9, 2}. In the key case, row 8 would end at 2160 of 2000, so the
// grid scrolls by one row and reports that before the selection. Counts name the lines affected:
// going from 10 rows to 12 gives 10 and 11, from 10 to 6 the dropped 6 to 9.
INSTANTIATE_TEST_SUITE_P(
    Calls, ChangeNotices,
    ::testing::Values(
        NoticeCase{"text_matrix", nothing, [](FlexGrid& g) { g.put_TextMatrix(3, 2, u"x"); },
                   {{Kind::Cells, {3, 2, 3, 2}}}},
        NoticeCase{"text_of_the_current_cell", [](FlexGrid& g) { g.put_Row(5); },
                   [](FlexGrid& g) { g.put_Text(u"x"); }, {{Kind::Cells, {5, 1, 5, 1}}}},
        NoticeCase{"text_while_redraw_is_off", [](FlexGrid& g) { g.put_Redraw(False); },
                   [](FlexGrid& g) { g.put_TextMatrix(0, 0, u"x"); }, {{Kind::Cells, {0, 0, 0, 0}}}},
        NoticeCase{"clip", selectFrom2to4, [](FlexGrid& g) { g.put_Clip(u"a\tb"); }, {{Kind::Cells, {2, 1, 4, 3}}}},
        NoticeCase{"cell_colour", [](FlexGrid& g) { g.put_Col(4); },
                   [](FlexGrid& g) { g.put_CellBackColor(0xFF); }, {{Kind::Cells, {1, 4, 1, 4}}}},
        NoticeCase{"cell_picture", nothing, [](FlexGrid& g) { g.putref_CellPicture(nullptr); },
                   {{Kind::Cells, {1, 1, 1, 1}}}},
        NoticeCase{"clear", nothing, [](FlexGrid& g) { g.Clear(); }, {{Kind::Cells, {0, 0, 9, 5}}}},
        NoticeCase{"sort_moves_cells_and_heights", nothing,
                   [](FlexGrid& g) { g.put_Sort(SortSetting::StringAscending); },
                   {{Kind::Cells, {1, 0, 9, 5}}, {Kind::RowSizes, {1, 0, 9, 5}}}},
        NoticeCase{"column_width", nothing, [](FlexGrid& g) { g.put_ColWidth(2, 600); },
                   {{Kind::ColSizes, {0, 2, 9, 2}, 1000, 600}}},
        NoticeCase{"column_width_back_to_the_default", [](FlexGrid& g) { g.put_ColWidth(2, 600); },
                   [](FlexGrid& g) { g.put_ColWidth(2, -1); }, {{Kind::ColSizes, {0, 2, 9, 2}, 600, 1000}}},
        NoticeCase{"column_width_unchanged", [](FlexGrid& g) { g.put_ColWidth(2, 600); },
                   [](FlexGrid& g) { g.put_ColWidth(2, 600); }, {}},
        NoticeCase{"row_hidden", nothing, [](FlexGrid& g) { g.put_RowHeight(3, 0); },
                   {{Kind::RowSizes, {3, 0, 3, 5}, 240, 0}}},
        NoticeCase{"row_height_minimum", nothing, [](FlexGrid& g) { g.put_RowHeightMin(300); },
                   {{Kind::RowSizes, {0, 0, 9, 5}}}},
        NoticeCase{"column_dragged_by_the_user", [](FlexGrid& g) { g.put_AllowUserResizing(1); },
                   [](FlexGrid& g) { g.inputResizeCol(1, 1200); }, {{Kind::ColSizes, {0, 1, 9, 1}, 1000, 1200}}},
        NoticeCase{"top_row", nothing, [](FlexGrid& g) { g.put_TopRow(4); }, {{Kind::Scroll, {1, 1, 4, 1}}}},
        NoticeCase{"scroll_bars_dragged", [](FlexGrid& g) { g.put_TopRow(4); },
                   [](FlexGrid& g) { g.inputScroll(2, 3); }, {{Kind::Scroll, {4, 1, 2, 3}}}},
        NoticeCase{"scroll_unchanged", nothing, [](FlexGrid& g) { g.put_TopRow(1); }, {}},
        NoticeCase{"current_row", nothing, [](FlexGrid& g) { g.put_Row(5); }, {{Kind::Selection, {1, 1, 5, 1}}}},
        NoticeCase{"selection_shrinks", selectFrom2to4, [](FlexGrid& g) { g.put_Col(2); },
                   {{Kind::Selection, {2, 1, 4, 3}}}},
        NoticeCase{"header_clicked", nothing, [](FlexGrid& g) { g.inputMouseDown(MouseButton::Left, 0, 2500, 100); },
                   {{Kind::Selection, {1, 1, 9, 2}}}},
        NoticeCase{"key_scrolls_then_moves", [](FlexGrid& g) { g.put_Row(7); },
                   [](FlexGrid& g) { g.inputKeyDown(KeyCode::Down, 0); },
                   {{Kind::Scroll, {1, 1, 2, 1}}, {Kind::Selection, {7, 1, 8, 1}}}},
        NoticeCase{"rows_added", nothing, [](FlexGrid& g) { g.put_Rows(12); }, {{Kind::Counts, {10, 0, 11, 5}}}},
        NoticeCase{"rows_dropped", nothing, [](FlexGrid& g) { g.put_Rows(6); }, {{Kind::Counts, {6, 0, 9, 5}}}},
        NoticeCase{"cols_dropped", nothing, [](FlexGrid& g) { g.put_Cols(4); }, {{Kind::Counts, {0, 4, 9, 5}}}},
        NoticeCase{"fixed_rows", nothing, [](FlexGrid& g) { g.put_FixedRows(3); }, {{Kind::Counts, {1, 0, 9, 5}}}},
        NoticeCase{"fixed_cols", nothing, [](FlexGrid& g) { g.put_FixedCols(0); }, {{Kind::Counts, {0, 0, 9, 5}}}},
        NoticeCase{"row_removed", nothing, [](FlexGrid& g) { g.RemoveItem(4); }, {{Kind::Counts, {4, 0, 9, 5}}}},
        NoticeCase{"colour", nothing, [](FlexGrid& g) { g.put_BackColorSel(0xFF); },
                   {{Kind::Appearance, {0, 0, 9, 5}}}},
        NoticeCase{"grid_lines", nothing, [](FlexGrid& g) { g.put_GridLines(2); },
                   {{Kind::Appearance, {0, 0, 9, 5}}}},
        NoticeCase{"font", nothing, [](FlexGrid& g) { g.putref_Font(Font::create()); },
                   {{Kind::Appearance, {0, 0, 9, 5}}}},
        NoticeCase{"redraw", nothing, [](FlexGrid& g) { g.put_Redraw(False); },
                   {{Kind::Appearance, {0, 0, 9, 5}}}},
        NoticeCase{"refresh", nothing, [](FlexGrid& g) { g.Refresh(); }, {{Kind::Everything, {0, 0, 9, 5}}}}),
    [](const auto& info) { return std::string(info.param.what); });

// --- more than one listener ----------------------------------------------------

// What an observer saw: the notice, the current cell and the text at the
// range's first corner, at the time.
struct Seen {
  GridChange change;
  Long row, col;
  String text;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Registered from construction to destruction, so the grid must outlive it; declare it after the
// grid.
class WatchingObserver : public FlexGridObserver {
 public:
  explicit WatchingObserver(FlexGrid& grid) : grid_(grid) { grid.addObserver(*this); }
  ~WatchingObserver() override { grid_.removeObserver(*this); }
  // An exception leaving this would end the program, since the function is noexcept.
  void changed(const GridChange& change) noexcept override {
    const CellRange& at = change.range;
    // Reads the grid during the notice, which is what shows the state at that time. The corner
    // must still exist, so this observer doesn't suit notices about dropped lines, whose range
    // names lines that are gone.
    seen.push_back({change, grid_.get_Row(), grid_.get_Col(), grid_.get_TextMatrix(at.row1, at.col1)});
  }
  std::vector<Seen> seen;

 private:
  FlexGrid& grid_;
};

// The control's handler changes the grid from inside its notifications, as the
// controls' cell-entry handlers do: both observers hear those changes where
// they happen, with the grid as the handler left it.
TEST(GridObservers, EachSeesWhatTheControlsHandlerDid) {
  GridOnHost g(10, 6);
  FlexGrid& grid = g.grid;
  testing::RecordingGridEvents handler(grid);
  handler.react = [&](const std::string& name) {
    if (name == "LeaveCell") grid.put_TextMatrix(1, 0, u"left");
    // The current row is already 3 when EnterCell comes, so the text lands in the row being
    // entered.
    if (name == "EnterCell") grid.put_TextMatrix(grid.get_Row(), 0, u"entered");
  };
  WatchingObserver first(grid), second(grid);
  grid.put_Row(3);
  // LeaveCell's edit is heard while the current cell is still 1,1, then the move itself, then
  // EnterCell's edit with the cell at 3,1. The middle text is empty because cell 1,1 was not
  // written; the edits went to column 0.
  std::vector<Seen> expected{{{Kind::Cells, {1, 0, 1, 0}}, 1, 1, u"left"},
                             {{Kind::Selection, {1, 1, 3, 1}}, 3, 1, u""},
                             {{Kind::Cells, {3, 0, 3, 0}}, 3, 1, u"entered"}};
  EXPECT_EQ(first.seen, expected);
  EXPECT_EQ(second.seen, expected);
}

// An observer that changes the grid while it is told: its change is told to
// everyone after the one going out, so no observer hears them swapped.
TEST(GridObservers, ChangesMadeWhileTellingFollowInTheSameOrderForAll) {
  GridOnHost g(10, 6);
  FlexGrid& grid = g.grid;
  testing::RecordingGridObserver mirror(grid), second(grid);
  mirror.react = [&](const GridChange& c) {
    // The test on column 1 ends the chain: the copy goes to column 2, and its own notice doesn't
    // match.
    if (c.kind == Kind::Cells && c.range.col1 == 1) grid.put_TextMatrix(c.range.row1, 2, u"copy");
  };
  grid.put_TextMatrix(4, 1, u"a");
  // Were the copy told at once from inside the first notice, second would hear 4,2 before 4,1.
  Notices expected{{Kind::Cells, {4, 1, 4, 1}}, {Kind::Cells, {4, 2, 4, 2}}};
  EXPECT_EQ(mirror.seen, expected);
  EXPECT_EQ(second.seen, expected);
  EXPECT_EQ(grid.get_TextMatrix(4, 2), u"copy");
}

// Removed while a notice goes out, an observer hears no more of it; one added
// then hears from the next notice on, those pending included.
TEST(GridObservers, OnesRemovedOrAddedWhileTellingHearFromTheNextNotice) {
  GridOnHost g(10, 6);
  FlexGrid& grid = g.grid;
  testing::RecordingGridObserver first(grid), second(grid), third(grid);
  // Optional so that it can be built, and thereby registered, in the middle of a notice.
  std::optional<testing::RecordingGridObserver> late;
  first.react = [&](const GridChange& c) {
    // Limits the reaction to the first change, so the removals and the late arrival happen once.
    if (c.range.row1 != 2) return;
    grid.removeObserver(first);
    grid.removeObserver(second);
    late.emplace(grid);
    // Waits behind the notice for 2,2 that is still going out. It is told after late has joined,
    // so late hears it though it missed 2,2.
    grid.put_TextMatrix(5, 5, u"pending");
  };
  grid.put_TextMatrix(2, 2, u"x");
  grid.put_TextMatrix(3, 3, u"y");
  GridChange at2{Kind::Cells, {2, 2, 2, 2}}, at5{Kind::Cells, {5, 5, 5, 5}}, at3{Kind::Cells, {3, 3, 3, 3}};
  EXPECT_EQ(first.seen, (Notices{at2}));
  // second was removed before its turn in the same round, so it hears nothing at all.
  EXPECT_EQ(second.seen, Notices{});
  // The pending 5,5 is told before the first put_TextMatrix returns, hence ahead of 3,3.
  EXPECT_EQ(third.seen, (Notices{at2, at5, at3}));
  EXPECT_EQ(late->seen, (Notices{at5, at3}));
  grid.addObserver(third);  // twice: still told once
  grid.put_TextMatrix(1, 1, u"z");
  EXPECT_EQ(third.seen, (Notices{at2, at5, at3, {Kind::Cells, {1, 1, 1, 1}}}));
}

}  // namespace
}  // namespace korvel

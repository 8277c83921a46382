/*
 * Drives the grid through its properties and methods and checks what reads back, what is refused,
 * and which notifications and repaints follow. Each test builds its own GridOnHost from a row and
 * a column count; a new grid has one fixed row and one fixed column, so cell 1,1 starts as the
 * current cell. Refusals go through testing::errorOf, which gives the number of the error raised,
 * or 0 for none, and many tests then read the state again to see that it did not move. Where
 * notifications matter, a RecordingGridEvents is attached after the setup, which keeps the setup's
 * own notices out of the list. Tables of rules run as parameterized tests, with a fresh grid for
 * each entry.
 */
#include "korvel/platform/surface/flex_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "testing/flex_grid_checks.h"

namespace korvel {
namespace {

using testing::GridOnHost;
using testing::RecordingGridEvents;
using Entries = std::vector<std::string>;

TEST(FlexGrid, StartsWithItsDefaults) {
  GridOnHost g(2, 2);
  FlexGrid& grid = g.grid;
  EXPECT_EQ(grid.get_Rows(), 2);
  EXPECT_EQ(grid.get_Cols(), 2);
  EXPECT_EQ(grid.get_FixedRows(), 1);
  EXPECT_EQ(grid.get_FixedCols(), 1);
  EXPECT_EQ(grid.get_Row(), 1);
  EXPECT_EQ(grid.get_Col(), 1);
  EXPECT_EQ(grid.get_TopRow(), 1);
  EXPECT_EQ(grid.get_LeftCol(), 1);
  EXPECT_EQ(grid.get_MouseRow(), -1);
  // A column never sized reads as -1, though it is drawn 1000 wide; a row never sized reads as its
  // real default height. The two properties differ here on purpose of the check, so neither
  // expectation can stand in for the other.
  EXPECT_EQ(grid.get_ColWidth(0), -1);
  EXPECT_EQ(grid.get_RowHeight(0), FlexGrid::DefaultRowHeight);
  // The colours are spelled as numbers, not as SystemColor names, so a changed constant fails here
  // as well as a changed default.
  EXPECT_EQ(grid.get_BackColor(), 0x80000005u);
  EXPECT_EQ(grid.get_ForeColor(), 0x80000008u);
  EXPECT_EQ(grid.get_BackColorFixed(), 0x8000000Fu);
  EXPECT_EQ(grid.get_ForeColorFixed(), 0x80000012u);
  EXPECT_EQ(grid.get_BackColorSel(), 0x8000000Du);
  EXPECT_EQ(grid.get_ForeColorSel(), 0x8000000Eu);
  EXPECT_EQ(grid.get_BackColorBkg(), 0x8000000Cu);
  EXPECT_EQ(grid.get_GridColor(), 0x00C0C0C0u);
  EXPECT_EQ(grid.get_GridColorFixed(), 0u);
  EXPECT_EQ(grid.get_GridLines(), 1);
  EXPECT_EQ(grid.get_GridLinesFixed(), 2);
  EXPECT_EQ(grid.get_FocusRect(), 1);
  EXPECT_EQ(grid.get_HighLight(), 1);
  EXPECT_EQ(grid.get_TextStyle(), 0);
  EXPECT_EQ(grid.get_TextStyleFixed(), 0);
  EXPECT_EQ(grid.get_AllowUserResizing(), 0);
  EXPECT_EQ(grid.get_BorderStyle(), 1);
  EXPECT_EQ(grid.get_ScrollBars(), 3);
  EXPECT_EQ(grid.get_WordWrap(), False);
  EXPECT_TRUE(grid.get_Redraw().isExactlyTrue());
  EXPECT_EQ(grid.get_MousePointer(), 0);
  EXPECT_EQ(grid.get_RowHeightMin(), 0);
  EXPECT_EQ(grid.get_CellAlignment(), 9);
  EXPECT_EQ(grid.get_DataSource(), nullptr);
  ASSERT_TRUE(grid.get_Font() && grid.get_FontFixed());
  // The two fonts must be separate objects: they are held by reference, so one shared object would
  // let a change to the cells' font reach the fixed cells too.
  EXPECT_NE(grid.get_Font(), grid.get_FontFixed());
}

// One integer property with its inclusive range. The member pointers let a single test body
// exercise each property in the table.
struct SettingCase {
  const char* name;
  Long lo, hi;
  Long (FlexGrid::*get)() const;
  void (FlexGrid::*put)(Long);
};

class AppearanceSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(AppearanceSettings, TakeTheirRangeAndRefuseTheRest) {
  const SettingCase& c = GetParam();
  GridOnHost g(2, 2);
  FlexGrid& grid = g.grid;
  for (Long v : {c.lo, c.hi}) {
    (grid.*c.put)(v);
    EXPECT_EQ((grid.*c.get)(), v);
  }
  // The loop above ended on hi, so hi is what a refused value must leave behind. For GridLines, 0
  // and 3 are taken, then -1 and 4 raise the error and the property still reads 3.
  for (Long v : {c.lo - 1, c.hi + 1}) {
    EXPECT_EQ(testing::errorOf([&] { (grid.*c.put)(v); }), ErrorNumber::InvalidPropertyValue) << v;
    EXPECT_EQ((grid.*c.get)(), c.hi);
  }
}

// The last argument turns each name into part of the test's name, which GoogleTest requires to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Enumerations, AppearanceSettings,
    ::testing::Values(SettingCase{"GridLines", 0, 3, &FlexGrid::get_GridLines, &FlexGrid::put_GridLines},
                      SettingCase{"GridLinesFixed", 0, 3, &FlexGrid::get_GridLinesFixed, &FlexGrid::put_GridLinesFixed},
                      SettingCase{"FocusRect", 0, 2, &FlexGrid::get_FocusRect, &FlexGrid::put_FocusRect},
                      SettingCase{"HighLight", 0, 2, &FlexGrid::get_HighLight, &FlexGrid::put_HighLight},
                      SettingCase{"TextStyle", 0, 4, &FlexGrid::get_TextStyle, &FlexGrid::put_TextStyle},
                      SettingCase{"TextStyleFixed", 0, 4, &FlexGrid::get_TextStyleFixed, &FlexGrid::put_TextStyleFixed},
                      SettingCase{"AllowUserResizing", 0, 3, &FlexGrid::get_AllowUserResizing,
                                  &FlexGrid::put_AllowUserResizing},
                      SettingCase{"BorderStyle", 0, 1, &FlexGrid::get_BorderStyle, &FlexGrid::put_BorderStyle},
                      SettingCase{"ScrollBars", 0, 3, &FlexGrid::get_ScrollBars, &FlexGrid::put_ScrollBars},
                      SettingCase{"MousePointer", 0, 15, &FlexGrid::get_MousePointer, &FlexGrid::put_MousePointer}),
    [](const auto& info) { return std::string(info.param.name); });

// 99 is accepted on its own, apart from the run 0 to 15 in the table above; 98 is refused, so the
// range was not simply widened to reach it.
TEST(FlexGrid, MousePointerTakesTheCustomPointer) {
  GridOnHost g(2, 2);
  g.grid.put_MousePointer(99);
  EXPECT_EQ(g.grid.get_MousePointer(), 99);
  EXPECT_EQ(testing::errorOf([&] { g.grid.put_MousePointer(98); }), ErrorNumber::InvalidPropertyValue);
}

TEST(FlexGrid, FontsAreSharedByReferenceAndNeverNothing) {
  GridOnHost g(2, 2);
  FontRef font = Font::create();
  g.grid.putref_Font(font);
  EXPECT_EQ(g.grid.get_Font(), font);
  // Nothing is refused before the assignment takes effect, so the font set earlier is still there
  // at the end.
  EXPECT_EQ(testing::errorOf([&] { g.grid.putref_Font(nullptr); }), ErrorNumber::ObjectNotSet);
  EXPECT_EQ(testing::errorOf([&] { g.grid.putref_FontFixed(nullptr); }), ErrorNumber::ObjectNotSet);
  EXPECT_EQ(g.grid.get_Font(), font);
}

TEST(FlexGrid, CountsAddAndDropLinesAtTheEnd) {
  GridOnHost g(3, 3);
  FlexGrid& grid = g.grid;
  grid.put_TextMatrix(1, 1, u"stays");
  grid.put_TextMatrix(2, 2, u"dropped");
  grid.put_ColWidth(1, 500);
  grid.put_RowHeight(1, 400);
  // Shrinking to 2 by 2 drops row 2 and column 2, and growing to 4 by 4 adds new lines in their
  // place. What lies in rows and columns 0 and 1 must come through both steps with its text and
  // sizes.
  grid.put_Rows(2);
  grid.put_Cols(2);
  grid.put_Rows(4);
  grid.put_Cols(4);
  EXPECT_EQ(grid.get_TextMatrix(1, 1), u"stays");
  // Cell 2,2 exists again but is a new cell: the text it held before the shrink must not come back
  // with it.
  EXPECT_EQ(grid.get_TextMatrix(2, 2), u"");
  EXPECT_EQ(grid.get_ColWidth(1), 500);
  EXPECT_EQ(grid.get_RowHeight(1), 400);
  EXPECT_EQ(grid.get_ColWidth(3), -1);
  EXPECT_EQ(grid.get_RowHeight(3), FlexGrid::DefaultRowHeight);
}

// One assignment to a count, made on a grid that already has the given rows and fixed rows.
struct CountCase {
  const char* what;
  Long fixedRows, rows;  // the grid's state
  void (FlexGrid::*put)(Long);
  Long value;
  bool accepted;
};

class CountRules : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountRules, AcceptOrRefuseWithoutChange) {
  const CountCase& c = GetParam();
  GridOnHost g(3, 3);
  // The fixed rows go to 0 first because Rows cannot drop below them: a new grid has one, so the
  // cases that start with 0 rows would fail in their setup. The wanted number of fixed rows is set
  // last, once the rows it needs exist.
  g.grid.put_FixedRows(0);
  g.grid.put_Rows(c.rows);
  g.grid.put_FixedRows(c.fixedRows);
  Long error = testing::errorOf([&] { (g.grid.*c.put)(c.value); });
  if (c.accepted) {
    EXPECT_EQ(error, 0);
  } else {
    // A refused count must leave both numbers alone, including the one that was not assigned.
    EXPECT_EQ(error, ErrorNumber::InvalidPropertyValue);
    EXPECT_EQ(g.grid.get_Rows(), c.rows);
    EXPECT_EQ(g.grid.get_FixedRows(), c.fixedRows);
  }
}

// The two counts have different limits. Rows may come down to equal the fixed rows, as with 1 and
// 1, but FixedRows must leave a scrollable row when it is assigned: 2 of 3 is taken and 3 of 3
// refused. On a grid without rows, 0 fixed rows is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountRules,
    ::testing::Values(CountCase{"rows_down_to_the_fixed_rows", 1, 3, &FlexGrid::put_Rows, 1, true},
                      CountCase{"rows_below_the_fixed_rows", 2, 3, &FlexGrid::put_Rows, 1, false},
                      CountCase{"no_rows_without_fixed_rows", 0, 3, &FlexGrid::put_Rows, 0, true},
                      CountCase{"negative_rows", 0, 3, &FlexGrid::put_Rows, -1, false},
                      CountCase{"fixed_rows_leaving_one_row", 1, 3, &FlexGrid::put_FixedRows, 2, true},
                      CountCase{"fixed_rows_as_many_as_rows", 1, 3, &FlexGrid::put_FixedRows, 3, false},
                      CountCase{"negative_fixed_rows", 1, 3, &FlexGrid::put_FixedRows, -1, false},
                      CountCase{"no_fixed_rows_on_an_empty_grid", 0, 0, &FlexGrid::put_FixedRows, 0, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FlexGrid, FixedColsFollowTheSameRules) {
  GridOnHost g(3, 3);
  EXPECT_EQ(testing::errorOf([&] { g.grid.put_FixedCols(3); }), ErrorNumber::InvalidPropertyValue);
  g.grid.put_FixedCols(2);
  EXPECT_EQ(testing::errorOf([&] { g.grid.put_Cols(1); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(g.grid.get_Cols(), 3);
  // LeftCol started at 1, which became a fixed column when FixedCols went to 2, so it has moved on
  // to the first scrollable column.
  EXPECT_EQ(g.grid.get_LeftCol(), 2);
}

TEST(FlexGrid, ShrinkingBringsPositionsBackQuietly) {
  GridOnHost g(10, 10);
  FlexGrid& grid = g.grid;
  grid.put_Row(8);
  grid.put_Col(8);
  // The far corner is set after Row and Col, because assigning those collapses the selection onto
  // the new cell and would undo it.
  grid.put_RowSel(9);
  grid.put_ColSel(9);
  grid.put_TopRow(7);
  grid.put_LeftCol(7);
  RecordingGridEvents events(grid);
  grid.put_Rows(4);
  grid.put_Cols(3);
  // Positions pulled back by a shrinking count raise no notification, although the current cell,
  // the selection and the scroll position all change. A host has to read them again after it
  // reduces a count.
  EXPECT_TRUE(events.entries.empty());
  // Four rows end at index 3 and three columns at index 2. Row 8, RowSel 9 and TopRow 7 all land
  // on 3, and their column counterparts on 2.
  EXPECT_EQ(grid.get_Row(), 3);
  EXPECT_EQ(grid.get_RowSel(), 3);
  EXPECT_EQ(grid.get_Col(), 2);
  EXPECT_EQ(grid.get_ColSel(), 2);
  EXPECT_EQ(grid.get_TopRow(), 3);
  EXPECT_EQ(grid.get_LeftCol(), 2);
}

TEST(FlexGrid, ChangingTheCurrentCellNotifiesInOrder) {
  GridOnHost g(5, 5);
  RecordingGridEvents events(g.grid);
  g.grid.put_Row(3);
  // LeaveCell is raised before the move and so still reports the old cell; the three that follow
  // report the new one. SelChange comes last, because the collapsed selection moved with the cell.
  EXPECT_EQ(events.take(), (Entries{"LeaveCell 1,1", "RowColChange 3,1", "EnterCell 3,1", "SelChange 3,1"}));
  g.grid.put_Col(2);
  EXPECT_EQ(events.take(), (Entries{"LeaveCell 3,1", "RowColChange 3,2", "EnterCell 3,2", "SelChange 3,2"}));
  // Assigning the position the grid already has raises nothing, so a handler that sets the same
  // cell again does not set off another round.
  g.grid.put_Row(3);
  g.grid.put_Col(2);
  EXPECT_TRUE(events.entries.empty());
}

TEST(FlexGrid, RefusesACurrentCellOutsideTheGrid) {
  GridOnHost g(5, 5);
  RecordingGridEvents events(g.grid);
  // A grid of 5 lines has indexes 0 to 4, so -1 and 5 are the nearest values outside on each side.
  // Rows and columns raise different errors, and neither is the one TextMatrix raises for a bad
  // index.
  for (Long v : {-1, 5}) {
    EXPECT_EQ(testing::errorOf([&] { g.grid.put_Row(v); }), ErrorNumber::GridInvalidRowValue);
    EXPECT_EQ(testing::errorOf([&] { g.grid.put_RowSel(v); }), ErrorNumber::GridInvalidRowValue);
    EXPECT_EQ(testing::errorOf([&] { g.grid.put_Col(v); }), ErrorNumber::GridInvalidColValue);
    EXPECT_EQ(testing::errorOf([&] { g.grid.put_ColSel(v); }), ErrorNumber::GridInvalidColValue);
  }
  EXPECT_EQ(g.grid.get_Row(), 1);
  EXPECT_EQ(g.grid.get_RowSel(), 1);
  EXPECT_TRUE(events.entries.empty());
}

TEST(FlexGrid, SelectionCornerMovesAloneAndRowOrColCollapsesIt) {
  GridOnHost g(5, 5);
  RecordingGridEvents events(g.grid);
  g.grid.put_RowSel(4);
  g.grid.put_ColSel(3);
  g.grid.put_ColSel(3);
  // Three assignments give two entries, since the repeated ColSel changes nothing. Both name 1,1
  // because the recorder reports the current cell, which stays put while the far corner moves.
  EXPECT_EQ(events.take(), (Entries{"SelChange 1,1", "SelChange 1,1"}));
  g.grid.put_Row(2);  // RowSel follows Row, ColSel stays
  EXPECT_EQ(g.grid.get_RowSel(), 2);
  EXPECT_EQ(g.grid.get_ColSel(), 3);
  g.grid.put_Col(1);
  EXPECT_EQ(g.grid.get_ColSel(), 1);
}

TEST(FlexGrid, HandlersMayReenterTheGrid) {
  GridOnHost g(10, 4);
  FlexGrid& grid = g.grid;
  RecordingGridEvents events(grid);
  // A LeaveCell handler that shrinks the grid under the move in progress.
  events.react = [&](const std::string& name) {
    if (name == "LeaveCell") {
      events.react = nullptr;
      grid.put_Rows(3);
    }
  };
  // Row 8 was valid when the assignment began, but the handler leaves three rows, 0 to 2. The move
  // must check its target again after LeaveCell and end on row 2; reading Text then shows that the
  // current cell really exists.
  grid.put_Row(8);
  EXPECT_EQ(grid.get_Row(), 2);
  EXPECT_EQ(grid.get_Text(), u"");

  // An EnterCell handler that moves on again, as a host that skips a row does.
  events.take();
  // The test on the row ends the recursion: the nested move to row 2 raises EnterCell again, and
  // that time the condition is false.
  events.react = [&](const std::string& name) {
    if (name == "EnterCell" && grid.get_Row() == 1) grid.put_Row(2);
  };
  grid.put_Row(1);
  // The nested move wins. When the outer assignment of row 1 resumes after EnterCell, it must not
  // write its own target back over row 2.
  EXPECT_EQ(grid.get_Row(), 2);
  EXPECT_EQ(events.entries.front(), "LeaveCell 2,1");
}

TEST(FlexGrid, CellsHoldTextExactly) {
  GridOnHost g(3, 3);
  FlexGrid& grid = g.grid;
  using namespace std::string_view_literals;
  // The sv suffix keeps the literal's full length; built from a plain pointer, the string would
  // end at the embedded null character.
  const String odd(u"tab\there\r\nnul\0end \u20ac\U0001F600"sv);
  // 21 counts UTF-16 units: 18 up to and including the space, one for the euro sign, and two for
  // the last character, which lies outside the basic plane and takes a surrogate pair.
  ASSERT_EQ(odd.size(), 21u);
  grid.put_TextMatrix(2, 0, odd);
  EXPECT_EQ(grid.get_TextMatrix(2, 0), odd);
  // Text addresses the current cell, still 1,1 in a new grid, so the value must show through
  // TextMatrix at 1,1 as well.
  grid.put_Text(u"current");
  EXPECT_EQ(grid.get_TextMatrix(1, 1), u"current");
  EXPECT_EQ(grid.get_Text(), u"current");
}

// The platform keeps U+0081 as its own byte; a code page reader's file needs '?'.
TEST(FlexGrid, AnsiTextAppendsTheCodePagesBytes) {
  GridOnHost g(2, 2);
  g.grid.put_TextMatrix(0, 0, u"\u20AC\u0081");
  g.grid.put_TextMatrix(1, 1, u"\u0416\u008D");
  std::string kept, readable;
  // The cells 0,0 and 1,1 are appended in turn to the same string, so what an earlier call wrote
  // must remain in front.
  for (Long r : {0, 1}) {
    g.grid.appendAnsiText(r, r, kept);
    g.grid.appendAnsiText(r, r, readable, UnassignedBytes::AsQuestionMark);
  }
  // The euro sign becomes 0x80, and the Cyrillic letter, which the code page lacks, becomes a
  // question mark in both modes. Only U+0081 and U+008D depend on the mode: kept as their own
  // bytes by default, or replaced like the letter.
  EXPECT_EQ(kept, "\x80\x81?\x8D");
  EXPECT_EQ(readable, "\x80???");
  EXPECT_EQ(testing::errorOf([&] { g.grid.appendAnsiText(2, 0, kept); }), ErrorNumber::InvalidPropertyArrayIndex);
}

TEST(FlexGrid, TextMatrixOutsideTheGridIsRefused) {
  GridOnHost g(3, 2);
  // Each pair has one bad index beside a valid one, so the row check and the column check are each
  // tested alone, just below 0 and just past the end of 3 rows and 2 columns.
  const std::pair<Long, Long> outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
  for (auto [r, c] : outside) {
    // The init-captures copy r and c, because C++17 does not let a lambda capture structured
    // bindings directly.
    EXPECT_EQ(testing::errorOf([&, r = r, c = c] { g.grid.get_TextMatrix(r, c); }), ErrorNumber::InvalidPropertyArrayIndex);
    EXPECT_EQ(testing::errorOf([&, r = r, c = c] { g.grid.put_TextMatrix(r, c, u"x"); }), ErrorNumber::InvalidPropertyArrayIndex);
  }
}

TEST(FlexGrid, ClipJoinsTheSelectedCells) {
  GridOnHost g(4, 4);
  FlexGrid& grid = g.grid;
  for (Long r = 0; r < 4; ++r)
    for (Long c = 0; c < 4; ++c) grid.put_TextMatrix(r, c, String(1, char16_t(u'a' + 4 * r + c)));
  grid.put_Row(2);
  grid.put_Col(3);
  grid.put_RowSel(1);  // corners in any order
  grid.put_ColSel(2);
  // Cell r,c holds the letter 4 * r + c places after a, so 1,2 is g and 2,3 is l. The text runs
  // from the top left of the block whichever corner is current, with a tab between cells, a
  // carriage return between rows and none after the last.
  EXPECT_EQ(grid.get_Clip(), u"g\th\rk\tl");
}

TEST(FlexGrid, ClipFillsTheSelection) {
  GridOnHost g(4, 4);
  FlexGrid& grid = g.grid;
  grid.put_TextMatrix(2, 2, u"kept");
  grid.put_Row(1);
  grid.put_Col(1);
  grid.put_RowSel(3);
  grid.put_ColSel(2);
  // The second row is short, the third spills past the selection, "\r\n" counts as one break.
  grid.put_Clip(u"a\tb\r\nc\rd\te\tf\rignored");
  EXPECT_EQ(grid.get_TextMatrix(1, 1), u"a");
  EXPECT_EQ(grid.get_TextMatrix(1, 2), u"b");
  EXPECT_EQ(grid.get_TextMatrix(2, 1), u"c");
  EXPECT_EQ(grid.get_TextMatrix(2, 2), u"kept");
  EXPECT_EQ(grid.get_TextMatrix(3, 1), u"d");
  EXPECT_EQ(grid.get_TextMatrix(3, 2), u"e");
  // The field f had no selected column left, so it is dropped and does not spill into column 3.
  EXPECT_EQ(grid.get_TextMatrix(3, 3), u"");
  // Reading back gives the untouched cell too, so the second row now has both its fields although
  // the text assigned had one.
  EXPECT_EQ(grid.get_Clip(), u"a\tb\rc\tkept\rd\te");
}

struct ClipCase {
  const char* what;
  StringView clip;
  // Rows 1..3 over columns 1..3 afterwards, cells joined by "|"; the selection is rows 1..2, columns 1..2.
  std::vector<String> block;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of its raw contents.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.what; }

class ClipSets : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipSets, FillOnlyWhatTheTextReaches) {
  GridOnHost g(5, 5);
  FlexGrid& grid = g.grid;
  // The dots tell a cell that was never reached from one that was set to an empty text. The block
  // read back is one row and one column larger than the selection, so a spill on either side
  // shows.
  for (Long r = 0; r < 5; ++r)
    for (Long c = 0; c < 5; ++c) grid.put_TextMatrix(r, c, u".");
  grid.put_Row(1);
  grid.put_Col(1);
  grid.put_RowSel(2);
  grid.put_ColSel(2);
  grid.put_Clip(GetParam().clip);
  std::vector<String> block;
  for (Long r = 1; r <= 3; ++r) {
    String line;
    for (Long c = 1; c <= 3; ++c) line += (c > 1 ? u"|" : u"") + grid.get_TextMatrix(r, c);
    block.push_back(line);
  }
  EXPECT_EQ(block, GetParam().block);
}

// A break at the end closes its row and opens no further one: a single trailing break leaves row 2
// as dots, while two in a row make row 2 one empty field, which empties cell 2,1 and leaves 2,2.
// By the same rule empty text is one row with one empty field and clears cell 1,1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipSets,
    ::testing::Values(ClipCase{"trailing_cr", u"a\tb\r", {u"a|b|.", u".|.|.", u".|.|."}},
                      ClipCase{"trailing_cr_lf", u"a\tb\r\n", {u"a|b|.", u".|.|.", u".|.|."}},
                      ClipCase{"both_rows_and_a_trailing_break", u"a\tb\rc\td\r\n", {u"a|b|.", u"c|d|.", u".|.|."}},
                      ClipCase{"an_empty_row_before_the_trailing_break", u"a\tb\r\r", {u"a|b|.", u"|.|.", u".|.|."}},
                      ClipCase{"empty_text_is_one_empty_field", u"", {u"|.|.", u".|.|.", u".|.|."}},
                      ClipCase{"larger_than_the_selection", u"a\tb\tc\rd\te\tf\rg\th", {u"a|b|.", u"d|e|.", u".|.|."}},
                      ClipCase{"fewer_fields_than_columns", u"a\rb", {u"a|.|.", u"b|.|.", u".|.|."}},
                      ClipCase{"an_empty_last_field", u"a\t", {u"a||.", u".|.|.", u".|.|."}},
                      ClipCase{"a_lone_line_feed_stays_in_the_text", u"a\nb\tc", {u"a\nb|c|.", u".|.|.", u".|.|."}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FlexGrid, LineSizesReadAsDrawn) {
  GridOnHost g(3, 3);
  FlexGrid& grid = g.grid;
  grid.put_ColWidth(1, 0);
  grid.put_RowHeight(1, 100);
  grid.put_RowHeight(2, 0);
  grid.put_RowHeightMin(300);
  EXPECT_EQ(grid.get_ColWidth(1), 0);
  EXPECT_EQ(grid.get_RowHeight(1), 300);  // raised to the minimum
  EXPECT_EQ(grid.get_RowHeight(2), 0);    // hidden stays hidden
  grid.put_RowHeight(1, -1);              // back to the default
  // The minimum has to go first: with 300 still in force, a row at its default height would read
  // as 300.
  grid.put_RowHeightMin(0);
  EXPECT_EQ(grid.get_RowHeight(1), FlexGrid::DefaultRowHeight);
  grid.put_ColWidth(1, -1);
  EXPECT_EQ(grid.get_ColWidth(1), -1);
}

TEST(FlexGrid, LineSizesRefuseBadIndexesAndValues) {
  GridOnHost g(3, 3);
  FlexGrid& grid = g.grid;
  EXPECT_EQ(testing::errorOf([&] { grid.get_ColWidth(3); }), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(testing::errorOf([&] { grid.put_ColWidth(-1, 10); }), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(testing::errorOf([&] { grid.get_RowHeight(-1); }), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(testing::errorOf([&] { grid.put_RowHeight(3, 10); }), ErrorNumber::InvalidPropertyArrayIndex);
  // -1 is a valid size that means the default, so -2 is the first value refused for a line. The
  // minimum height has no such marker and already refuses -1.
  EXPECT_EQ(testing::errorOf([&] { grid.put_ColWidth(1, -2); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(testing::errorOf([&] { grid.put_RowHeight(1, -2); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(testing::errorOf([&] { grid.put_RowHeightMin(-1); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(grid.get_ColWidth(1), -1);
  EXPECT_EQ(grid.get_RowHeight(1), FlexGrid::DefaultRowHeight);
}

// The current cell and scroll position to set, then the rectangle expected for that cell.
struct RectCase {
  const char* what;
  Long row, col, topRow, leftCol;
  Long left, top, width, height;
};

class CellRects : public ::testing::TestWithParam<RectCase> {};

// Columns 1000 (never sized), 500, 700, 1000...; rows 240, 300, 240...
TEST_P(CellRects, PlaceTheCurrentCell) {
  const RectCase& c = GetParam();
  GridOnHost g(20, 8);
  FlexGrid& grid = g.grid;
  grid.put_ColWidth(1, 500);
  grid.put_ColWidth(2, 700);
  grid.put_RowHeight(1, 300);
  grid.put_Row(c.row);
  grid.put_Col(c.col);
  grid.put_TopRow(c.topRow);
  grid.put_LeftCol(c.leftCol);
  EXPECT_EQ(grid.get_CellLeft(), c.left);
  EXPECT_EQ(grid.get_CellTop(), c.top);
  EXPECT_EQ(grid.get_CellWidth(), c.width);
  EXPECT_EQ(grid.get_CellHeight(), c.height);
}

// A position is the sum of the fixed lines before the cell plus the scrollable ones from TopRow or
// LeftCol on. Cell 3,3 unscrolled lies at 1000 + 500 + 700 = 2200 and 240 + 300 + 240 = 780; row 6
// with TopRow 5 lies at 240 + 240 = 480. A cell scrolled out in either direction reads as four
// zeros, while one far below still has its place: 240 + 300 + 17 * 240 = 4620.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellRects,
    ::testing::Values(RectCase{"first_scrollable", 1, 1, 1, 1, 1000, 240, 500, 300},
                      RectCase{"further_on", 3, 3, 1, 1, 2200, 780, 1000, 240},
                      RectCase{"fixed_cell_while_scrolled", 0, 0, 5, 5, 0, 0, 1000, 240},
                      RectCase{"fixed_column_while_scrolled", 6, 0, 5, 5, 0, 480, 1000, 240},
                      RectCase{"scrolled_to_it", 5, 5, 5, 5, 1000, 240, 1000, 240},
                      RectCase{"row_scrolled_out", 2, 5, 5, 5, 0, 0, 0, 0},
                      RectCase{"col_scrolled_out", 6, 2, 5, 5, 0, 0, 0, 0},
                      RectCase{"beyond_the_window", 19, 1, 1, 1, 1000, 4620, 500, 240}),
    [](const auto& info) { return std::string(info.param.what); });

// Widths and heights near the 32-bit limit, as a layout file may hold.
TEST(FlexGrid, PositionsPastLongOverflowForTheHostAndAreCutForViews) {
  // huge is 47 below the largest Long, so a single line still fits, but adding even the default
  // row height of 240 before it does not.
  constexpr Long huge = 2147483600, most = std::numeric_limits<Long>::max();
  GridOnHost g(4, 4);
  FlexGrid& grid = g.grid;
  grid.put_ColWidth(1, huge);
  grid.put_ColWidth(2, huge);
  grid.put_RowHeight(1, huge);
  // Only the start of the cell has to fit. Column 1 begins at 1000 and reads normally, though its
  // right edge lies past the limit.
  EXPECT_EQ(grid.get_CellLeft(), FlexGrid::DefaultColWidth);
  EXPECT_EQ(grid.get_CellWidth(), huge);
  grid.put_Row(2);
  grid.put_Col(2);
  // Column 2 begins at 1000 + 2147483600 = 2147484600, past the Long maximum of 2147483647.
  // Raising Overflow keeps a wrapped negative position from reaching the host, while width and
  // height still read as they are.
  EXPECT_EQ(testing::errorOf([&] { grid.get_CellLeft(); }), ErrorNumber::Overflow);
  EXPECT_EQ(testing::errorOf([&] { grid.get_CellTop(); }), ErrorNumber::Overflow);
  EXPECT_EQ(grid.get_CellWidth(), huge);
  EXPECT_EQ(grid.get_CellHeight(), FlexGrid::DefaultRowHeight);

  // A cell without bounds becomes an empty vector, which can never equal the four numbers
  // expected.
  auto bounds = [&](Long r, Long c) {
    std::optional<FlexGrid::CellBounds> b = grid.cellBounds(r, c);
    return b ? std::vector<Long>{b->left, b->top, b->width, b->height} : std::vector<Long>{};
  };
  EXPECT_EQ(bounds(1, 1), (std::vector<Long>{1000, 240, most - 1000, most - 240}));  // its end is cut
  EXPECT_EQ(bounds(2, 2), (std::vector<Long>{most, most, 0, 0}));  // all of it is past the limit
  // Column 1 ends at 2147484600 and column 2 at 4294968200, so 3e9 falls in column 2. Finding it
  // needs line ends kept wider than 32 bits.
  EXPECT_EQ(grid.colAt(3e9f), 2);
  grid.inputMouseMove(0, 0, 3e9f, 100);
  EXPECT_EQ(grid.get_MouseCol(), 2);
}

// One change to the grid after which the places of its lines must still agree with their sizes.
struct SizeChange {
  const char* what;
  std::function<void(FlexGrid&)> change;
};

void PrintTo(const SizeChange& c, std::ostream* os) { *os << c.what; }

class PlacesAfter : public ::testing::TestWithParam<SizeChange> {};

// Every place is read once before the change, so none is left to work out
// afresh, and again after it.
TEST_P(PlacesAfter, FollowTheLineSizes) {
  GridOnHost g(8, 7);
  FlexGrid& grid = g.grid;
  // Columns 2 and 5 stay unsized and the others all differ in width, as the rows do in height, so
  // a place worked out from the wrong line gives a wrong number.
  for (Long c = 0; c < 7; ++c) grid.put_ColWidth(c, c % 3 == 2 ? -1 : 300 + 100 * c);
  for (Long r = 0; r < 8; ++r) {
    grid.put_RowHeight(r, 200 + 50 * r);
    // The texts run backwards from z, so the case that sorts in ascending order reverses the
    // scrollable rows.
    grid.put_TextMatrix(r, 1, String(1, char16_t(u'z' - r)));
  }
  testing::expectPlacesFollowSizes(grid);
  GetParam().change(grid);
  testing::expectPlacesFollowSizes(grid);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlacesAfter,
    ::testing::Values(SizeChange{"column_widened", [](FlexGrid& g) { g.put_ColWidth(2, 900); }},
                      SizeChange{"column_hidden", [](FlexGrid& g) { g.put_ColWidth(3, 0); }},
                      SizeChange{"column_back_to_the_default", [](FlexGrid& g) { g.put_ColWidth(1, -1); }},
                      SizeChange{"row_heightened", [](FlexGrid& g) { g.put_RowHeight(2, 500); }},
                      SizeChange{"row_hidden", [](FlexGrid& g) { g.put_RowHeight(3, 0); }},
                      SizeChange{"row_height_minimum", [](FlexGrid& g) { g.put_RowHeightMin(400); }},
                      SizeChange{"rows_added", [](FlexGrid& g) { g.put_Rows(12); }},
                      SizeChange{"rows_dropped_and_added",
                                 [](FlexGrid& g) {
                                   // The count ends at 8 as it began, but rows 3 to 7 are new
                                   // ones. Line ends remembered from before must be dropped even
                                   // though the count looks unchanged.
                                   g.put_Rows(3);
                                   g.put_Rows(8);
                                 }},
                      SizeChange{"cols_dropped_and_added",
                                 [](FlexGrid& g) {
                                   g.put_Cols(2);
                                   g.put_Cols(7);
                                 }},
                      SizeChange{"row_removed", [](FlexGrid& g) { g.RemoveItem(2); }},
                      SizeChange{"rows_sorted", [](FlexGrid& g) { g.put_Sort(SortSetting::StringAscending); }},
                      SizeChange{"cleared", [](FlexGrid& g) { g.Clear(); }},
                      SizeChange{"scrolled",
                                 [](FlexGrid& g) {
                                   // Scrolling alters no size, yet it moves the scrollable cells
                                   // and hides those before the new first row and column.
                                   g.put_TopRow(3);
                                   g.put_LeftCol(2);
                                 }},
                      SizeChange{"fixed_lines",
                                 [](FlexGrid& g) {
                                   // One count grows and the other goes to 0, so row 1 joins the
                                   // fixed rows while the grid is left without fixed columns.
                                   g.put_FixedRows(2);
                                   g.put_FixedCols(0);
                                 }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FlexGrid, CellColoursAreTheCellsOwnOrTheGrids) {
  GridOnHost g(3, 3);
  FlexGrid& grid = g.grid;
  EXPECT_EQ(grid.get_CellBackColor(), grid.get_BackColor());
  EXPECT_EQ(grid.cellBackColor(0, 1), grid.get_BackColorFixed());
  EXPECT_EQ(grid.cellForeColor(1, 0), grid.get_ForeColorFixed());
  grid.put_CellForeColor(0xFFFFFF);
  grid.put_CellBackColor(0x123456);
  EXPECT_EQ(grid.get_CellForeColor(), 0xFFFFFFu);
  EXPECT_EQ(grid.cellBackColor(1, 1), 0x123456u);
  EXPECT_EQ(grid.cellBackColor(1, 2), grid.get_BackColor());
  grid.put_CellBackColor(0);  // back to the grid's
  // The grid's colour changes after the cell gave up its own, so the read below shows that the
  // cell follows the grid and did not keep a copy of the colour of that moment.
  grid.put_BackColor(0x654321);
  EXPECT_EQ(grid.get_CellBackColor(), 0x654321u);
}

TEST(FlexGrid, CellAlignmentsAndPictures) {
  GridOnHost g(3, 3);
  FlexGrid& grid = g.grid;
  auto picture = std::make_shared<Picture>(2, 2);
  grid.put_CellAlignment(0);
  grid.put_CellPictureAlignment(4);
  grid.putref_CellPicture(picture);
  // Cell alignment goes up to 9 but picture alignment only to 8, so 9 is valid for one and refused
  // for the other. The values set before must outlast the refusals.
  EXPECT_EQ(testing::errorOf([&] { grid.put_CellAlignment(10); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(testing::errorOf([&] { grid.put_CellPictureAlignment(9); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(testing::errorOf([&] { grid.put_CellPictureAlignment(-1); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(grid.get_CellAlignment(), 0);
  EXPECT_EQ(grid.get_CellPictureAlignment(), 4);
  EXPECT_EQ(grid.get_CellPicture(), picture);
  EXPECT_EQ(grid.cellPicture(1, 2), nullptr);
  EXPECT_EQ(grid.cellPictureAlignment(1, 1), 4);
  EXPECT_EQ(grid.cellPictureAlignment(1, 2), 0);
  grid.putref_CellPicture(nullptr);
  EXPECT_EQ(grid.get_CellPicture(), nullptr);
}

TEST(FlexGrid, ClearEmptiesCellsAndKeepsTheShape) {
  GridOnHost g(3, 3);
  FlexGrid& grid = g.grid;
  grid.put_TextMatrix(0, 0, u"header");
  grid.put_Text(u"x");
  grid.put_CellForeColor(0xFF);
  grid.putref_CellPicture(std::make_shared<Picture>(1, 1));
  grid.put_ColWidth(2, 50);
  // Clear reaches the fixed cells as well, so the header text goes, along with the cells' own
  // colours and pictures; counts and column widths stay.
  grid.Clear();
  EXPECT_EQ(grid.get_TextMatrix(0, 0), u"");
  EXPECT_EQ(grid.get_Text(), u"");
  EXPECT_EQ(grid.get_CellForeColor(), grid.get_ForeColor());
  EXPECT_EQ(grid.get_CellPicture(), nullptr);
  EXPECT_EQ(grid.get_Rows(), 3);
  EXPECT_EQ(grid.get_ColWidth(2), 50);
}

// A grid whose column 1 holds the texts given, in rows 1.. below a header.
std::vector<String> column(const FlexGrid& grid, Long col) {
  // Reads from row 0, fixed rows included, so the lists compared below begin with the header's
  // text.
  std::vector<String> out;
  for (Long r = 0; r < grid.get_Rows(); ++r) out.push_back(grid.get_TextMatrix(r, col));
  return out;
}

TEST(FlexGrid, SortOrdersAllScrollableRowsWhenNothingIsSelected) {
  GridOnHost g(5, 3);
  FlexGrid& grid = g.grid;
  const char16_t* texts[] = {u"head", u"10", u"b", u"2", u"A"};
  for (Long r = 0; r < 5; ++r) {
    grid.put_TextMatrix(r, 1, texts[r]);
    grid.put_TextMatrix(r, 2, String(1, char16_t(u'0' + r)));
  }
  grid.put_Row(3);
  grid.put_Col(1);
  grid.put_CellForeColor(0xFF);  // on the "2" row, which moves
  RecordingGridEvents events(grid);
  // Row and RowSel are both 3 here, and a selection of one row means sorting rows 1 to 4.
  grid.put_Sort(SortSetting::GenericAscending);
  // Numbers come before words and compare by value: as text, 10 would come before 2.
  EXPECT_EQ(column(grid, 1), (std::vector<String>{u"head", u"2", u"10", u"A", u"b"}));
  // Column 2 holds each row's original number, which shows that whole rows moved; the colour set
  // on the "2" row arrives in row 1 with it.
  EXPECT_EQ(column(grid, 2), (std::vector<String>{u"0", u"3", u"1", u"4", u"2"}));
  EXPECT_EQ(grid.cellForeColor(1, 1), 0xFFu);
  // The current position stays at row 3 although another row's cells now lie there, and the sort
  // raises no notification.
  EXPECT_EQ(grid.get_Row(), 3);
  EXPECT_TRUE(events.entries.empty());
}

TEST(FlexGrid, SortOrdersTheSelectedRowsByTheSelectedColumns) {
  GridOnHost g(6, 4);
  FlexGrid& grid = g.grid;
  const char16_t* keys[6][2] = {{u"", u""}, {u"z", u"z"}, {u"b", u"2"}, {u"b", u"1"}, {u"a", u"9"}, {u"0", u"0"}};
  for (Long r = 0; r < 6; ++r) {
    grid.put_TextMatrix(r, 2, keys[r][0]);
    grid.put_TextMatrix(r, 3, keys[r][1]);
  }
  // Assigning Col collapses ColSel but leaves RowSel alone, so the rows can be selected first;
  // ColSel must come after Col.
  grid.put_Row(2);
  grid.put_RowSel(4);
  grid.put_Col(3);
  grid.put_ColSel(2);
  grid.put_Sort(SortSetting::StringAscending);
  // The keys are taken from left to right, column 2 and then column 3, although the selection was
  // made from 3 back to 2. The two b rows are therefore ordered by 1 and 2. Rows 1 and 5 lie
  // outside the selection and keep their places.
  EXPECT_EQ(column(grid, 2), (std::vector<String>{u"", u"z", u"a", u"b", u"b", u"0"}));
  EXPECT_EQ(column(grid, 3), (std::vector<String>{u"", u"z", u"9", u"1", u"2", u"0"}));
}

TEST(FlexGrid, SortSettingsOutsideTheEnumerationAreRefused) {
  GridOnHost g(4, 2);
  g.grid.put_TextMatrix(1, 1, u"b");
  g.grid.put_TextMatrix(2, 1, u"a");
  for (Long v : {-1, 9}) EXPECT_EQ(testing::errorOf([&] { g.grid.put_Sort(v); }), ErrorNumber::InvalidPropertyValue);
  // The rows are out of order beforehand, so a sort wrongly done for None would put a first.
  g.grid.put_Sort(SortSetting::None);
  EXPECT_EQ(g.grid.get_TextMatrix(1, 1), u"b");
}

TEST(FlexGrid, RemoveItemRemovesOneDataRow) {
  GridOnHost g(4, 2);
  FlexGrid& grid = g.grid;
  grid.put_TextMatrix(2, 1, u"second");
  grid.put_TextMatrix(3, 1, u"third");
  grid.put_Row(3);
  grid.RemoveItem(2);
  EXPECT_EQ(grid.get_Rows(), 3);
  EXPECT_EQ(grid.get_TextMatrix(2, 1), u"third");
  // Three rows are left, so the current row 3 no longer exists and moves back to 2.
  EXPECT_EQ(grid.get_Row(), 2);
  // Row 3 is now past the end and counts as a bad index, while row 0 exists but is fixed and
  // raises the other error.
  EXPECT_EQ(testing::errorOf([&] { grid.RemoveItem(3); }), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(testing::errorOf([&] { grid.RemoveItem(0); }), ErrorNumber::GridCannotRemoveLastRow);
  grid.RemoveItem(1);
  // Two rows remain, the header and one scrollable row, and that last scrollable row cannot be
  // removed.
  EXPECT_EQ(testing::errorOf([&] { grid.RemoveItem(1); }), ErrorNumber::GridCannotRemoveLastRow);
  EXPECT_EQ(grid.get_Rows(), 2);
  EXPECT_EQ(grid.get_TextMatrix(1, 1), u"third");
}

TEST(FlexGrid, TopRowIsClampedAndScrollIsRaisedOnChange) {
  GridOnHost g(10, 10);
  FlexGrid& grid = g.grid;
  RecordingGridEvents events(grid);
  grid.put_TopRow(4);
  grid.put_TopRow(4);
  grid.put_TopRow(50);
  grid.put_LeftCol(-3);
  // Four assignments give two entries: the second 4 changes nothing, 50 is cut to 9, and -3 is cut
  // to 1, where LeftCol already was. Unlike Row and Col, the scroll positions are clamped and not
  // refused.
  EXPECT_EQ(events.take(), (Entries{"Scroll 1,1", "Scroll 1,1"}));
  EXPECT_EQ(grid.get_TopRow(), 9);
  EXPECT_EQ(grid.get_LeftCol(), 1);
  grid.put_TopRow(0);  // a fixed row: the first scrollable one instead
  EXPECT_EQ(grid.get_TopRow(), 1);
}

TEST(FlexGrid, RepaintsAskTheHostUnlessRedrawIsOff) {
  GridOnHost g(3, 3);
  int before = g.host.repaints;
  g.grid.put_Text(u"x");
  // A change must ask for at least one repaint; how many it asks for is left open.
  EXPECT_GT(g.host.repaints, before);
  g.grid.put_Redraw(False);
  before = g.host.repaints;
  g.grid.put_Text(u"y");
  g.grid.put_Rows(5);
  EXPECT_EQ(g.host.repaints, before);
  // An explicit Refresh gets through while Redraw is off, and asks exactly once.
  g.grid.Refresh();
  EXPECT_EQ(g.host.repaints, before + 1);
}

}  // namespace
}  // namespace korvel

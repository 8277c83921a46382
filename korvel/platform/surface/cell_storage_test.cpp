/*
 * Checks the grid's cell texts and the store that keeps them with row heights and formats, by
 * writing values and reading them back through public members. Text cases run through one
 * parameterised test, while the store tests change sizes, formats or row order and then compare
 * touched cells and often their neighbours. The neighbours matter because a row's alignments share
 * one byte array and its colours and pictures one sorted list, so a wrong index would show in
 * another column.
 */
#include "korvel/platform/surface/cell_text.h"

#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/cell_store.h"

namespace korvel {
namespace {

struct TextCase {
  const char* what;
  String text;
  // The expected isNarrow(): in the cases below it holds for texts of up to 15 units that all fit
  // Latin-1, and fails on either count alone.
  bool narrow;
};

class CellTextRoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellTextRoundTrip, KeepsTextExactly) {
  const TextCase& c = GetParam();
  CellText cell(c.text);
  EXPECT_EQ(cell.text(), c.text);
  EXPECT_EQ(cell.size(), c.text.size());
  EXPECT_EQ(cell.isNarrow(), c.narrow);

  CellText moved(std::move(cell));
  EXPECT_EQ(moved.text(), c.text);
  // Reading `cell` after the move is deliberate: a moved-from text must be empty, not merely
  // valid.
  EXPECT_TRUE(cell.empty());

  // Reassigning across forms, both ways.
  moved.assign(u"x");
  EXPECT_EQ(moved.text(), u"x");
  moved.assign(c.text);
  EXPECT_EQ(moved.text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CellTextRoundTrip,
    ::testing::Values(TextCase{"empty", u"", true}, TextCase{"short", u"cell0001", true},
                      TextCase{"fifteen", u"123456789012345", true},
                      TextCase{"sixteen", u"1234567890123456", false},
                      TextCase{"latin1", u"\u00e9t\u00e9 \u00ff", true},
                      TextCase{"beyond latin1", u"\u20ac5", false},
                      TextCase{"tabs and returns", u"a\tb\rc\nd", true},
                      TextCase{"embedded nul", String(u"a\0b", 3), true},
                      TextCase{"lone surrogate", String(1, char16_t(0xD800)), false},
                      TextCase{"long", String(1000, u'z'), false}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "beyond
      // latin1" becomes "beyond_latin1".
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(CellText, AssignsFromItsOwnText) {
  CellText cell(String(40, u'q'));
  // The view points into the cell's own characters, so assign must read them before it frees or
  // overwrites them. Three units fit the narrow form; the 20 units further down do not, which
  // covers both outcomes.
  cell.assign(StringView(cell.wideData(), 3));
  EXPECT_EQ(cell.text(), u"qqq");
  CellText wide(String(40, u'w'));
  wide.assign(StringView(wide.wideData(), 20));
  EXPECT_EQ(wide.text(), String(20, u'w'));
}

TEST(CellStore, CountsKeepTheCellsThatStay) {
  CellStore store(3, 3, 240);
  store.cell(1, 1).assign(u"keep");
  store.cell(2, 2).assign(u"dropped");
  // Cell (1, 1) survives each resize though its index changes with the width: 1 * 3 + 1 = 4, then
  // 3 with two columns and 5 with four. Only rows added by a call take its height, so row 3 gets
  // 300 while row 1 keeps 240.
  store.setRows(2, 240);
  store.setCols(2);
  store.setRows(4, 300);
  store.setCols(4);
  EXPECT_EQ(store.cell(1, 1).text(), u"keep");
  EXPECT_TRUE(store.cell(1, 3).empty());
  EXPECT_EQ(store.height(1), 240);
  EXPECT_EQ(store.height(3), 300);
}

CellFormat formatWith(Integer alignment, Integer pictureAlignment, OLE_COLOR backColor = 0, PictureRef picture = {}) {
  CellFormat f;
  f.alignment = alignment;
  f.pictureAlignment = pictureAlignment;
  f.backColor = backColor;
  f.picture = std::move(picture);
  return f;
}

// Compares field by field and prints the row and column with a mismatch, since callers run it in
// loops.
void expectFormat(const CellStore& store, Long row, Long col, const CellFormat& want) {
  CellFormat got = store.format(row, col);
  EXPECT_EQ(got.alignment, want.alignment) << row << "," << col;
  EXPECT_EQ(got.pictureAlignment, want.pictureAlignment) << row << "," << col;
  EXPECT_EQ(got.backColor, want.backColor) << row << "," << col;
  EXPECT_EQ(got.foreColor, want.foreColor) << row << "," << col;
  EXPECT_EQ(got.picture, want.picture) << row << "," << col;
}

TEST(CellStore, UnformattedCellsReadAsDefaults) {
  CellStore store(2, 3, 240);
  // This one format gives row 0 alignment bytes for all its columns and a side list, while row 1
  // has neither, so the loop reads defaults by both routes.
  store.setFormat(0, 1, formatWith(2, 8, 0xFF));
  for (Long r = 0; r < 2; ++r)
    for (Long c = 0; c < 3; ++c)
      if (r != 0 || c != 1) expectFormat(store, r, c, CellFormat{});
  EXPECT_EQ(CellFormat{}.alignment, 9);
}

// Every alignment and picture alignment the grid accepts, paired with each
// other, reads back as set, beside a neighbour left alone.
TEST(CellStore, EveryAlignmentPairKeepsItsOwnByte) {
  CellStore store(10, 10, 240);
  // The pair shares a byte, alignment in the low four bits: 9 with 8 packs to 0x89. The pair 9
  // with 0 packs to the default byte itself, so it must read back correctly whether or not the row
  // holds bytes.
  for (Integer a = 0; a <= 9; ++a)
    for (Integer p = 0; p <= 8; ++p) store.setFormat(a, p, formatWith(a, p));
  for (Integer a = 0; a <= 9; ++a) {
    for (Integer p = 0; p <= 8; ++p) expectFormat(store, a, p, formatWith(a, p));
    expectFormat(store, a, 9, CellFormat{});
  }
}

TEST(CellStore, ColoursAndAlignmentOfOneCellAreIndependent) {
  auto picture = std::make_shared<Picture>(1, 1);
  // Each step replaces the whole format, so a part left out must go back to its default. The
  // side-list entry has to outlive the dropped colour while a picture remains, and go once both
  // are default.
  const CellFormat steps[] = {
      formatWith(9, 0, 0xFF),         // a colour alone
      formatWith(3, 0, 0xFF),         // alignment added
      formatWith(3, 5, 0, picture),   // colour dropped, picture added
      formatWith(9, 0, 0, picture),   // alignments dropped
      formatWith(1, 0, 0x80000005u),  // picture dropped, a system colour
      CellFormat{},                   // all back to default
  };
  CellStore store(1, 3, 240);
  // The left neighbour has alignments only and the right one a colour only, so damage to either
  // the bytes or the side list is seen.
  store.setFormat(0, 0, formatWith(7, 2));
  store.setFormat(0, 2, formatWith(9, 0, 0x123456));
  for (const CellFormat& step : steps) {
    store.setFormat(0, 1, step);
    expectFormat(store, 0, 1, step);
    expectFormat(store, 0, 0, formatWith(7, 2));
    expectFormat(store, 0, 2, formatWith(9, 0, 0x123456));
  }
}

// Setting the alignment alone keeps the picture alignment and the look it
// stands beside, for a cell formatted before and for one never formatted.
TEST(CellStore, TheAlignmentAloneChangesNothingElse) {
  auto picture = std::make_shared<Picture>(1, 1);
  CellStore store(1, 3, 240);
  store.setFormat(0, 0, formatWith(7, 5, 0xFF, picture));
  // Cell 0 starts as 0x57 and goes through 0x52, 0x59 and 0x50, its high half unchanged. In cell 1
  // the 9 restores the default byte, but the row keeps its array because cell 0 still needs it.
  for (Integer alignment : {Integer(2), Integer(9), Integer(0)}) {
    store.setAlignment(0, 0, alignment);
    store.setAlignment(0, 1, alignment);
    expectFormat(store, 0, 0, formatWith(alignment, 5, 0xFF, picture));
    expectFormat(store, 0, 1, formatWith(alignment, 0));
    expectFormat(store, 0, 2, CellFormat{});
  }
}

TEST(CellStore, DroppedColumnsComeBackUnformatted) {
  CellStore store(2, 4, 240);
  store.setFormat(1, 0, formatWith(4, 1));
  store.setFormat(1, 2, formatWith(0, 3, 0xFF));
  store.setFormat(1, 3, formatWith(6, 0));
  store.setFormat(0, 3, formatWith(9, 0, 0xFF00));

  // Row 1 keeps its alignment bytes for column 0 but loses its only side-list entry, at column 2;
  // row 0 had just the entry at column 3 and is left with no formats.
  store.setCols(2);
  expectFormat(store, 1, 0, formatWith(4, 1));
  store.setCols(5);
  expectFormat(store, 1, 0, formatWith(4, 1));
  for (Long r = 0; r < 2; ++r)
    for (Long c = 2; c < 5; ++c) expectFormat(store, r, c, CellFormat{});

  // A row left with defaults only after the shrink still takes new formats.
  store.setFormat(1, 0, CellFormat{});
  store.setCols(1);
  store.setCols(3);
  // Column 2 lies outside the earlier width of one, so the row's new bytes must be made for the
  // current three columns.
  store.setFormat(1, 2, formatWith(5, 0));
  expectFormat(store, 1, 2, formatWith(5, 0));
  expectFormat(store, 1, 0, CellFormat{});
}

TEST(CellStore, ClearingForgetsEveryFormat) {
  CellStore store(2, 2, 240);
  store.setFormat(0, 0, formatWith(0, 4, 0xFF, std::make_shared<Picture>(1, 1)));
  store.setFormat(1, 1, formatWith(2, 0));
  store.clearContents();
  for (Long r = 0; r < 2; ++r)
    for (Long c = 0; c < 2; ++c) expectFormat(store, r, c, CellFormat{});
  store.setFormat(1, 1, formatWith(8, 0));  // and formats again afterwards
  expectFormat(store, 1, 1, formatWith(8, 0));
}

TEST(CellStore, PermutedAndRemovedRowsTakeTheirCellsAlong) {
  CellStore store(4, 2, 240);
  for (Long r = 0; r < 4; ++r) store.cell(r, 0).assign(String(1, char16_t(u'a' + r)));
  store.setHeight(3, 99);
  store.setFormat(3, 0, formatWith(4, 2));
  store.setFormat(3, 1, formatWith(9, 0, 0xFF));
  store.setFormat(2, 1, formatWith(1, 0));

  const std::uint32_t order[] = {2, 0, 1};  // rows 1..3 become d, b, c
  // Each entry is a source offset from `first`: row 1 takes row 1 + 2 = 3, row 2 takes row 1 and
  // row 3 takes row 2.
  store.permuteRows(1, order);
  EXPECT_EQ(store.cell(1, 0).text(), u"d");
  EXPECT_EQ(store.height(1), 99);
  expectFormat(store, 1, 0, formatWith(4, 2));
  expectFormat(store, 1, 1, formatWith(9, 0, 0xFF));
  EXPECT_EQ(store.cell(3, 0).text(), u"c");
  expectFormat(store, 3, 1, formatWith(1, 0));
  expectFormat(store, 2, 1, CellFormat{});

  // The rows below move up by one, so b comes to row 1 and c brings its format from row 3 to row
  // 2.
  store.removeRow(1);
  EXPECT_EQ(store.rows(), 3);
  EXPECT_EQ(store.cell(1, 0).text(), u"b");
  expectFormat(store, 1, 0, CellFormat{});
  expectFormat(store, 2, 1, formatWith(1, 0));
}

// Each row takes its texts, inline and heap-held, its height and its formats
// to its new place, whatever cycles the order makes; rows outside stay.
TEST(CellStore, RowsMoveWholeUnderOrdersOfEveryShape) {
  struct Case {
    const char* what;
    Long first;
    std::vector<std::uint32_t> order;
  };
  const Case cases[] = {{"unchanged", 1, {0, 1, 2, 3, 4}},
                        {"one swap", 1, {1, 0, 2, 3, 4}},
                        {"two cycles and a row in place", 0, {2, 0, 1, 3, 5, 4}},
                        {"reversed", 0, {5, 4, 3, 2, 1, 0}},
                        {"one cycle through all", 0, {1, 2, 3, 4, 5, 0}},
                        {"a middle run", 2, {2, 0, 1}}};
  // Twenty units are too long for the narrow form, unlike the one-digit text in column 0, so both
  // forms move in every row.
  auto longText = [](Long r) { return String(20, char16_t(u'a' + r)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellStore store(6, 3, 240);
    for (Long r = 0; r < 6; ++r) {
      store.cell(r, 0).assign(integerText(r));
      store.cell(r, 2).assign(longText(r));
      store.setHeight(r, 100 + r);
      // Row 0 gets colour 0, the default, and so has no side list: the moves also carry an absent
      // list into rows that had one.
      store.setFormat(r, 1, formatWith(Integer(r), 0, OLE_COLOR(r)));
    }
    store.permuteRows(c.first, c.order);
    for (Long r = 0; r < 6; ++r) {
      bool moved = r >= c.first && r < c.first + Long(c.order.size());
      // For the middle run, row 2 reads from 2 + 2 = 4, row 3 from 2 and row 4 from 3, while rows
      // 0, 1 and 5 expect themselves.
      Long from = moved ? c.first + Long(c.order[std::size_t(r - c.first)]) : r;
      EXPECT_EQ(store.cell(r, 0).text(), integerText(from)) << r;
      EXPECT_EQ(store.cell(r, 2).text(), longText(from)) << r;
      EXPECT_EQ(store.height(r), 100 + from) << r;
      expectFormat(store, r, 1, formatWith(Integer(from), 0, OLE_COLOR(from)));
    }
  }
}

}  // namespace
}  // namespace korvel

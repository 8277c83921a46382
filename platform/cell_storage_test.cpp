/*
 * Checks that a cell gives back exactly the text it was given, in whichever form it holds it, and
 * that the store's rows and columns keep their cells through changes of size and order. The text
 * cases run one parameterized test through construction, a move and reassignment. The store tests
 * build a small grid, mark a few cells, change the grid and then read the marks at their new
 * places.
 */
#include "platform/cell_text.h"

#include <gtest/gtest.h>

#include "platform/cell_store.h"

namespace korvel {
namespace {

struct TextCase {
  const char* what;
  String text;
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
  // A cell moved from must read as empty, not merely as valid with some leftover text.
  EXPECT_TRUE(cell.empty());

  // Reassigning across forms, both ways.
  moved.assign(u"x");
  EXPECT_EQ(moved.text(), u"x");
  moved.assign(c.text);
  EXPECT_EQ(moved.text(), c.text);
}

// The cases pin where the narrow form ends: 15 Latin-1 characters are narrow and 16 are not, while
// a single character above U+00FF makes even a two-character text wide.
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
      // A test name may hold only letters, digits and underscores, so "beyond latin1" becomes
      // "beyond_latin1".
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// The assigned view points into the cell's own buffer, so assign must not free or overwrite that
// buffer before it has read the text.
TEST(CellText, AssignsFromItsOwnText) {
  CellText cell(String(40, u'q'));
  cell.assign(StringView(cell.wideData(), 3));
  EXPECT_EQ(cell.text(), u"qqq");
  CellText wide(String(40, u'w'));
  wide.assign(StringView(wide.wideData(), 20));
  EXPECT_EQ(wide.text(), String(20, u'w'));
}

// Shrinking to 2 by 2 drops cell (2, 2), and growing again to 4 by 4 adds empty cells. Row 1 keeps
// its height of 240, while the rows added later take 300.
TEST(CellStore, CountsKeepTheCellsThatStay) {
  CellStore store(3, 3, 240);
  store.cell(1, 1).assign(u"keep");
  store.cell(2, 2).assign(u"dropped");
  store.setRows(2, 240);
  store.setCols(2);
  store.setRows(4, 300);
  store.setCols(4);
  EXPECT_EQ(store.cell(1, 1).text(), u"keep");
  EXPECT_TRUE(store.cell(1, 3).empty());
  EXPECT_EQ(store.height(1), 240);
  EXPECT_EQ(store.height(3), 300);
}

TEST(CellStore, FormatsAreSparseAndFollowTheirColumns) {
  CellStore store(2, 4, 240);
  CellFormat red;
  red.backColor = 0xFF;
  store.setFormat(1, 3, red);
  store.setFormat(1, 1, red);
  EXPECT_EQ(store.format(1, 3)->backColor, 0xFFu);
  EXPECT_EQ(store.format(1, 2), nullptr);

  store.setFormat(1, 1, CellFormat{});  // back to default: forgotten
  EXPECT_EQ(store.format(1, 1), nullptr);
  store.setCols(3);
  store.setCols(4);
  EXPECT_EQ(store.format(1, 3), nullptr);
}

TEST(CellStore, PermutedAndRemovedRowsTakeTheirCellsAlong) {
  CellStore store(4, 1, 240);
  for (Long r = 0; r < 4; ++r) store.cell(r, 0).assign(String(1, char16_t(u'a' + r)));
  store.setHeight(3, 99);
  CellFormat f;
  f.alignment = 4;
  store.setFormat(3, 0, f);

  const std::uint32_t order[] = {2, 0, 1};  // rows 1..3 become d, b, c
  store.permuteRows(1, order);
  EXPECT_EQ(store.cell(1, 0).text(), u"d");
  EXPECT_EQ(store.height(1), 99);
  EXPECT_EQ(store.format(1, 0)->alignment, 4);
  EXPECT_EQ(store.cell(3, 0).text(), u"c");

  // The rows now read a, d, b, c, so removing row 1 brings b up into its place.
  store.removeRow(1);
  EXPECT_EQ(store.rows(), 3);
  EXPECT_EQ(store.cell(1, 0).text(), u"b");
  EXPECT_EQ(store.format(1, 0), nullptr);
}

}  // namespace
}  // namespace korvel

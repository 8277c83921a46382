/*
 * Checks sorting at three levels: which texts read as numbers, the order sortedRowOrder gives for
 * each setting, and the rows of a whole grid after its Sort property is set. The first two run
 * from tables of cases, each a parameter of a test. Many inputs hold keys that tie, because
 * keeping the old order of equal keys is part of what is checked in both directions. The grid
 * tests write a number beside each key and read the new order from those numbers.
 */
#include "korvel/platform/surface/grid_sort.h"

#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/flex_grid.h"
#include "testing/flex_grid_checks.h"

namespace korvel {
namespace {

// A text and whether it reads as a number; value counts only when isNumber is true.
struct NumberCase {
  String text;
  bool isNumber;
  Double value;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter when a
// case fails.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << toUtf8(c.text) << '"'; }

class SortNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SortNumbers, ReadsNumbersAndOnlyNumbers) {
  const NumberCase& c = GetParam();
  // Differs from every expected value in the table, so a parse that reports success without
  // storing a result is caught.
  Double value = -999;
  CellText cell(c.text);
  ASSERT_EQ(parseSortNumber(cell, value), c.isNumber);
  if (c.isNumber) {
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

// The refused texts include forms that common number parsers accept, such as "inf", "nan" and
// "0x10", and a full-width digit. The last two cases are the limits of Double: 1e400 is too large
// and counts as no number, while -1e-400 is too small and is accepted as 0.
INSTANTIATE_TEST_SUITE_P(Texts, SortNumbers,
                         ::testing::Values(NumberCase{u"12", true, 12}, NumberCase{u"-3.5", true, -3.5},
                                           NumberCase{u" 7", true, 7}, NumberCase{u"7  ", true, 7},
                                           NumberCase{u"+4", true, 4}, NumberCase{u".5", true, 0.5},
                                           NumberCase{u"2.", true, 2}, NumberCase{u"1e3", true, 1000},
                                           NumberCase{u"1.5E-1", true, 0.15},
                                           NumberCase{u"0000000000000000042", true, 42},  // wide form
                                           NumberCase{u"", false, 0}, NumberCase{u" ", false, 0},
                                           NumberCase{u"-", false, 0}, NumberCase{u".", false, 0},
                                           NumberCase{u"12abc", false, 0}, NumberCase{u"1e", false, 0},
                                           NumberCase{u"inf", false, 0}, NumberCase{u"nan", false, 0},
                                           NumberCase{u"0x10", false, 0}, NumberCase{u"1 2", false, 0},
                                           NumberCase{u"\t5", false, 0}, NumberCase{u"--5", false, 0},
                                           NumberCase{u"\uff15", false, 0}, NumberCase{u"+-5", false, 0},
                                           NumberCase{u"1e400", false, 0}, NumberCase{u"-1e-400", true, 0}));

// Sorts one column of texts (all rows, no fixed ones) and returns them in the new order.
std::vector<String> sorted(const std::vector<String>& texts, Long setting) {
  CellStore store(Long(texts.size()), 1, 240);
  for (std::size_t i = 0; i < texts.size(); ++i) store.cell(Long(i), 0).assign(texts[i]);
  // The first row is 0, so the indexes that come back can be used on texts directly.
  std::vector<std::uint32_t> order = sortedRowOrder(store, 0, Long(texts.size()) - 1, 0, 0, setting);
  std::vector<String> out;
  for (std::uint32_t i : order) out.push_back(texts[i]);
  return out;
}

// One sort of a single column. The text in what becomes part of the test's name, so it may hold
// only letters, digits and underscores and must differ from case to case.
struct OrderCase {
  const char* what;
  Long setting;
  std::vector<String> input;
  std::vector<String> expected;
};

class SortOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortOrders, OrdersAsTheSettingSays) {
  EXPECT_EQ(sorted(GetParam().input, GetParam().setting), GetParam().expected);
}

// Has numbers, an empty text and letters that differ only in case. "b" stands before "B" and "A"
// before "a", so a sort that broke ties by case or reversed them would show in one of the generic
// orders.
const std::vector<String> kMixed = {u"b", u"10", u"A", u"", u"-2", u"a", u" 3", u"B"};

// In the last case the second letter decides within each pair once the first is folded. U+0141
// folds to U+0142, so "a" puts U+0142 first, where bare code units would put U+0141 first. The
// Cyrillic pair works the same way.
INSTANTIATE_TEST_SUITE_P(
    Settings, SortOrders,
    ::testing::Values(
        // Numbers first by value, then text without case; equal keys keep their order.
        OrderCase{"generic_ascending", SortSetting::GenericAscending, kMixed,
                  {u"-2", u" 3", u"10", u"", u"A", u"a", u"b", u"B"}},
        OrderCase{"generic_descending", SortSetting::GenericDescending, kMixed,
                  {u"b", u"B", u"A", u"a", u"", u"10", u" 3", u"-2"}},
        // Text that is no number counts as 0, so it sits with the zeros in its old order.
        OrderCase{"numeric_ascending", SortSetting::NumericAscending, {u"5", u"x", u"-1", u"0", u"y"},
                  {u"-1", u"x", u"0", u"y", u"5"}},
        OrderCase{"numeric_descending", SortSetting::NumericDescending, {u"5", u"x", u"-1", u"0", u"y"},
                  {u"5", u"x", u"0", u"y", u"-1"}},
        // As text, "10" comes before "9".
        OrderCase{"nocase_ascending", SortSetting::StringNoCaseAscending, {u"b", u"10", u"B", u"9", u"a"},
                  {u"10", u"9", u"a", u"b", u"B"}},
        OrderCase{"nocase_descending", SortSetting::StringNoCaseDescending, {u"b", u"10", u"B", u"9", u"a"},
                  {u"b", u"B", u"a", u"9", u"10"}},
        // By code unit: capitals before small letters.
        OrderCase{"case_ascending", SortSetting::StringAscending, {u"b", u"B", u"a", u"A", u"ab"},
                  {u"A", u"B", u"a", u"ab", u"b"}},
        OrderCase{"case_descending", SortSetting::StringDescending, {u"b", u"B", u"a", u"A", u"ab"},
                  {u"b", u"ab", u"a", u"B", u"A"}},
        // Heap-held and inline texts compare alike.
        OrderCase{"wide_and_narrow", SortSetting::StringAscending,
                  {u"\u20ac", u"zzzzzzzzzzzzzzzzzzzz", u"z", u"\u00e9"},
                  {u"z", u"zzzzzzzzzzzzzzzzzzzz", u"\u00e9", u"\u20ac"}},
        OrderCase{"folds_beyond_ascii", SortSetting::StringNoCaseAscending,
                  {u"\u00e9b", u"\u00c9a", u"\u0416b", u"\u0436a", u"\u0141b", u"\u0142a"},
                  {u"\u00c9a", u"\u00e9b", u"\u0142a", u"\u0141b", u"\u0436a", u"\u0416b"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SortRows, LaterKeyColumnsBreakTies) {
  // Column 0 ties for rows 0 and 2; column 1 decides; rows 1 and 3 stay in order.
  const String texts[4][2] = {{u"1", u"b"}, {u"2", u"x"}, {u"1", u"a"}, {u"2", u"x"}};
  CellStore store(4, 2, 240);
  for (Long r = 0; r < 4; ++r)
    for (Long c = 0; c < 2; ++c) store.cell(r, c).assign(texts[r][c]);
  // Rows 0 and 2 tie on 1, and "a" before "b" puts row 2 ahead of row 0. Rows 1 and 3 agree in
  // both columns and follow as they were.
  EXPECT_EQ(sortedRowOrder(store, 0, 3, 0, 1, SortSetting::GenericAscending),
            (std::vector<std::uint32_t>{2, 0, 1, 3}));
  // The direction holds for both columns: the 2s come first, then "b" before "a". Rows 1 and 3
  // still stand in their old order, which a plain reversal of the ascending result would not give.
  EXPECT_EQ(sortedRowOrder(store, 0, 3, 0, 1, SortSetting::GenericDescending),
            (std::vector<std::uint32_t>{1, 3, 0, 2}));
}

// Rows 0 and 4 lie outside the range; "0" would come first if it were read. Rows 1 to 3 hold c, b,
// a, and the expected 2, 1, 0 count from row 1, so they mean grid rows 3, 2, 1.
TEST(SortRows, OrdersOnlyTheGivenRows) {
  CellStore store(5, 1, 240);
  const char16_t* texts[] = {u"z", u"c", u"b", u"a", u"0"};
  for (Long r = 0; r < 5; ++r) store.cell(r, 0).assign(texts[r]);
  EXPECT_EQ(sortedRowOrder(store, 1, 3, 0, 0, SortSetting::StringAscending), (std::vector<std::uint32_t>{2, 1, 0}));
}

// Rows 1..4 carry their number in the fixed column; the key column holds keys,
// sorted by the grid with the given setting; returns the numbers in the new order.
String sortedByGrid(const std::vector<String>& keys, Long setting) {
  // One row more than there are keys, because the keys start at row 1; row 0 is neither filled nor
  // read back.
  testing::GridOnHost g(Long(keys.size()) + 1, 2);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    g.grid.put_TextMatrix(Long(i) + 1, 0, integerText(Long(i) + 1));
    g.grid.put_TextMatrix(Long(i) + 1, 1, keys[i]);
  }
  g.grid.put_Sort(setting);
  String order;
  // The number moved with its row, so column 0 read downwards spells the order. With more than
  // nine keys the digits would run together.
  for (std::size_t i = 0; i < keys.size(); ++i) order += g.grid.get_TextMatrix(Long(i) + 1, 0);
  return order;
}

TEST(SortRows, EmptyKeysSortUnderEverySetting) {
  // Empty texts are no numbers: as text they come first, as numbers they are 0.
  struct Case {
    Long setting;
    String partlyEmpty;
  };
  // The expected orders for the keys "b", "", "2", "" in rows 1 to 4. Generic ascending takes the
  // number first, then the two empty texts, then "b": 3241. Numeric ascending counts "b" and the
  // empty texts as 0, so they keep their order ahead of the 2: 1243. None leaves the rows alone.
  const Case cases[] = {{SortSetting::None, u"1234"},
                        {SortSetting::GenericAscending, u"3241"},
                        {SortSetting::GenericDescending, u"1243"},
                        {SortSetting::NumericAscending, u"1243"},
                        {SortSetting::NumericDescending, u"3124"},
                        {SortSetting::StringNoCaseAscending, u"2431"},
                        {SortSetting::StringNoCaseDescending, u"1324"},
                        {SortSetting::StringAscending, u"2431"},
                        {SortSetting::StringDescending, u"1324"}};
  for (const Case& c : cases) {
    // Names the setting in a failure message, since all settings share this loop.
    SCOPED_TRACE(c.setting);
    // With nothing but empty keys there is no text to gather, so this also covers text comparisons
    // of length 0, where the keys may have no characters to point at.
    EXPECT_EQ(sortedByGrid({u"", u"", u"", u""}, c.setting), u"1234") << "equal keys keep their order";
    EXPECT_EQ(sortedByGrid({u"b", u"", u"2", u""}, c.setting), c.partlyEmpty);
  }
}

}  // namespace
}  // namespace korvel

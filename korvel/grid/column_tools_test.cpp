/*
 * Checks the fitting of column widths and the numbering of rows on a small grid. Expected widths
 * are worked out apart from the control, by measuring the same text with the form's measurer and
 * adding the margin of 100. Several tests pin down what AutoFit leaves behind: the label's
 * caption, the mouse pointer and, after a failure, which columns were fitted. Those results follow
 * column order although the cells are read row by row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "testing/headless/grid_fixture.h"

namespace korvel {
namespace {

class ColumnToolsTest : public testing::GridFixture {
 protected:
  ColumnToolsTest() {
    control.put_Rows(4);
    control.put_Cols(3);
  }
  // What the measuring label makes of a text, plus the margin.
  Long fitted(StringView text) {
    // A default Font matches the label's, so this holds only while a test leaves the label's font
    // alone.
    Font labelFont;
    return Long(std::nearbyint(form.measurer().textWidth(text, labelFont))) + 100;
  }
  Long width(Long col) { return control.grid().get_ColWidth(col); }
  void fill(std::vector<std::vector<String>> rows) {
    for (Long r = 0; r < Long(rows.size()); ++r)
      for (Long c = 0; c < Long(rows[r].size()); ++c) control.put_TextMatrix(r, c, rows[r][c]);
  }
};

TEST_F(ColumnToolsTest, FitToHeaderMeasuresRowZeroOnly) {
  fill({{u"Name", u"", u"A much longer heading"}, {u"x", u"a very long cell text indeed", u"y"}});
  control.AutoFit(1);
  EXPECT_EQ(width(0), fitted(u"Name"));
  EXPECT_EQ(width(1), fitted(u"")) << "an empty heading gives the empty label's width";
  EXPECT_EQ(width(2), fitted(u"A much longer heading"));
  EXPECT_GT(width(2), width(0));
  EXPECT_EQ(form.siteFor(control).get_MousePointer(), 0) << "the pointer is left alone";
}

TEST_F(ColumnToolsTest, FitToContentLeavesTheHeaderAndColumnZeroOut) {
  control.grid().put_ColWidth(0, 777);
  control.grid().put_ColWidth(2, 4321);
  control.grid().put_ColWidth(1, 0);  // hidden, yet holding text
  fill({{u"", u"An extremely long heading that must not count", u"h"},
        {u"a long text in column zero", u"short", u""},
        {u"", u"a wider text", u""},
        {u"", u"mid", u""}});
  control.AutoFit(2);
  EXPECT_EQ(width(0), 777);
  // The fitted width replaces the 0, so a hidden column that holds text is shown again.
  EXPECT_EQ(width(1), fitted(u"a wider text"));
  EXPECT_EQ(width(2), 4321) << "no measured text wider than 0";
  EXPECT_EQ(form.siteFor(control).get_MousePointer(), MousePointerValue::Arrow);
}

TEST_F(ColumnToolsTest, FitBothIncludesTheHeaderAndColumnZero) {
  fill({{u"A very long heading text", u"h", u"x"}, {u"zero", u"wide cell text here", u"y"}});
  control.AutoFit(3);
  EXPECT_EQ(width(0), fitted(u"A very long heading text"));
  EXPECT_EQ(width(1), fitted(u"wide cell text here"));
  EXPECT_EQ(width(2), std::max(fitted(u"x"), fitted(u"y")));
}

// The label ends as if every text had been its caption in turn: holding the
// last text measured, sized for it.
TEST_F(ColumnToolsTest, TheLabelEndsWithTheLastTextMeasured) {
  fill({{u"Name", u"Heading", u"\u03A9mega heading"}, {u"zero", u"x", u"a wide text kept as UTF-16"}});
  const Label& label = control.measuringLabel();
  struct Case {
    Long fit;
    String last;
  };
  // Fits 3 and 2 both end on cell (3, 2), which fill left empty, while fit 1 ends on the last
  // heading.
  for (const Case& c : {Case{1, u"\u03A9mega heading"}, Case{3, u""}, Case{2, u""}}) {
    control.AutoFit(c.fit);
    EXPECT_EQ(label.get_Caption(), c.last) << "fit " << c.fit;
    EXPECT_EQ(label.get_Width(), form.measurer().textWidth(c.last, Font())) << "fit " << c.fit;
  }
  control.put_TextMatrix(3, 2, u"last");
  control.AutoFit(2);
  EXPECT_EQ(label.get_Caption(), u"last");
  // The caption comes from the last cell measured, but the width from the widest one, here in row
  // 1.
  EXPECT_EQ(width(2), fitted(u"a wide text kept as UTF-16"));
}

// A text too wide for a width ends the fit there: the columns before it and
// the rows of its own column above it are fitted, nothing after.
TEST_F(ColumnToolsTest, AFailureMidwayLeavesWhatTheColumnOrderLeaves) {
  // Changing the size through this reference changes what the label measures, so the expected
  // widths below use the same font.
  FontRef huge = control.measuringLabel().get_Font();
  huge->Size = 40000;
  const String tooWide(40000, u'm');
  for (Long c = 0; c < 3; ++c) control.grid().put_ColWidth(c, 1234);
  fill({{u"ab", u"a", u"abc"}, {u"abcd", u"abc", u"a"}, {u"a", tooWide, u"abcdef"}, {u"abcde", u"ab", u"x"}});
  auto fittedHuge = [&](StringView text) {
    return Long(std::nearbyint(form.measurer().textWidth(text, *huge))) + 100;
  };
  // Cell (2, 1) overflows. Row 3 is then read only up to column 0, so its abcde still counts
  // there, while column 1 takes the widest of its rows 0 and 1.
  EXPECT_KORVEL_ERROR(control.AutoFit(3), ErrorNumber::Overflow);
  EXPECT_EQ(width(0), fittedHuge(u"abcde"));
  EXPECT_EQ(width(1), fittedHuge(u"abc")) << "the rows above the failing one";
  EXPECT_EQ(width(2), 1234) << "untouched";
  EXPECT_EQ(control.measuringLabel().get_Caption(), u"abc");
  // The exception leaves AutoFit before the line that sets the arrow.
  EXPECT_EQ(form.siteFor(control).get_MousePointer(), MousePointerValue::Hourglass);
}

// Of two failing cells, the one the column order meets first ends the fit,
// though a row before holds the other.
TEST_F(ColumnToolsTest, AFailureInALaterRowOfAnEarlierColumnComesFirst) {
  FontRef huge = control.measuringLabel().get_Font();
  huge->Size = 40000;
  const String tooWide(40000, u'm');
  for (Long c = 0; c < 3; ++c) control.grid().put_ColWidth(c, 1234);
  fill({{u"ab", u"a", u"abc"}, {u"abcd", u"abc", tooWide}, {u"a", u"ab", u"abcdef"}, {tooWide, u"ab", u"x"}});
  // Cell (1, 2) fails first and limits the later rows to columns 0 and 1; then (3, 0) fails and
  // takes its place. Column 0 is fitted to abcd from rows 0 to 2, and the other columns keep 1234.
  EXPECT_KORVEL_ERROR(control.AutoFit(3), ErrorNumber::Overflow);
  EXPECT_EQ(width(0), Long(std::nearbyint(form.measurer().textWidth(u"abcd", *huge))) + 100);
  EXPECT_EQ(width(1), 1234);
  EXPECT_EQ(width(2), 1234);
  // This is cell (2, 0), just above the failure that ended the fit.
  EXPECT_EQ(control.measuringLabel().get_Caption(), u"a");
}

TEST_F(ColumnToolsTest, OtherFitValuesDoNothing) {
  form.siteFor(control).put_MousePointer(5);
  fill({{u"Name", u"Heading", u"x"}});
  for (Long fit : {0, 4, -1}) {
    control.AutoFit(fit);
    for (Long c = 0; c < 3; ++c) EXPECT_EQ(width(c), -1);
  }
  EXPECT_EQ(form.siteFor(control).get_MousePointer(), 5);
}

TEST_F(ColumnToolsTest, RenumberGridWritesAHeadingAndRowNumbers) {
  Long col = 0;
  control.RenumberGrid(col);
  EXPECT_EQ(col, 0);
  std::vector<String> got;
  for (Long r = 0; r < 4; ++r) got.push_back(control.get_TextMatrix(r, 0));
  EXPECT_EQ(got, (std::vector<String>{u"No.", u" 1", u" 2", u" 3"}));
  control.put_Rows(12);
  control.RenumberGrid(col);
  EXPECT_EQ(control.get_TextMatrix(11, 0), u" 11");
  control.put_FixedRows(0);
  control.put_Rows(1);
  control.put_TextMatrix(0, 0, u"x");
  // With one row in all no numbers are written, but the heading still replaces the text in row 0.
  control.RenumberGrid(col);
  EXPECT_EQ(control.get_TextMatrix(0, 0), u"No.");
}

TEST_F(ColumnToolsTest, ColumnsAndRowsOutsideTheGridFail) {
  Long outside = 3;
  EXPECT_KORVEL_ERROR(control.RenumberGrid(outside), ErrorNumber::InvalidPropertyArrayIndex);
  control.put_FixedRows(0);
  control.put_Rows(0);
  Long zero = 0;
  EXPECT_KORVEL_ERROR(control.RenumberGrid(zero), ErrorNumber::InvalidPropertyArrayIndex);
  // Fit 1 measures row 0 without looking at the row count, so a grid with no rows fails at its
  // first column.
  EXPECT_KORVEL_ERROR(control.AutoFit(1), ErrorNumber::InvalidPropertyArrayIndex);
}

}  // namespace
}  // namespace korvel

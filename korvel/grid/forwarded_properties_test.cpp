#include <gtest/gtest.h>

#include <functional>

#include "testing/headless/grid_fixture.h"

namespace korvel {
namespace {

using testing::GridFixture;

// One forwarded Long-valued property: the control's accessors and the grid's.
struct Forwarded {
  const char* name;
  std::function<Long(VerazerOvoz&)> get;
  std::function<void(VerazerOvoz&, Long)> put;
  std::function<Long(FlexGrid&)> gridGet;
  std::function<void(FlexGrid&, Long)> gridPut;
  Long a, b;  // two values the grid accepts
};

#define KORVEL_CASE(Name, A, B)                                                          \
  Forwarded {                                                                            \
    #Name, [](VerazerOvoz& c) { return Long(c.get_##Name()); },                          \
        [](VerazerOvoz& c, Long v) { c.put_##Name(decltype(c.get_##Name())(v)); },      \
        [](FlexGrid& g) { return Long(g.get_##Name()); },                                \
        [](FlexGrid& g, Long v) { g.put_##Name(decltype(g.get_##Name())(v)); }, Long(A), Long(B) \
  }

TEST_F(GridFixture, ForwardedPropertiesPassStraightThroughBothWays) {
  control.put_Rows(10);
  control.put_Cols(6);
  std::vector<Forwarded> cases = {
      KORVEL_CASE(BackColor, 0x00FF0000, 0x80000005),  KORVEL_CASE(BackColorBkg, 0x123456, 0),
      KORVEL_CASE(BackColorFixed, 0x00ABCDEF, 1),      KORVEL_CASE(BackColorSel, 7, 0x80000002),
      KORVEL_CASE(ForeColor, 0x00FFFFFF, 0x80000008),  KORVEL_CASE(ForeColorFixed, 3, 4),
      KORVEL_CASE(ForeColorSel, 5, 6),                 KORVEL_CASE(GridColor, 8, 9),
      KORVEL_CASE(GridColorFixed, 10, 11),             KORVEL_CASE(FixedCols, 2, 0),
      KORVEL_CASE(FixedRows, 3, 1),                    KORVEL_CASE(FocusRect, 2, 0),
      KORVEL_CASE(GridLines, 3, 0),                    KORVEL_CASE(GridLinesFixed, 1, 2),
      KORVEL_CASE(MousePointer, 11, 1),                KORVEL_CASE(Rows, 25, 4),
      KORVEL_CASE(Cols, 9, 3),                         KORVEL_CASE(TextStyle, 4, 1),
      KORVEL_CASE(TextStyleFixed, 2, 3),
  };
  for (const auto& f : cases) {
    SCOPED_TRACE(f.name);
    f.put(control, f.a);
    EXPECT_EQ(f.gridGet(control.grid()), f.a);
    f.gridPut(control.grid(), f.b);  // changed by the grid itself
    EXPECT_EQ(f.get(control), f.b);
  }
  EXPECT_TRUE(changes().empty()) << "forwarded properties never notify";
}
#undef KORVEL_CASE

TEST_F(GridFixture, RedrawTextAndCellsForward) {
  control.put_Redraw(False);
  EXPECT_EQ(control.grid().get_Redraw(), False);
  control.put_Rows(3);
  control.put_Cols(3);
  control.put_TextMatrix(2, 1, u"two-one");
  EXPECT_EQ(control.grid().get_TextMatrix(2, 1), u"two-one");
  control.put_row(2);
  control.put_col(1);
  EXPECT_EQ(control.get_Text(), u"two-one");
  control.put_Text(u"new");
  EXPECT_EQ(control.grid().get_TextMatrix(2, 1), u"new");
}

TEST_F(GridFixture, FontsAreHandedOverByReference) {
  FontRef font = Font::create();
  font->Name = u"DejaVu Serif";
  control.putref_Font(font);
  EXPECT_EQ(control.grid().get_Font(), font);
  EXPECT_EQ(control.get_Font(), font);
  font->Bold = True;  // the same object, not a copy
  EXPECT_EQ(control.get_Font()->Bold, True);
  FontRef fixed = Font::create();
  control.putref_FontFixed(fixed);
  EXPECT_EQ(control.grid().get_FontFixed(), fixed);
}

TEST_F(GridFixture, RowHeightSeesWhatTheUserDragged) {
  control.put_AllowUserResizing(2);
  driver.resizeRow(control.grid(), 1, 777);
  EXPECT_EQ(control.get_RowHeight(1), 777);
  control.put_RowHeight(0, 300);
  EXPECT_EQ(control.grid().get_RowHeight(0), 300);
}

TEST_F(GridFixture, RowHeightMinRoundsHalvesToEven) {
  struct Case {
    Single in;
    Long stored;
  };
  for (Case c : {Case{100.5f, 100}, Case{101.5f, 102}, Case{99.4f, 99}, Case{0.5f, 0}, Case{2.5f, 2}, Case{250.0f, 250}}) {
    control.put_RowHeightMin(c.in);
    EXPECT_EQ(control.grid().get_RowHeightMin(), c.stored) << c.in;
    EXPECT_EQ(control.get_RowHeightMin(), Single(c.stored));
  }
}

TEST_F(GridFixture, RowHeightMinOutside32BitsOverflowsAndChangesNothing) {
  control.put_RowHeightMin(120);
  for (Single v : {3.0e9f, -3.0e9f, 1.0e30f}) {
    EXPECT_KORVEL_ERROR(control.put_RowHeightMin(v), ErrorNumber::Overflow);
    EXPECT_EQ(control.grid().get_RowHeightMin(), 120);
  }
}

TEST_F(GridFixture, RefusedIndexesAndCountsRaiseTheGridErrorAndChangeNothing) {
  control.put_Rows(3);
  control.put_Cols(3);
  control.put_TextMatrix(1, 1, u"a");
  EXPECT_KORVEL_ERROR(control.put_TextMatrix(3, 0, u"x"), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_KORVEL_ERROR(control.get_TextMatrix(-1, 0), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_KORVEL_ERROR(control.get_RowHeight(3), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_KORVEL_ERROR(control.put_row(3), ErrorNumber::GridInvalidRowValue);
  EXPECT_KORVEL_ERROR(control.put_col(-1), ErrorNumber::GridInvalidColValue);
  EXPECT_KORVEL_ERROR(control.put_Rows(-1), ErrorNumber::InvalidPropertyValue);
  EXPECT_KORVEL_ERROR(control.put_GridLines(9), ErrorNumber::InvalidPropertyValue);
  EXPECT_KORVEL_ERROR(control.putref_Font(nullptr), ErrorNumber::ObjectNotSet);
  EXPECT_EQ(control.get_Rows(), 3);
  EXPECT_EQ(control.get_Cols(), 3);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"a");
  EXPECT_EQ(control.get_GridLines(), 1);
}

}  // namespace
}  // namespace korvel

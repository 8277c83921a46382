/*
 * Checks which settings the container hears about and that values pass through to the children.
 * One table, settings(), lists a successful set for each settable property; one test runs it on a
 * single control and compares the notices, another holds the interface's member table against its
 * names, so a new settable property fails until it is listed. The remaining tests set values on
 * one side and read them on the other, or try values that must be refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "korvel/library/dispatch.h"
#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

using testing::TesselFixture;

// One successful set of each settable property, and whether the container is
// told about it.
struct Setting {
  // Spelled as the interface spells it: the name is compared both with the notice and with the
  // member table.
  const char16_t* name;
  std::function<void(Tessel&)> set;
  // True expects one notice under that name, false none at all.
  bool noted;
};

// The entries run in this order on one control, so each meets the state the earlier ones left. A
// new entry must not spoil a later one, as setting Rows to 1 would for HideRow, which takes row 1.
std::vector<Setting> settings() {
  return {
      {u"TextMatrix", [](Tessel& t) { t.put_TextMatrix(1, 1, u"x"); }, false},
      {u"Cols", [](Tessel& t) { t.put_Cols(3); }, true},
      {u"col", [](Tessel& t) { t.put_col(1); }, false},
      {u"Rows", [](Tessel& t) { t.put_Rows(3); }, true},
      {u"row", [](Tessel& t) { t.put_row(1); }, false},
      {u"COLWIDTH", [](Tessel& t) { t.put_COLWIDTH(1, 700); }, false},
      {u"Rowsel", [](Tessel& t) { t.put_Rowsel(1); }, false},
      {u"Colsel", [](Tessel& t) { t.put_Colsel(1); }, false},
      {u"ViewProgress", [](Tessel& t) { t.put_ViewProgress(True); }, true},
      {u"Redraw", [](Tessel& t) { t.put_Redraw(False); }, true},
      {u"BackColor", [](Tessel& t) { t.put_BackColor(0x102030); }, true},
      {u"BackColorBkg", [](Tessel& t) { t.put_BackColorBkg(0x102030); }, true},
      {u"BackColorFixed", [](Tessel& t) { t.put_BackColorFixed(0x102030); }, true},
      {u"BackColorSel", [](Tessel& t) { t.put_BackColorSel(0x102030); }, true},
      {u"ForeColor", [](Tessel& t) { t.put_ForeColor(0x102030); }, true},
      {u"ForeColorFixed", [](Tessel& t) { t.put_ForeColorFixed(0x102030); }, true},
      {u"ForeColorSel", [](Tessel& t) { t.put_ForeColorSel(0x102030); }, true},
      {u"GridColor", [](Tessel& t) { t.put_GridColor(0x102030); }, true},
      {u"GridColorFixed", [](Tessel& t) { t.put_GridColorFixed(0x102030); }, true},
      {u"Font", [](Tessel& t) { t.putref_Font(Font::create()); }, true},
      {u"MousePointer", [](Tessel& t) { t.put_MousePointer(11); }, true},
      {u"MouseIcon", [](Tessel& t) { t.putref_MouseIcon(std::make_shared<Picture>(2, 2)); }, true},
      {u"RecordAlignment", [](Tessel& t) { t.put_RecordAlignment(4); }, true},
      {u"DataName", [](Tessel& t) { t.put_DataName(nullptr); }, false},
      {u"EditEnable", [](Tessel& t) { t.put_EditEnable(True); }, false},
      {u"EditTextLenght", [](Tessel& t) { t.put_EditTextLenght(5); }, true},
      {u"AutoFixCol", [](Tessel& t) { t.put_AutoFixCol(True); }, true},
      {u"AddWidth", [](Tessel& t) { t.put_AddWidth(50); }, true},
      {u"GridEnabled", [](Tessel& t) { t.put_GridEnabled(False); }, false},
      {u"HideCol", [](Tessel& t) { t.put_HideCol(1, True); }, false},
      {u"HideRow", [](Tessel& t) { t.put_HideRow(1, True); }, false},
      {u"GridLines", [](Tessel& t) { t.put_GridLines(2); }, false},
      {u"ScrollBars", [](Tessel& t) { t.put_ScrollBars(1); }, false},
      {u"Sort", [](Tessel& t) { t.put_Sort(SortSetting::StringAscending); }, false},
      {u"Tag", [](Tessel& t) { t.put_Tag(u"tag"); }, false},
      {u"Text", [](Tessel& t) { t.put_Text(u"x"); }, false},
      {u"WordWrap", [](Tessel& t) { t.put_WordWrap(True); }, false},
      {u"ComboBoxListIndex", [](Tessel& t) { t.put_ComboBoxListIndex(0, 0); }, false},
      {u"ComboBoxItemData", [](Tessel& t) { t.put_ComboBoxItemData(0, 0, 7); }, false},
      {u"FixedCols", [](Tessel& t) { t.put_FixedCols(0); }, false},
      {u"FixedRows", [](Tessel& t) { t.put_FixedRows(0); }, false},
  };
}

TEST_F(TesselFixture, ExactlyTheListedPropertiesTellTheContainerTheyChanged) {
  control.put_Cols(3);  // column types for HideCol and HideRow
  // The two ComboBox entries use item 0 of column 0, so the list needs an item first.
  control.ComboBoxAddItem(0, u"item");
  // Counted after the set-up, whose own notices must not be charged to the first entry.
  auto before = changes().size();
  for (const Setting& s : settings()) {
    s.set(control);
    std::vector<String> added(changes().begin() + before, changes().end());
    before = changes().size();
    // The whole list is compared, so a second notice fails as a missing one does. Cols is already
    // 3 when its entry sets 3, so a set that changes nothing must still be noted.
    if (s.noted) EXPECT_EQ(added, std::vector<String>{s.name}) << toUtf8(s.name);
    else EXPECT_TRUE(added.empty()) << toUtf8(s.name);
  }
}

TEST_F(TesselFixture, EverySettablePropertyOfTheInterfaceIsCovered) {
  std::set<String> covered;
  for (const Setting& s : settings()) covered.insert(s.name);
  for (const auto& m : TesselMembers()) {
    // Both forms of setter count, by value and by reference; getters and methods are passed over.
    if (m.access == library::Access::PropertyLet || m.access == library::Access::PropertySetRef) {
      EXPECT_TRUE(covered.count(String(m.name))) << toUtf8(m.name);
    }
  }
}

TEST_F(TesselFixture, ForwardedPropertiesReadTheGridEveryTime) {
  // These go to the grid behind the control's back, so a value the control had kept for itself
  // would read back stale.
  grid().put_BackColorSel(0x0000FF);
  grid().put_GridLines(3);
  grid().put_ScrollBars(2);
  grid().put_WordWrap(True);
  grid().put_Redraw(False);
  grid().put_Tag(u"from the grid");
  EXPECT_EQ(control.get_BackColorSel(), 0x0000FFu);
  EXPECT_EQ(control.get_GridLines(), 3);
  EXPECT_EQ(control.get_ScrollBars(), 2);
  EXPECT_EQ(control.get_WordWrap(), True);
  EXPECT_EQ(control.get_Redraw(), False);
  EXPECT_EQ(control.get_Tag(), u"from the grid");
  control.put_ForeColorFixed(0x00FF00);
  EXPECT_EQ(grid().get_ForeColorFixed(), 0x00FF00u);
  FontRef font = Font::create();
  control.putref_Font(font);
  EXPECT_EQ(grid().get_Font(), font);
  control.put_COLWIDTH(1, 1234);
  EXPECT_EQ(grid().get_ColWidth(1), 1234);
  control.put_Text(u"current");
  EXPECT_EQ(control.get_TextMatrix(grid().get_Row(), grid().get_Col()), u"current");
  control.put_Rowsel(1);
  EXPECT_EQ(control.get_Rowsel(), grid().get_RowSel());
}

TEST_F(TesselFixture, ValuesTheGridRefusesFailWithItsErrorAndNoNotice) {
  EXPECT_KORVEL_ERROR(control.put_GridLines(9), ErrorNumber::InvalidPropertyValue);
  EXPECT_KORVEL_ERROR(control.put_row(5), ErrorNumber::GridInvalidRowValue);
  EXPECT_KORVEL_ERROR(control.put_TextMatrix(7, 0, u"x"), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_KORVEL_ERROR(control.putref_Font(nullptr), ErrorNumber::ObjectNotSet);
  EXPECT_KORVEL_ERROR(control.put_Rows(-1), ErrorNumber::InvalidPropertyValue);
  EXPECT_KORVEL_ERROR(control.put_EditTextLenght(-1), ErrorNumber::InvalidPropertyValue);
  // Font, Rows and EditTextLenght do send a notice when set successfully, so an empty list shows
  // that theirs waits until the value is accepted.
  EXPECT_TRUE(changes().empty());
}

TEST_F(TesselFixture, MousePointerIsTheControlsOwnNarrowedTo16Bits) {
  control.put_MousePointer(MousePointerValue::Hourglass);
  EXPECT_EQ(form.siteFor(control).get_MousePointer(), MousePointerValue::Hourglass);
  EXPECT_EQ(control.get_MousePointer(), 11);
  EXPECT_EQ(grid().get_MousePointer(), 0) << "the grid's own pointer is not touched";
  // 70000 is past 32767, the top of the 16-bit range; the next check shows that the failed set
  // left 11 in place.
  EXPECT_KORVEL_ERROR(control.put_MousePointer(70000), ErrorNumber::Overflow);
  EXPECT_EQ(control.get_MousePointer(), 11);
  PictureRef icon = std::make_shared<Picture>(32, 32);
  control.putref_MouseIcon(icon);
  // Compares pointers, so the site must hold this very picture, not an equal copy.
  EXPECT_EQ(form.siteFor(control).get_MouseIcon(), icon);
  EXPECT_EQ(control.get_MouseIcon(), icon);
}

TEST_F(TesselFixture, MouseRowAndColReportTheLastPointerPosition) {
  fill(5, 4);
  // No pointer has been over the grid yet, which reads as -1 and not as row 0.
  EXPECT_EQ(control.get_MouseRow(), -1);
  // Row 3 and column 2 differ, so swapped getters would fail.
  auto [x, y] = headless::Driver::cellCenter(grid(), 3, 2);
  driver.moveMouse(grid(), x, y);
  EXPECT_EQ(control.get_MouseRow(), 3);
  EXPECT_EQ(control.get_MouseCol(), 2);
}

TEST_F(TesselFixture, ViewProgressAndEditTextLenghtLiveInTheirChildren) {
  control.put_ViewProgress(True);
  EXPECT_EQ(control.progressPanel().get_Visible(), True);
  // Hiding the panel directly must show in the property, which rules out a separate flag kept by
  // the control.
  control.progressPanel().put_Visible(False);
  EXPECT_EQ(control.get_ViewProgress(), False);
  control.put_EditTextLenght(5);
  EXPECT_EQ(control.editor().get_MaxLength(), 5);
  EXPECT_EQ(control.get_EditTextLenght(), 5);
}

}  // namespace
}  // namespace korvel

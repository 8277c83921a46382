/*
 * Checks both ways to sort: at once through Sort, and through a header click armed by
 * SortOnHeaderClick. Each test starts with seven keys in column 2 below a header row, and compares
 * whole columns after driving the grid. The two ways treat an open edit and a bad setting
 * differently, because Sort resets the editors before handing the number on, while arming only
 * stores it until a click. The last test sorts in the middle of a load.
 */
#include <gtest/gtest.h>

#include <set>

#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

// Mixes numbers, a negative fraction and letters in both cases, so that numeric, case-blind and
// case-sensitive orders all come out different.
const std::vector<String> kKeys = {u"b", u"10", u"B", u"a", u"9", u"-1.5", u"A"};

// Column 2 holds keys that order differently under each setting; column 1
// tells the rows apart.
class SortingTest : public testing::TesselFixture {
 protected:
  SortingTest() { reset(); }
  // Eight rows, one header and seven for the keys. Tests that sort repeatedly call this again,
  // since each sort leaves the rows moved.
  void reset() {
    fill(Long(kKeys.size()) + 1, 4);
    for (std::size_t i = 0; i < kKeys.size(); ++i) control.put_TextMatrix(Long(i) + 1, 2, kKeys[i]);
  }
  std::vector<String> column(Long c) {
    std::vector<String> texts;
    for (Long r = 1; r < control.get_Rows(); ++r) texts.push_back(control.get_TextMatrix(r, c));
    return texts;
  }
};

TEST_F(SortingTest, AHeaderClickSortsTheDataRowsByTheClickedColumnWithEachSettingUnchanged) {
  std::set<std::vector<String>> distinct;
  // Relies on the nine settings being consecutive numbers, from None up to StringDescending.
  for (Long setting = SortSetting::None; setting <= SortSetting::StringDescending; ++setting) {
    reset();
    control.SortOnHeaderClick(True, setting);
    events.clear();
    driver.clickCell(grid(), 0, 2);
    std::vector<String> byClick = column(2), rowsByClick = column(1);
    EXPECT_EQ(events.count("Click"), 1) << setting;
    // The grid's own Sort with the same number over the same selection.
    reset();
    // Rebuilds by hand the selection a header click makes: column 2, from row 1 to the last row.
    grid().put_Row(1);
    grid().put_Col(2);
    grid().put_RowSel(grid().get_Rows() - 1);
    grid().put_Sort(setting);
    EXPECT_EQ(byClick, column(2)) << setting;
    EXPECT_EQ(rowsByClick, column(1)) << "whole rows move " << setting;
    distinct.insert(byClick);
  }
  // None counts as one of the nine, since it leaves the keys in the order they were entered.
  EXPECT_EQ(distinct.size(), 9u) << "each setting orders these keys its own way";
}

TEST_F(SortingTest, RepeatedHeaderClicksSortTheSameWay) {
  control.SortOnHeaderClick(True, SortSetting::StringAscending);
  driver.clickCell(grid(), 0, 2);
  // Order by character code: the minus sign, then digits, capitals and small letters. As text, 10
  // comes before 9.
  const std::vector<String> ascending = {u"-1.5", u"10", u"9", u"A", u"B", u"a", u"b"};
  EXPECT_EQ(column(2), ascending);
  driver.clickCell(grid(), 0, 2);
  EXPECT_EQ(column(2), ascending);
  EXPECT_EQ(events.count("Click"), 2);
}

TEST_F(SortingTest, OnlyExactlyTrueArmsTheHeaderSort) {
  // True is -1, so Boolean(1) is nonzero but not exactly True and leaves the header sort off.
  for (Boolean on : {False, Boolean(1)}) {
    control.SortOnHeaderClick(on, SortSetting::StringAscending);
    driver.clickCell(grid(), 0, 2);
    EXPECT_EQ(column(2), kKeys);
  }
  EXPECT_EQ(control.headerSortValue(), SortSetting::StringAscending) << "kept for a later call";
}

TEST_F(SortingTest, AHeaderClickSortsWithEditingOnAndOpensNothing) {
  control.put_EditEnable(True);
  control.ColType(2, TesselColType::eCheckbox);
  control.SortOnHeaderClick(True, SortSetting::StringDescending);
  driver.clickCell(grid(), 0, 2);
  EXPECT_EQ(column(2).front(), u"b");
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_TRUE(events.checkBoxClicks.empty());
  EXPECT_EQ(events.count("Click"), 1);
}

TEST_F(SortingTest, AHeaderClickOutOf16BitsFailsInsideTheClick) {
  // Arming accepts any Long. The value is narrowed to 16 bits only during the click, where 70000
  // exceeds 32767; the error comes before the sort and before the Click event reaches the host.
  control.SortOnHeaderClick(True, 70000);
  EXPECT_KORVEL_ERROR(driver.clickCell(grid(), 0, 2), ErrorNumber::Overflow);
  EXPECT_EQ(column(2), kKeys);
  EXPECT_EQ(events.count("Click"), 0);
}

TEST_F(SortingTest, SortDropsAnOpenEditAndSortsTheCurrentSelection) {
  control.put_EditEnable(True);
  driver.clickCell(grid(), 3, 2);
  driver.type(u"zzz");
  grid().put_RowSel(grid().get_Rows() - 1);  // rows 3 .. last, by column 2
  control.put_Sort(SortSetting::StringAscending);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.editor().get_Text(), u"");
  // Rows 1 and 2 lie outside the selection and keep b and 10. Rows 3 to 7 held B, a, 9, -1.5 and A
  // and are put in order; zzz appears nowhere.
  EXPECT_EQ(column(2), (std::vector<String>{u"b", u"10", u"-1.5", u"9", u"A", u"B", u"a"}));
}

TEST_F(SortingTest, SortNoneOnlyResetsTheEditors) {
  control.put_EditEnable(True);
  control.ColType(3, TesselColType::eCombobox);
  driver.clickCell(grid(), 2, 3);
  driver.type(u"typed");
  control.put_Sort(SortSetting::None);
  ComboBox& combo = control.comboEditors()(3);
  EXPECT_EQ(combo.get_Visible(), False);
  EXPECT_EQ(combo.get_Text(), u"");
  EXPECT_EQ(column(2), kKeys);
  // Leaves the edited cell, which would write the typed text if the editor were still open.
  driver.clickCell(grid(), 4, 1);
  EXPECT_EQ(control.get_TextMatrix(2, 3), u"r2c3") << "the edit was dropped";
}

TEST_F(SortingTest, RefusedSortValuesFailAfterTheEditorsAreReset) {
  control.put_EditEnable(True);
  driver.clickCell(grid(), 2, 1);
  // The two errors have different sources: 40000 does not fit in 16 bits and fails in the
  // narrowing, while 9 fits but is refused by the grid as a setting.
  EXPECT_KORVEL_ERROR(control.put_Sort(40000), ErrorNumber::Overflow);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_KORVEL_ERROR(control.put_Sort(9), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(column(2), kKeys);
}

TEST_F(SortingTest, AHeaderClickDuringALoadSortsTheRowsLoadedSoFar) {
  DatabaseRef db = database({u"CREATE TABLE n (v TEXT)",
                             u"INSERT INTO n VALUES ('k1'), ('k2'), ('k3'), ('k4'), ('k5')"});
  control.put_DataName(db);
  control.SortOnHeaderClick(True, SortSetting::StringDescending);
  // Entering cells can raise EnterCell again while record 3 is current; the flag keeps it to one
  // click.
  bool posted = false;
  events.then = [&](const std::string& name) {
    if (name == "EnterCell" && control.currentRecord() == 3 && !posted) {
      posted = true;
      // Posted instead of clicked directly, so the click runs from the message queue during the
      // load and not inside the event handler.
      form.post([&] { driver.clickCell(grid(), 0, 1); });
    }
  };
  control.Show_Record(u"SELECT v FROM n");
  // Only the three records present at the click are reversed; k4 and k5 arrive later and stay in
  // query order. The record numbers in column 0 move with their rows.
  EXPECT_EQ(column(1), (std::vector<String>{u"k3", u"k2", u"k1", u"k4", u"k5"}));
  EXPECT_EQ(column(0), (std::vector<String>{u" 3", u" 2", u" 1", u" 4", u" 5"}));
}

}  // namespace
}  // namespace korvel

// A form hosting one record grid (headless, or Qt: fixture_backend.h), with
// its events recorded, and a folder of its own for the real SQLite files the
// tests load from.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/recordgrid/Tessel.h"
#include "testing/expect_error.h"
#include "testing/headless/fixture_backend.h"
#include "testing/temp_dir.h"

namespace korvel::testing {

// Records every event the record grid raises, by name and with its arguments.
class RecordedTesselEvents : public TesselEvents {
 public:
  std::vector<std::string> names;
  std::vector<std::pair<Long, Long>> entered;           // Rowsel, Colsel
  std::vector<std::pair<Long, Integer>> checkBoxClicks;  // ColIndex, value
  std::vector<std::pair<Long, String>> comboClicks;      // ColIndex, value
  std::vector<Long> comboChanges;                        // ColIndex
  // Runs after an event is recorded, with its name: a host's own handler.
  std::function<void(const std::string&)> then;

  void Click() override { record("Click"); }
  void EnterCell(Long& Rowsel, Long& Colsel, String& value) override {
    entered.emplace_back(Rowsel, Colsel);
    EXPECT_EQ(value, u"");
    value = u"set by the host";
    record("EnterCell");
  }
  void DblClick() override { record("DblClick"); }
  void LeaveCell() override { record("LeaveCell"); }
  void RowColChange() override { record("RowColChange"); }
  void CellComboBoxClick(Long& ColIndex, String& value) override {
    comboClicks.emplace_back(ColIndex, value);
    record("CellComboBoxClick");
  }
  void CellComboBoxChange(Long& ColIndex) override {
    comboChanges.push_back(ColIndex);
    record("CellComboBoxChange");
  }
  void CellCheckBoxClick(Long& ColIndex, Integer& value) override {
    checkBoxClicks.emplace_back(ColIndex, value);
    record("CellCheckBoxClick");
  }

  long count(const std::string& name) const { return std::count(names.begin(), names.end(), name); }
  void clear() {
    names.clear();
    entered.clear();
    checkBoxClicks.clear();
    comboClicks.clear();
    comboChanges.clear();
  }

 private:
  void record(const std::string& name) {
    names.push_back(name);
    if (then) then(name);
  }
};

class TesselFixture : public ::testing::Test {
 protected:
  TesselFixture() : control(form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight)) {
    control.setEvents(&events);
  }

  const std::vector<String>& changes() { return form.propertyChanges(control); }
  FlexGrid& grid() { return control.grid(); }

  // A new database file in the test's folder, set up by the statements.
  DatabaseRef database(std::initializer_list<const char16_t*> statements, const std::string& name = "records.db") {
    DatabaseRef db = OpenSqliteDatabase(fromPathBytes((dir / name).string()), true);
    for (const char16_t* statement : statements) db->Execute(statement);
    return db;
  }

  // Fills a rows x cols grid (one fixed row and column) with "r<row>c<col>",
  // columns typed through Cols so that every column has a cell type.
  void fill(Long rows, Long cols) {
    control.put_Rows(rows);
    control.put_Cols(cols);
    for (Long r = 0; r < rows; ++r)
      for (Long c = 0; c < cols; ++c) control.put_TextMatrix(r, c, cellText(r, c));
  }
  static String cellText(Long r, Long c) {
    String text = u"r";
    text += integerText(r);
    text += u'c';
    text += integerText(c);
    return text;
  }

  FixtureForm form;
  FixtureDriver driver{form};
  Tessel& control;
  RecordedTesselEvents events;
  TempDir dir;
};

}  // namespace korvel::testing

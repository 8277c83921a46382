/*
 * Runs Show_Record against small SQLite databases and checks what it leaves in the grid, the
 * labels and the control's counters. What happens during a load is seen in two ways: a handler in
 * events.then runs as cells are entered, while a record is being written, and a message posted to
 * the form runs at the yield before the next record. The later tests feed bad input and check that
 * the error has its number, that the loading flag is cleared and that rows already in the grid
 * stay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "korvel/platform/surface/cell_store.h"
#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

// A grid with a database of three fields and two records handed over.
class LoadingTest : public testing::TesselFixture {
 protected:
  LoadingTest() {
    db = database({u"CREATE TABLE people (name TEXT, age INTEGER, score REAL)",
                   u"INSERT INTO people VALUES ('  Ann  ', 31, 1.25), ('Bob', NULL, 0.1)"});
    control.put_DataName(db);
  }
  // n records of one text field: "k<i>" padded to the given width.
  DatabaseRef counted(int n) {
    // Record i holds k followed by i. The text built around the count is a temporary that lives
    // until the whole call ends, so the pointer from c_str() stays good during it.
    return database({u"CREATE TABLE n (v TEXT)",
                     (u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + integerText(n) +
                      u") INSERT INTO n SELECT 'k' || i FROM s")
                         .c_str()},
                    "counted.db");
  }
  DatabaseRef db;
};

TEST_F(LoadingTest, HeaderRecordNumbersAndCellsFillTheGrid) {
  control.Show_Record(u"SELECT name, age, score FROM people");
  EXPECT_EQ(control.get_Rows(), 3);
  EXPECT_EQ(control.get_Cols(), 4);
  const std::vector<std::vector<String>> expected = {
      {u"No.", u"name", u"age", u"score"},
      {u" 1", u"  Ann  ", u"31", u"1.25"},
      {u" 2", u"Bob", u"", u"0.1"},
  };
  for (Long r = 0; r < 3; ++r)
    for (Long c = 0; c < 4; ++c) EXPECT_EQ(control.get_TextMatrix(r, c), expected[r][c]) << r << "," << c;
  EXPECT_EQ(grid().get_ColWidth(0), 500);
  EXPECT_EQ(grid().get_ColWidth(1), -1) << "without fitting the widths stay";
  EXPECT_EQ(control.get_TotalRecord(), 2);
  EXPECT_EQ(control.currentRecord(), 2);
  EXPECT_EQ(control.loadingRecords(), False);
  EXPECT_EQ(grid().get_Row(), 2) << "the last data cell written stays current";
  EXPECT_EQ(grid().get_Col(), 3);
  EXPECT_EQ(control.waitLabel().get_Caption(), u"Please Wait ... ");
  EXPECT_EQ(control.percentLabel().get_Caption(), u"100  % Completed");
}

TEST_F(LoadingTest, ValuesBecomeTextTheWayAUserExpects) {
  // The column has no type, so SQLite keeps each value as it was given. 9007199254740993 is 2^53 +
  // 1, which a double cannot hold, so its exact text shows that integers do not pass through one.
  // 0.30000000000000004 comes out as 0.3, and NULL reads the same as an empty string.
  db->Execute(u"CREATE TABLE v (x)");
  db->Execute(u"INSERT INTO v VALUES (42), (-7), (9007199254740993), (2.0), (0.30000000000000004), (1e300), "
              u"('Zürich ✓'), (NULL), ('')");
  control.Show_Record(u"SELECT x FROM v");
  const std::vector<String> expected = {u"42", u"-7", u"9007199254740993", u"2", u"0.3",
                                        u"1E+300", u"Zürich ✓", u"", u""};
  ASSERT_EQ(control.get_Rows(), Long(expected.size()) + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(control.get_TextMatrix(Long(i) + 1, 1), expected[i]);
}

TEST_F(LoadingTest, TheQueryTextReachesTheDatabaseUnchanged) {
  control.Show_Record(u"SELECT name AS \"Full name\", age * 2 AS twice FROM people WHERE age IS NOT NULL -- adults");
  EXPECT_EQ(control.get_TextMatrix(0, 1), u"Full name");
  EXPECT_EQ(control.get_TextMatrix(1, 2), u"62");
  EXPECT_EQ(control.get_Rows(), 2);
}

TEST_F(LoadingTest, AnEmptyResultLeavesEverythingAsItWas) {
  control.Show_Record(u"SELECT name, age FROM people");
  control.put_COLWIDTH(1, 2222);
  // WHERE 0 matches nothing, so the load returns before the header is prepared. The guard still
  // clears the loading flag on the way out; with the flag left set, the click below would open no
  // editor.
  control.Show_Record(u"SELECT name FROM people WHERE 0");
  EXPECT_EQ(control.get_Rows(), 3);
  EXPECT_EQ(control.get_Cols(), 3);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"  Ann  ");
  EXPECT_EQ(control.get_TotalRecord(), 2);
  EXPECT_EQ(grid().get_ColWidth(1), 2222);
  EXPECT_EQ(control.loadingRecords(), False);
  control.put_EditEnable(True);
  driver.clickCell(grid(), 1, 2);
  EXPECT_EQ(control.editor().get_Visible(), True) << "editing works after the load";
}

TEST_F(LoadingTest, RecordAlignmentReachesTheDataCellsOnly) {
  control.put_RecordAlignment(7);
  control.Show_Record(u"SELECT name, age FROM people");
  for (Long r = 0; r < 3; ++r)
    for (Long c = 0; c < 3; ++c) {
      Integer expected = r > 0 && c > 0 ? 7 : CellFormat::GeneralAlignment;
      EXPECT_EQ(grid().cellAlignment(r, c), expected) << r << "," << c;
    }
  // The property takes 70000 as a Long. The value is narrowed for a cell only when the first
  // record is written, so the error comes from the load and not from the setter.
  control.put_RecordAlignment(70000);
  EXPECT_KORVEL_ERROR(control.Show_Record(u"SELECT name FROM people"), ErrorNumber::Overflow);
  EXPECT_EQ(control.loadingRecords(), False);
}

TEST_F(LoadingTest, FittingTrimsTheTextAndGivesEachColumnItsWidestText) {
  db->Execute(u"INSERT INTO people VALUES ('a much longer name than the others', 7, 3.5)");
  control.Show_Record(u"SELECT name, age, score FROM people");
  // Fitted widths grow from 0 within a load and not from the present width, so the 9000 must not
  // survive.
  control.put_COLWIDTH(2, 9000);
  control.put_AutoFixCol(True);
  control.put_AddWidth(40);
  control.Show_Record(u"SELECT name, age, score AS \"a very long heading\" FROM people");
  const Font& font = *control.measuringLabel().get_Font();
  auto fitted = [&](std::initializer_list<const char16_t*> texts) {
    Long widest = 0;
    // Mirrors the load's sum: the text's width, plus the AddWidth of 40, plus the fixed 100. The
    // widest text of the column wins.
    for (const char16_t* t : texts) widest = std::max(widest, Long(form.measurer().textWidth(t, font)) + 40 + 100);
    return widest;
  };
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"Ann");
  EXPECT_EQ(grid().get_ColWidth(1), fitted({u"Ann", u"Bob", u"a much longer name than the others"}));
  EXPECT_EQ(grid().get_ColWidth(2), fitted({u"31", u"", u"7"})) << "narrower than before the load";
  EXPECT_EQ(grid().get_ColWidth(3), fitted({u"1.25", u"0.1", u"3.5"})) << "the heading takes no part";
  EXPECT_EQ(grid().get_ColWidth(0), 500);
  EXPECT_GT(grid().get_ColWidth(1), grid().get_ColWidth(3));
}

// Between records, and after a load that fails, the measuring label holds
// the last text it measured, as if given every text in turn.
TEST_F(LoadingTest, TheMeasuringLabelHoldsTheLastTextMeasured) {
  db->Execute(u"CREATE TABLE files (name TEXT, data)");
  db->Execute(u"INSERT INTO files VALUES ('a', ' text '), ('bb', 'x'), ('c', x'00ff10')");
  control.put_AutoFixCol(True);
  Label& label = control.measuringLabel();
  std::vector<String> seen;
  // Starts true because the first message is posted by hand below; the handler then posts no
  // second one until that has run.
  bool pending = true;
  auto watch = [&] {
    pending = false;
    seen.push_back(label.get_Caption());
    EXPECT_EQ(label.get_Width(), form.measurer().textWidth(label.get_Caption(), *label.get_Font()));
  };
  // A message posted while a record is written runs before the next one.
  events.then = [&](const std::string& name) {
    if (name == "EnterCell" && !pending) {
      pending = true;
      form.post(watch);
    }
  };
  form.post(watch);
  // Record 1 settles on the trimmed text and record 2 on x. In record 3 the c is measured but not
  // yet given to the label when the blob raises, so the load hands it over while failing.
  EXPECT_EQ(testing::errorOf([&] { control.Show_Record(u"SELECT name, data FROM files"); }),
            ErrorNumber::TypeMismatch);
  EXPECT_EQ(seen, (std::vector<String>{u"", u"text", u"x"})) << "before each record";
  EXPECT_EQ(label.get_Caption(), u"c") << "the last text measured before the blob";
}

TEST_F(LoadingTest, TheDefaultFontOfTheMeasuringLabelIsNotTheGrids) {
  FontRef big = Font::create();
  big->Size = 24;
  // The large font goes to the grid, while measuring uses the label's own default font. AddWidth
  // is not set here, so just the fixed 100 is added.
  control.putref_Font(big);
  control.put_AutoFixCol(True);
  control.Show_Record(u"SELECT name FROM people");
  Font defaultFont;
  EXPECT_EQ(grid().get_ColWidth(1), Long(form.measurer().textWidth(u"Ann", defaultFont)) + 100);
}

TEST_F(LoadingTest, TotalRecordIsKnownBeforeTheFirstRowAndProgressIsReported) {
  control.put_DataName(counted(1000));
  std::map<Long, String> captions;  // by record
  Long totalAtFirstRow = -1;
  events.then = [&](const std::string& name) {
    if (name != "EnterCell" || !control.loadingRecords()) return;
    if (totalAtFirstRow < 0) totalAtFirstRow = control.get_TotalRecord();
    captions[control.currentRecord()] = control.percentLabel().get_Caption();
  };
  control.Show_Record(u"SELECT v FROM n");
  EXPECT_EQ(totalAtFirstRow, 1000);
  ASSERT_EQ(captions.size(), 1000u);
  // Shares are rounded with halves going up: record 4 of 1000 is 0.4 percent and shows no digits,
  // record 5 is 0.5 and shows 1, record 25 is 2.5 and shows 3, record 994 is 99.4 and shows 99,
  // and record 995 already shows 100.
  const std::vector<std::pair<Long, const char16_t*>> expected = {
      {1, u"  % Completed"},   {4, u"  % Completed"},  {5, u"1  % Completed"},  {25, u"3  % Completed"},
      {45, u"5  % Completed"}, {994, u"99  % Completed"}, {995, u"100  % Completed"}, {1000, u"100  % Completed"}};
  for (auto [record, caption] : expected) EXPECT_EQ(captions[record], caption) << record;
  EXPECT_EQ(control.get_TextMatrix(1000, 0), u" 1000");
}

TEST_F(LoadingTest, ShowRecordLeavesColumnTypesEditorsAndProgressVisibilityAlone) {
  control.put_Cols(2);
  control.ColType(1, TesselColType::eCheckbox);
  control.put_ViewProgress(True);
  // Three fields make the grid four columns wide, but the load sets the grid's column count
  // directly, so the type table and the editors stay at the two columns set up here.
  control.Show_Record(u"SELECT name, age, score FROM people");
  EXPECT_EQ(control.colTypes(), (std::vector<Long>{TesselColType::eTextbox, TesselColType::eCheckbox}));
  EXPECT_EQ(control.comboEditors().UBound(), 1);
  EXPECT_EQ(control.get_ViewProgress(), True);
  EXPECT_EQ(control.get_Redraw(), True);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"  Ann  ") << "loaded text is not a marker";
}

TEST_F(LoadingTest, EachRecordYieldsToTheMessagePump) {
  control.put_DataName(counted(5));
  std::vector<Long> rowsSeen;
  bool pending = false;
  auto watch = [&] {
    pending = false;
    rowsSeen.push_back(control.get_Rows());
    EXPECT_EQ(control.loadingRecords(), True);
  };
  // A message posted while a record is written runs before the next one.
  events.then = [&](const std::string& name) {
    // A cell may be entered more than once in a record, so pending holds it to one message at a
    // time. The limit of 5 keeps a message from being left over to run after the load, when the
    // flag is down.
    if (name == "EnterCell" && !pending && rowsSeen.size() < 5) {
      pending = true;
      form.post(watch);
    }
  };
  pending = true;
  form.post(watch);
  control.Show_Record(u"SELECT v FROM n");
  EXPECT_EQ(rowsSeen, (std::vector<Long>{1, 2, 3, 4, 5})) << "one yield before each record";
}

TEST_F(LoadingTest, AClickDuringTheLoadRaisesClickButOpensNoEditor) {
  control.put_DataName(counted(6));
  control.put_EditEnable(True);
  bool posted = false;
  events.then = [&](const std::string& name) {
    if (name == "EnterCell" && control.currentRecord() == 3 && !posted) {
      posted = true;
      // Posted while record 3 is written, the click runs at the yield before record 4, with row 1
      // already filled. The load sets column and row again for each field, so a current cell moved
      // by the click does not disturb later records.
      form.post([&] { driver.clickCell(grid(), 1, 1); });
    }
  };
  control.Show_Record(u"SELECT v FROM n");
  EXPECT_EQ(events.count("Click"), 1);
  EXPECT_EQ(control.editor().get_Visible(), False);
  EXPECT_EQ(control.get_Rows(), 7);
  EXPECT_EQ(control.get_TextMatrix(6, 1), u"k6");
}

TEST_F(LoadingTest, ASecondLoadFromAHandlerIsRefusedAndTheFirstGoesOn) {
  control.put_DataName(counted(4));
  int refusals = 0;
  events.then = [&](const std::string& name) {
    if (name != "EnterCell" || control.currentRecord() != 2 || refusals > 0) return;
    try {
      // The refusal comes before the inner call makes its guard object, whose destructor would
      // otherwise clear the flag of the load in progress. The error is caught here so that it does
      // not pass into that load and end it.
      control.Show_Record(u"SELECT 1");
    } catch (const Error& e) {
      ++refusals;
      EXPECT_EQ(e.number(), ErrorNumber::InvalidCall);
      EXPECT_NE(e.description().find("still loading"), std::string::npos) << e.description();
      EXPECT_EQ(control.loadingRecords(), True);
    }
  };
  control.Show_Record(u"SELECT v FROM n");
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(control.get_Rows(), 5);
  EXPECT_EQ(control.get_TextMatrix(4, 1), u"k4");
  EXPECT_EQ(control.loadingRecords(), False);
}

TEST_F(LoadingTest, ReadingDataNameReturnsTheDatabaseGivenLast) {
  DatabaseRef other = counted(2);
  control.put_DataName(other);
  EXPECT_EQ(control.get_DataName(), other);
  control.Show_Record(u"SELECT v FROM n");
  EXPECT_EQ(control.get_TotalRecord(), 2);
  control.put_DataName(db);
  // The load's recordset went with the call and the control now holds db, so the local variable is
  // the last owner.
  EXPECT_EQ(other.use_count(), 1) << "the one held before is released";
}

// Bad input: each ends the load with a numbered error, keeps what the grid
// held or had loaded, and leaves LoadingRecords False.
TEST_F(LoadingTest, WithoutADatabaseTheLoadFailsWithObjectNotSet) {
  control.put_DataName(nullptr);
  control.put_TextMatrix(1, 1, u"kept");
  // The loading flag is already set when the absent database is noticed, so this also covers its
  // clearing on a raise.
  EXPECT_KORVEL_ERROR(control.Show_Record(u"SELECT 1"), ErrorNumber::ObjectNotSet);
  EXPECT_EQ(control.get_TextMatrix(1, 1), u"kept");
  EXPECT_EQ(control.loadingRecords(), False);
}

TEST_F(LoadingTest, ARefusedQueryRaisesSQLitesOwnMessageAndKeepsTheGrid) {
  control.Show_Record(u"SELECT name FROM people");
  for (const char16_t* sql : {u"SELECT * FROM missing", u"SELEKT 1", u"DELETE FROM people"}) {
    try {
      control.Show_Record(sql);
      ADD_FAILURE() << toUtf8(sql);
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
      if (String(sql) == u"SELECT * FROM missing") {
        EXPECT_EQ(e.description(), "no such table: missing");
      }
    }
    EXPECT_EQ(control.loadingRecords(), False);
    EXPECT_EQ(control.get_TextMatrix(2, 1), u"Bob");
  }
  EXPECT_EQ(db->OpenRecordset(u"SELECT count(*) FROM people")->get_Fields()(0).text(), u"2");
}

TEST_F(LoadingTest, AFileThatIsNotADatabaseIsRefusedWhenOpened) {
  auto path = dir / "notes.db";
  // SQLite takes an empty file for an empty database, so the file needs enough text to be read as
  // a header and rejected.
  std::ofstream(path) << "These are plain notes, not a database file, and long enough to have a header.\n";
  EXPECT_KORVEL_ERROR(OpenSqliteDatabase(fromUtf8(path.string())), ErrorNumber::DatabaseError);
  EXPECT_EQ(control.get_DataName(), db) << "the host had nothing new to hand over";
}

TEST_F(LoadingTest, ALockedDatabaseFailsTheLoadAndWorksOnceReleased) {
  DatabaseRef locker = OpenSqliteDatabase(fromUtf8((dir / "records.db").string()));
  // An exclusive transaction on a second connection keeps even readers out, so opening the
  // recordset fails before the grid is touched. The 2 rows below are those it had before any load.
  locker->Execute(u"BEGIN EXCLUSIVE");
  try {
    control.Show_Record(u"SELECT name FROM people");
    ADD_FAILURE() << "expected the lock to refuse the query";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
    EXPECT_EQ(e.description(), "database is locked");
  }
  EXPECT_EQ(control.loadingRecords(), False);
  EXPECT_EQ(control.get_Rows(), 2);
  locker->Execute(u"COMMIT");
  control.Show_Record(u"SELECT name FROM people");
  EXPECT_EQ(control.get_Rows(), 3);
}

TEST_F(LoadingTest, ABlobValueStopsTheLoadWithTypeMismatchAfterTheRowsBefore) {
  db->Execute(u"CREATE TABLE files (name TEXT, data)");
  // The untyped column keeps text and blob as given. Moving to the last record counts 3 without
  // reading the blob as text; the error comes when the second field of record 2 is read, after its
  // name was written, so that cell stays empty.
  db->Execute(u"INSERT INTO files VALUES ('a', 'text'), ('b', x'00ff10'), ('c', 'more')");
  try {
    control.Show_Record(u"SELECT name, data FROM files");
    ADD_FAILURE() << "expected a type mismatch";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
    EXPECT_NE(e.description().find("data"), std::string::npos) << e.description();
  }
  EXPECT_EQ(control.loadingRecords(), False);
  EXPECT_EQ(control.get_TotalRecord(), 3);
  EXPECT_EQ(control.get_Rows(), 3) << "the header, the first record and the second begun";
  EXPECT_EQ(control.get_TextMatrix(1, 2), u"text");
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"b");
  EXPECT_EQ(control.get_TextMatrix(2, 2), u"");
}

}  // namespace
}  // namespace korvel

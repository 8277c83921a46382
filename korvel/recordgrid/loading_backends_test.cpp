// Show_Record on either database: the same grid from the same rows, and a
// failure ends the load the same way.
#include <gtest/gtest.h>

#include "testing/database_backends.h"
#include "testing/headless/tessel_fixture.h"

namespace korvel {
namespace {

using testing::Backend;

// More records than the server sends in one batch.
constexpr int kManyRecords = 2500;

// Runs each test once per backend, on a table with one name padded with spaces and one NULL age. A
// backend that is not there skips the test before a database is made, so test stays an empty
// optional until then.
class LoadingOnEitherDatabase : public testing::TesselFixture, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    KORVEL_SKIP_WITHOUT(GetParam());
    test.emplace(GetParam());
    db = test->database;
    db->Execute(u"CREATE TABLE people (name TEXT, age INTEGER, score DOUBLE PRECISION)");
    db->Execute(u"INSERT INTO people VALUES ('  Ann  ', 31, 1.25), ('Bob', NULL, 0.1)");
    control.put_DataName(db);
  }
  // Picks the SQL for the backend under test, for statements whose syntax the two do not share.
  const char16_t* either(const char16_t* sqlite, const char16_t* postgres) const {
    return GetParam() == Backend::Postgres ? postgres : sqlite;
  }
  // Both forms number the rows 1 to 2500, so the limit in the SQL must match kManyRecords.
  void fillMany() {
    db->Execute(u"CREATE TABLE n (v TEXT)");
    db->Execute(either(u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 2500) "
                       u"INSERT INTO n SELECT 'k' || i FROM s",
                       u"INSERT INTO n SELECT 'k' || i FROM generate_series(1, 2500) AS i"));
  }
  std::vector<String> row(Long r) {
    std::vector<String> texts;
    for (Long c = 0; c < control.get_Cols(); ++c) texts.push_back(control.get_TextMatrix(r, c));
    return texts;
  }

  std::optional<testing::TestDatabase> test;
  DatabaseRef db;
};

TEST_P(LoadingOnEitherDatabase, HeaderRecordNumbersAndCellsFillTheGrid) {
  control.Show_Record(u"SELECT name, age, score AS \"Score %\" FROM people ORDER BY name");
  ASSERT_EQ(control.get_Rows(), 3);
  EXPECT_EQ(row(0), (std::vector<String>{u"No.", u"name", u"age", u"Score %"}));
  EXPECT_EQ(row(1), (std::vector<String>{u" 1", u"  Ann  ", u"31", u"1.25"}));
  EXPECT_EQ(row(2), (std::vector<String>{u" 2", u"Bob", u"", u"0.1"}));
  EXPECT_EQ(control.get_TotalRecord(), 2);
  EXPECT_EQ(control.loadingRecords(), False);
  EXPECT_EQ(control.percentLabel().get_Caption(), u"100  % Completed");
}

TEST_P(LoadingOnEitherDatabase, TotalRecordIsExactBeforeTheFirstRowIsCopied) {
  fillMany();
  Long totalAtFirstRow = -1;
  Long rowsAtFirstRow = -1;
  events.then = [&](const std::string& name) {
    // Latches on the first EnterCell of the load. By then the header row and the first record's
    // row exist, hence 2 rows, and the total has been taken from the last record's position, 2499
    // + 1.
    if (name != "EnterCell" || totalAtFirstRow >= 0 || !control.loadingRecords()) return;
    totalAtFirstRow = control.get_TotalRecord();
    rowsAtFirstRow = control.get_Rows();
  };
  // Sorting by length first puts k2 before k10, so record i holds k followed by i, which the cell
  // checks below rely on.
  control.Show_Record(u"SELECT v FROM n ORDER BY length(v), v");
  EXPECT_EQ(totalAtFirstRow, kManyRecords);
  EXPECT_EQ(rowsAtFirstRow, 2);
  ASSERT_EQ(control.get_Rows(), kManyRecords + 1);
  EXPECT_EQ(control.get_TextMatrix(2001, 1), u"k2001");
  EXPECT_EQ(control.get_TextMatrix(kManyRecords, 0), u" 2500");
  EXPECT_EQ(control.get_TextMatrix(kManyRecords, 1), u"k2500");
}

TEST_P(LoadingOnEitherDatabase, AnEmptyResultLeavesEverythingAsItWas) {
  control.Show_Record(u"SELECT name, age FROM people");
  // Neither 31 nor NULL passes age > 99, so the recordset opens at its end and the load returns
  // before the header is prepared.
  control.Show_Record(u"SELECT name FROM people WHERE age > 99");
  EXPECT_EQ(control.get_Rows(), 3);
  EXPECT_EQ(control.get_Cols(), 3);
  EXPECT_EQ(control.get_TotalRecord(), 2);
  EXPECT_EQ(control.loadingRecords(), False);
}

TEST_P(LoadingOnEitherDatabase, ARefusedQueryRaisesTheDatabasesMessageAndKeepsTheGrid) {
  control.Show_Record(u"SELECT name FROM people ORDER BY name");
  // The database refuses each of these as the recordset is opened, before the grid is cleared, so
  // Bob from the first load is still in row 2.
  for (const char16_t* sql : {u"SELECT * FROM missing", u"SELEKT 1", u"DELETE FROM people"}) {
    SCOPED_TRACE(toUtf8(sql));
    Error e = testing::errorRaisedBy([&] { control.Show_Record(sql); });
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
    if (String(sql) == u"SELECT * FROM missing") {
      EXPECT_EQ(e.description(), GetParam() == Backend::Postgres ? "relation \"missing\" does not exist"
                                                                 : "no such table: missing");
    }
    EXPECT_EQ(control.loadingRecords(), False);
    EXPECT_EQ(control.get_TextMatrix(2, 1), u"Bob");
  }
  // Both people are still there, so the DELETE was refused without being carried out.
  EXPECT_EQ(db->OpenRecordset(u"SELECT count(*) FROM people")->get_Fields()(0).text(), u"2");
}

TEST_P(LoadingOnEitherDatabase, BinaryDataStopsTheLoadWithTypeMismatchAfterTheRowsBefore) {
  db->Execute(either(u"CREATE TABLE files (name TEXT, data BLOB)", u"CREATE TABLE files (name TEXT, data BYTEA)"));
  db->Execute(either(u"INSERT INTO files VALUES ('a', NULL), ('b', x'00ff10'), ('c', NULL)",
                     u"INSERT INTO files VALUES ('a', NULL), ('b', '\\x00ff10'), ('c', NULL)"));
  // Sorted by name, record b fails: its row is added and its name written, then reading data
  // raises. The total, 3, was taken before the copying began, and the row of c is never added.
  Error e = testing::errorRaisedBy([&] { control.Show_Record(u"SELECT name, data FROM files ORDER BY name"); });
  EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
  EXPECT_EQ(e.description(), "Type mismatch: field 'data' holds binary data");
  EXPECT_EQ(control.loadingRecords(), False);
  EXPECT_EQ(control.get_TotalRecord(), 3);
  EXPECT_EQ(control.get_Rows(), 3) << "the header, the first record and the second begun";
  EXPECT_EQ(control.get_TextMatrix(2, 1), u"b");
}

INSTANTIATE_TEST_SUITE_P(, LoadingOnEitherDatabase, ::testing::ValuesIn(testing::kBackends), testing::backendName);

class LoadingFromAServer : public testing::TesselFixture {};

// The server ends the session while the records are copied: the load ends as
// on any failure, the rows copied so far kept.
TEST_F(LoadingFromAServer, ALostConnectionEndsTheLoadKeepingTheRowsCopied) {
  KORVEL_SKIP_WITHOUT(Backend::Postgres);
  // Enough records that some are still on the server when it goes, however far it has sent ahead.
  constexpr int kRecords = 10000;
  testing::TestDatabase test(Backend::Postgres);
  test.database->Execute(u"CREATE TABLE n AS SELECT 'k' || i AS v FROM generate_series(1, 10000) AS i");
  // The process id must belong to the session that will do the load, so it is read through the
  // same database object.
  String session = test.database->OpenRecordset(u"SELECT pg_backend_pid()")->get_Fields()(0).text();
  control.put_DataName(test.database);
  events.then = [&](const std::string& name) {
    // Fires while record 10 is being written. The second argument lets the call wait up to 10000
    // milliseconds for the session to end, so the load resumes once the session is gone or the
    // wait is over.
    if (name == "EnterCell" && control.currentRecord() == 10 && grid().get_Col() == 1)
      test.open()->Execute(u"SELECT pg_terminate_backend(" + session + u", 10000)");
  };
  Error e = testing::errorRaisedBy([&] { control.Show_Record(u"SELECT v FROM n ORDER BY length(v), v"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description().rfind("lost the connection to the PostgreSQL server: ", 0), 0u) << e.description();
  EXPECT_EQ(control.loadingRecords(), False);
  EXPECT_EQ(control.get_TotalRecord(), kRecords);
  Long copied = control.get_Rows() - 1;  // those the server had sent before it went
  EXPECT_GE(copied, 10);
  EXPECT_LT(copied, kRecords);
  // The load stops on moving to a record that never came, so the last row added is complete. The
  // sort makes its text k followed by its row number.
  EXPECT_EQ(control.get_TextMatrix(copied, 1), u"k" + integerText(copied));
}

}  // namespace
}  // namespace korvel

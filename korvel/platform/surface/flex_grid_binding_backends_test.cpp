// The grid's data binding on either database: the same cells from the same
// rows, and a failure ends the load the same way.
#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/surface/flex_grid.h"
#include "testing/database_backends.h"
#include "testing/expect_error.h"
#include "testing/flex_grid_checks.h"

namespace korvel {
namespace {

using testing::Backend;

// The SQL below spells this number out as 4500, both in the fixture's test and in the lost
// connection test, so they must change together.
constexpr int kManyRecords = 4500;

// Each test runs once for each backend, on its own three-record table and a 7 by 9 grid. Members
// are destroyed in reverse order, so the grid, which may still hold a recordset, goes before the
// database reference and the test database.
class BindingOnEitherDatabase : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // The check comes before the database is made, which is why test is an optional: a skipped
    // backend leaves it empty.
    KORVEL_SKIP_WITHOUT(GetParam());
    test.emplace(GetParam());
    db = test->database;
    // Both databases accept these column types, so one statement serves for both.
    db->Execute(u"CREATE TABLE t (id INTEGER, name TEXT, amount DOUBLE PRECISION, note TEXT)");
    db->Execute(u"INSERT INTO t VALUES (1, 'Ann', 2.5, NULL), (2, 'B\u00f6rje', -1, 'tab\there'), (3, 'C', 0, '')");
  }
  const char16_t* either(const char16_t* sqlite, const char16_t* postgres) const {
    return GetParam() == Backend::Postgres ? postgres : sqlite;
  }
  std::vector<String> row(Long r) {
    std::vector<String> out;
    for (Long c = 0; c < grid.get_Cols(); ++c) out.push_back(grid.get_TextMatrix(r, c));
    return out;
  }

  std::optional<testing::TestDatabase> test;
  DatabaseRef db;
  testing::GridOnHost g{7, 9};
  FlexGrid& grid = g.grid;
};

TEST_P(BindingOnEitherDatabase, LoadsFieldNamesAndRecordsBesideTheFixedColumns) {
  // The ORDER BY matters: without it neither database promises the order that the row checks rely
  // on.
  grid.putref_DataSource(db->OpenRecordset(u"SELECT id, name, amount, note FROM t ORDER BY id"));
  EXPECT_EQ(grid.get_Rows(), 4);
  EXPECT_EQ(row(0), (std::vector<String>{u"", u"id", u"name", u"amount", u"note"}));
  EXPECT_EQ(row(1), (std::vector<String>{u"", u"1", u"Ann", u"2.5", u""}));
  EXPECT_EQ(row(2), (std::vector<String>{u"", u"2", u"B\u00f6rje", u"-1", u"tab\there"}));
  // An empty string and the NULL in record 1 both show as an empty cell.
  EXPECT_EQ(row(3), (std::vector<String>{u"", u"3", u"C", u"0", u""}));
}

TEST_P(BindingOnEitherDatabase, LoadsEveryRecordOfALargeResult) {
  db->Execute(u"CREATE TABLE many (i INTEGER)");
  db->Execute(either(u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 4500) "
                     u"INSERT INTO many SELECT i FROM s",
                     u"INSERT INTO many SELECT generate_series(1, 4500)"));
  grid.putref_DataSource(db->OpenRecordset(u"SELECT i FROM many ORDER BY i"));
  ASSERT_EQ(grid.get_Rows(), kManyRecords + 1);
  // The header takes row 0, so the record holding r sits in row r. A record dropped or repeated on
  // the way would shift the rows after it.
  for (Long r : {1, 2000, 2001, 4000, 4001, kManyRecords}) EXPECT_EQ(grid.get_TextMatrix(r, 1), integerText(r));
}

TEST_P(BindingOnEitherDatabase, BinaryDataStopsTheLoadAndKeepsTheRecordsBefore) {
  db->Execute(either(u"CREATE TABLE f (name TEXT, data BLOB)", u"CREATE TABLE f (name TEXT, data BYTEA)"));
  db->Execute(either(u"INSERT INTO f VALUES ('a', NULL), ('b', NULL), ('c', X'00FF')",
                     u"INSERT INTO f VALUES ('a', NULL), ('b', NULL), ('c', '\\x00ff')"));
  // Record 'c' fails at its second field, after its name was read. A record is appended only once
  // all its fields are read, so three rows remain: the header, 'a' and 'b'.
  Error e = testing::errorRaisedBy([&] { grid.putref_DataSource(db->OpenRecordset(u"SELECT * FROM f ORDER BY name")); });
  EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
  EXPECT_EQ(e.description(), "Type mismatch: field 'data' holds binary data");
  EXPECT_EQ(grid.get_Rows(), 3);
  EXPECT_EQ(grid.get_TextMatrix(2, 1), u"b");
  EXPECT_EQ(grid.get_DataSource(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, BindingOnEitherDatabase, ::testing::ValuesIn(testing::kBackends), testing::backendName);

// The server ends the session after sending the first rows: the grid shows
// those and is left unbound, as after any failing record.
TEST(BindingFromAServer, ALostConnectionKeepsTheRecordsSentBeforeIt) {
  KORVEL_SKIP_WITHOUT(Backend::Postgres);
  testing::TestDatabase test(Backend::Postgres);
  test.database->Execute(u"CREATE TABLE many AS SELECT generate_series(1, 4500) AS i");
  // The process id has to be asked for on the connection that will serve the records, since that
  // is the session to end.
  String session = test.database->OpenRecordset(u"SELECT pg_backend_pid()")->get_Fields()(0).text();
  RecordsetRef records = test.database->OpenRecordset(u"SELECT i FROM many ORDER BY i");
  // The session is ended after the query is opened and before the grid reads it. The second
  // argument makes the server wait up to 10000 milliseconds for the session to be gone.
  test.open()->Execute(u"SELECT pg_terminate_backend(" + session + u", 10000)");
  testing::GridOnHost g{2, 2};
  Error e = testing::errorRaisedBy([&] { g.grid.putref_DataSource(records); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  // Finding the prefix at position 0 makes this a starts-with test; the rest of the message is
  // left open.
  EXPECT_EQ(e.description().rfind("lost the connection to the PostgreSQL server: ", 0), 0u) << e.description();
  // How many records arrive is not fixed, so only the bounds are checked, and that the last row
  // holds its own number, as it does when no record before it is missing.
  Long copied = g.grid.get_Rows() - 1;
  EXPECT_GT(copied, 0);
  EXPECT_LT(copied, kManyRecords);
  EXPECT_EQ(g.grid.get_TextMatrix(copied, 1), integerText(copied));
  EXPECT_EQ(g.grid.get_DataSource(), nullptr);
}

}  // namespace
}  // namespace korvel

// The grid in virtual mode on either database: a table far larger than the
// window shows every record where a copy would, read-only, sorted by the
// database, and a failed block read keeps what the grid held.
#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/record_window.h"
#include "testing/database_backends.h"
#include "testing/expect_error.h"
#include "testing/flex_grid_checks.h"

namespace korvel {
namespace {

using testing::Backend;

constexpr Long kRecords = 300000;  // many times the window's rows
static_assert(kRecords > 20 * RecordWindow::BlockRecords * Long(RecordWindow::MaxBlocks));

class VirtualRowsOnEitherDatabase : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    KORVEL_SKIP_WITHOUT(GetParam());
    test.emplace(GetParam());
    db = test->database;
    db->Execute(u"CREATE TABLE t (id INTEGER, name TEXT)");
    db->Execute(either(u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 300000) "
                       u"INSERT INTO t SELECT i, 'name ' || (i * 7919 % 1000) FROM s",
                       u"INSERT INTO t SELECT i, 'name ' || (i::bigint * 7919 % 1000) FROM generate_series(1, 300000) i"));
  }
  const char16_t* either(const char16_t* sqlite, const char16_t* postgres) const {
    return GetParam() == Backend::Postgres ? postgres : sqlite;
  }
  void bind(StringView sql) { grid.putref_RecordBlocks(db->OpenRecordBlocks(sql), true); }

  std::optional<testing::TestDatabase> test;
  DatabaseRef db;
  testing::GridOnHost g{3, 3};
  FlexGrid& grid = g.grid;
};

TEST_P(VirtualRowsOnEitherDatabase, ShowsEveryRecordWithNamesAndNumbers) {
  bind(u"SELECT id, name FROM t ORDER BY id");
  ASSERT_TRUE(grid.isVirtual());
  EXPECT_EQ(grid.get_Rows(), kRecords + 1);
  EXPECT_EQ(grid.get_Cols(), 3);
  EXPECT_EQ(grid.get_TextMatrix(0, 1), u"id");
  EXPECT_EQ(grid.get_TextMatrix(0, 2), u"name");
  // Far apart, back again, and past the blocks the window holds.
  for (Long r : {kRecords, Long(1), Long(150000), Long(257), Long(256), kRecords - 1, Long(1)}) {
    EXPECT_EQ(grid.get_TextMatrix(r, 0), u" " + integerText(r));
    EXPECT_EQ(grid.get_TextMatrix(r, 1), integerText(r));
    EXPECT_EQ(grid.get_TextMatrix(r, 2), u"name " + integerText(LongLong(r) * 7919 % 1000));
  }
  // The scroll range spans every record; a row far down lies where its height puts it.
  grid.put_TopRow(kRecords);
  EXPECT_EQ(grid.get_TopRow(), kRecords);
  grid.put_Row(kRecords - 2);
  grid.put_Col(1);
  grid.put_RowSel(kRecords);
  grid.put_ColSel(2);
  EXPECT_EQ(grid.get_Clip(), integerText(kRecords - 2) + u"\tname " + integerText(LongLong(kRecords - 2) * 7919 % 1000) +
                                 u"\r" + integerText(kRecords - 1) + u"\tname " +
                                 integerText(LongLong(kRecords - 1) * 7919 % 1000) + u"\r" + integerText(kRecords) +
                                 u"\tname " + integerText(LongLong(kRecords) * 7919 % 1000));
}

TEST_P(VirtualRowsOnEitherDatabase, LinesAndFormatsWorkAsOnACopy) {
  bind(u"SELECT id, name FROM t ORDER BY id");
  grid.put_TopRow(1);
  grid.put_RowHeight(2, 0);  // hidden
  grid.put_RowHeight(4, 600);
  EXPECT_EQ(grid.get_RowHeight(2), 0);
  EXPECT_EQ(grid.get_RowHeight(5), FlexGrid::DefaultRowHeight);
  auto bounds = grid.cellBounds(5, 1);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->top, 4 * FlexGrid::DefaultRowHeight + 600 - FlexGrid::DefaultRowHeight);
  grid.put_TopRow(200000);
  bounds = grid.cellBounds(200001, 1);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->top, 2 * FlexGrid::DefaultRowHeight);
  grid.put_Row(200001);
  grid.put_Col(1);
  grid.put_CellBackColor(0x00FF00);
  EXPECT_EQ(grid.cellBackColor(200001, 1), 0x00FF00u);
  EXPECT_EQ(grid.cellBackColor(200002, 1), grid.get_BackColor());
}

TEST_P(VirtualRowsOnEitherDatabase, RefusesWritesAndKeepsTheRecords) {
  bind(u"SELECT id, name FROM t ORDER BY id");
  EXPECT_KORVEL_ERROR(grid.put_TextMatrix(5, 1, u"x"), ErrorNumber::InvalidCall);
  EXPECT_KORVEL_ERROR(grid.put_Rows(10), ErrorNumber::InvalidCall);
  EXPECT_KORVEL_ERROR(grid.put_Cols(10), ErrorNumber::InvalidCall);
  EXPECT_KORVEL_ERROR(grid.Clear(), ErrorNumber::InvalidCall);
  EXPECT_KORVEL_ERROR(grid.RemoveItem(5), ErrorNumber::InvalidCall);
  grid.put_Row(5);
  grid.put_Col(1);
  EXPECT_KORVEL_ERROR(grid.put_Clip(u"x"), ErrorNumber::InvalidCall);
  EXPECT_EQ(grid.get_TextMatrix(5, 1), u"5");
  // The header is the grid's own.
  grid.put_TextMatrix(0, 0, u"No.");
  EXPECT_EQ(grid.get_TextMatrix(0, 0), u"No.");
  // A copy bound afterwards ends the virtual mode.
  grid.putref_DataSource(db->OpenRecordset(u"SELECT id FROM t WHERE id < 3 ORDER BY id"));
  EXPECT_FALSE(grid.isVirtual());
  EXPECT_EQ(grid.get_Rows(), 3);
}

// The database's order is the grid's own for what SQL can say exactly.
TEST_P(VirtualRowsOnEitherDatabase, SortsOnTheDatabaseAsTheGridWould) {
  db->Execute(u"CREATE TABLE mixed (v TEXT)");
  db->Execute(u"INSERT INTO mixed VALUES ('beta'), ('Alpha'), ('alpha2'), ('Gamma'), ('delta'), ('Beta3'), ('c')");
  FlexGrid& copy = g.grid;
  testing::GridOnHost other{3, 3};
  FlexGrid& virtualGrid = other.grid;
  for (Long setting : {SortSetting::GenericAscending, SortSetting::GenericDescending,
                       SortSetting::StringNoCaseAscending, SortSetting::StringNoCaseDescending,
                       SortSetting::StringAscending, SortSetting::StringDescending}) {
    copy.putref_DataSource(db->OpenRecordset(u"SELECT v FROM mixed"));
    virtualGrid.putref_RecordBlocks(db->OpenRecordBlocks(u"SELECT v FROM mixed"));
    for (FlexGrid* grid : {&copy, &virtualGrid}) {
      grid->put_Row(1);
      grid->put_Col(1);
      grid->put_Sort(setting);
    }
    for (Long r = 1; r < copy.get_Rows(); ++r)
      EXPECT_EQ(virtualGrid.get_TextMatrix(r, 1), copy.get_TextMatrix(r, 1)) << "setting " << setting << " row " << r;
  }
  EXPECT_KORVEL_ERROR(virtualGrid.put_Sort(SortSetting::NumericAscending), ErrorNumber::InvalidCall);
  virtualGrid.put_Col(0);
  EXPECT_KORVEL_ERROR(virtualGrid.put_Sort(SortSetting::GenericAscending), ErrorNumber::InvalidCall);
}

// A field's name goes into the ORDER BY quoted, whatever it holds.
TEST_P(VirtualRowsOnEitherDatabase, SortsByAFieldWhoseNameHoldsQuotes) {
  db->Execute(u"CREATE TABLE odd (\"a \"\"b\"\"; c\" TEXT)");
  db->Execute(u"INSERT INTO odd VALUES ('b'), ('C'), ('a')");
  bind(u"SELECT * FROM odd;");
  EXPECT_EQ(grid.get_TextMatrix(0, 1), u"a \"b\"; c");
  grid.put_Row(1);
  grid.put_Col(1);
  grid.put_Sort(SortSetting::StringNoCaseDescending);
  EXPECT_EQ(grid.get_TextMatrix(1, 1), u"C");
  EXPECT_EQ(grid.get_TextMatrix(2, 1), u"b");
  EXPECT_EQ(grid.get_TextMatrix(3, 1), u"a");
}

TEST_P(VirtualRowsOnEitherDatabase, SortsAMillionFoldTableOnTheDatabase) {
  bind(u"SELECT id, name FROM t");
  grid.put_Row(1);
  grid.put_Col(1);
  grid.put_Sort(SortSetting::GenericDescending);
  EXPECT_EQ(grid.get_TextMatrix(1, 1), integerText(kRecords));
  EXPECT_EQ(grid.get_TextMatrix(kRecords, 1), u"1");
  EXPECT_EQ(grid.get_TextMatrix(1, 0), u" 1");
}

// A sort orders the records the grid was shown, as a copy's sort does: it does
// not count them again, which would sort them all twice over. A record
// added since shows once the query is shown anew.
TEST_P(VirtualRowsOnEitherDatabase, ASortKeepsTheCountItWasShownWith) {
  bind(u"SELECT id, name FROM t");
  db->Execute(u"INSERT INTO t VALUES (0, 'added')");
  grid.put_Row(1);
  grid.put_Col(1);
  grid.put_Sort(SortSetting::GenericAscending);
  EXPECT_EQ(grid.get_Rows(), kRecords + 1);
  EXPECT_EQ(grid.get_TextMatrix(1, 1), u"0");
  EXPECT_EQ(grid.get_TextMatrix(kRecords, 1), integerText(kRecords - 1));
  bind(u"SELECT id, name FROM t");
  EXPECT_EQ(grid.get_Rows(), kRecords + 2);
}

// A join's two ids are two columns of one name: a sort orders by the column
// asked for, whatever the names (one even a name the sort uses itself).
TEST_P(VirtualRowsOnEitherDatabase, SortsByTheColumnAskedForWhenTwoShareAName) {
  bind(u"WITH k AS (SELECT id FROM t) SELECT id, 300001 - id AS id, id AS korvel_1 FROM k");
  grid.put_Row(1);
  for (Long col : {2, 1, 3}) {
    grid.put_Col(col);
    grid.put_Sort(SortSetting::GenericAscending);
    EXPECT_EQ(grid.get_TextMatrix(1, col), u"1") << col;
    EXPECT_EQ(grid.get_TextMatrix(1, 1), col == 2 ? integerText(kRecords) : u"1") << col;
  }
  EXPECT_EQ(grid.get_TextMatrix(0, 2), u"id");
  EXPECT_EQ(grid.get_RecordBlocks()->get_Fields()(2).get_Name(), u"korvel_1");
}

INSTANTIATE_TEST_SUITE_P(Backends, VirtualRowsOnEitherDatabase, ::testing::ValuesIn(testing::kBackends),
                         testing::backendName);

// A block that fails to read raises 3001 from the call that read it; the
// blocks held stay, and the next read tries again.
TEST(VirtualRowsOnSqlite, AFailedBlockKeepsTheRowsAndTriesAgain) {
  testing::TestDatabase test(Backend::Sqlite);
  test.database->Execute(u"CREATE TABLE t (i INTEGER)");
  test.database->Execute(
      u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 5000) INSERT INTO t SELECT i FROM s");
  testing::GridOnHost g{3, 3};
  // Past record 4000 every value overflows when it is computed.
  g.grid.putref_RecordBlocks(test.database->OpenRecordBlocks(
      u"SELECT CASE WHEN i > 4000 THEN abs(-9223372036854775807 - 1) ELSE i END AS v FROM t"));
  EXPECT_EQ(g.grid.get_Rows(), 5001);
  EXPECT_EQ(g.grid.get_TextMatrix(10, 1), u"10");
  Error failure = testing::errorRaisedBy([&] { (void)g.grid.get_TextMatrix(4500, 1); });
  EXPECT_EQ(failure.number(), ErrorNumber::DatabaseError);
  EXPECT_NE(failure.description().find("Reading records"), std::string::npos) << failure.description();
  EXPECT_EQ(g.grid.get_TextMatrix(10, 1), u"10");
  EXPECT_KORVEL_ERROR((void)g.grid.get_TextMatrix(4500, 1), ErrorNumber::DatabaseError);
  EXPECT_EQ(g.grid.get_TextMatrix(3000, 1), u"3000");
}

// PRAGMA and EXPLAIN cannot stand in a subquery: they are read by stepping
// through them, across blocks and back, and a sort, which SQL cannot put
// around them, is refused.
TEST(VirtualRowsOnSqlite, AStatementSqliteTakesOnlyOnItsOwnIsSteppedThrough) {
  testing::TestDatabase test(Backend::Sqlite);
  String columns;
  for (int i = 0; i < 700; ++i) columns += (i ? u", c" : u"c") + integerText(i);
  test.database->Execute(u"CREATE TABLE wide (" + columns + u")");
  testing::GridOnHost g{2, 2};
  g.grid.putref_RecordBlocks(test.database->OpenRecordBlocks(u"PRAGMA table_info(wide);"));
  EXPECT_EQ(g.grid.get_Rows(), 701);
  EXPECT_EQ(g.grid.get_TextMatrix(0, 2), u"name");
  for (Long r : {700, 1, 300, 257, 256, 699})
    EXPECT_EQ(g.grid.get_TextMatrix(r, 2), u"c" + integerText(r - 1)) << r;
  g.grid.put_Row(1);
  g.grid.put_Col(2);
  EXPECT_KORVEL_ERROR(g.grid.put_Sort(SortSetting::StringAscending), ErrorNumber::InvalidCall);
  EXPECT_EQ(g.grid.get_TextMatrix(5, 2), u"c4");

  g.grid.putref_RecordBlocks(test.database->OpenRecordBlocks(u"EXPLAIN QUERY PLAN SELECT c1 FROM wide"));
  EXPECT_EQ(g.grid.get_Rows(), 2);
  EXPECT_EQ(g.grid.get_TextMatrix(1, 4), u"SCAN wide");
}

// The server ends the session while the grid shows its records: a block not
// held raises 3001 naming the records and the lost connection; those held stay.
TEST(VirtualRowsFromAServer, ALostConnectionKeepsTheRowsHeld) {
  KORVEL_SKIP_WITHOUT(Backend::Postgres);
  testing::TestDatabase test(Backend::Postgres);
  test.database->Execute(u"CREATE TABLE many AS SELECT generate_series(1, 20000) AS i");
  String session = test.database->OpenRecordset(u"SELECT pg_backend_pid()")->get_Fields()(0).text();
  testing::GridOnHost g{2, 2};
  g.grid.putref_RecordBlocks(test.database->OpenRecordBlocks(u"SELECT i FROM many ORDER BY i"));
  EXPECT_EQ(g.grid.get_TextMatrix(1, 1), u"1");
  test.open()->Execute(u"SELECT pg_terminate_backend(" + session + u", 10000)");
  Error e = testing::errorRaisedBy([&] { (void)g.grid.get_TextMatrix(15000, 1); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_NE(e.description().find("Reading records"), std::string::npos) << e.description();
  EXPECT_NE(e.description().find("lost the connection to the PostgreSQL server"), std::string::npos) << e.description();
  EXPECT_EQ(g.grid.get_TextMatrix(1, 1), u"1");
  EXPECT_EQ(g.grid.get_Rows(), 20001);
  EXPECT_KORVEL_ERROR((void)g.grid.get_TextMatrix(15000, 1), ErrorNumber::DatabaseError);
}

}  // namespace
}  // namespace korvel

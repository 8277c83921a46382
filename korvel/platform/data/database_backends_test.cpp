// What the record grid and the binding rely on of a database, the same on
// SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <functional>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "testing/database_backends.h"
#include "testing/expect_error.h"

namespace korvel {
namespace {

using testing::Backend;

// More records than the server sends in one batch, so moves cross batches.
constexpr int kManyRecords = 4500;

// Gives each test a database of its own holding the numbers 1 to 5 and their words. Tests may
// change these rows freely, because gtest builds a new fixture object for every test and SetUp
// fills the table again.
class DatabaseBackends : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    KORVEL_SKIP_WITHOUT(GetParam());
    test.emplace(GetParam());
    db = test->database;
    db->Execute(u"CREATE TABLE numbers (n INTEGER, word TEXT)");
    db->Execute(u"INSERT INTO numbers VALUES (1, 'one'), (2, 'two'), (3, 'three'), (4, 'four'), (5, 'five')");
  }
  bool onPostgres() const { return GetParam() == Backend::Postgres; }
  // The text on this backend: the first on SQLite, the second on PostgreSQL.
  const char16_t* either(const char16_t* sqlite, const char16_t* postgres) const {
    // May hand back a null pointer where a case table has no expression for the backend, so
    // callers with such tables check before use.
    return onPostgres() ? postgres : sqlite;
  }
  void fillMany() {
    db->Execute(u"CREATE TABLE many (i INTEGER)");
    // The 4500 is written out in both statements and must equal kManyRecords, which the tests
    // compare against. The rows go in as 1 to 4500, so a record's value is its 0-based position
    // plus one when ordered by i.
    db->Execute(either(u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 4500) "
                       u"INSERT INTO many SELECT i FROM s",
                       u"INSERT INTO many SELECT generate_series(1, 4500)"));
  }

  // Reads from the current record, without going back to the first, and leaves the recordset at
  // EOF; callers that want all the records move first beforehand.
  static std::vector<String> firstFieldTexts(Recordset& records) {
    std::vector<String> texts;
    for (; !records.get_EOF(); records.MoveNext()) texts.push_back(records.get_Fields()(0).text());
    return texts;
  }

  // Optional so that it is made in SetUp, after the check that the backend is there. It is
  // declared before db, so db lets go of its reference first when the fixture is destroyed.
  std::optional<testing::TestDatabase> test;
  DatabaseRef db;
};

// Each value as a cell shows it; an expression left out has no form on that backend.
TEST_P(DatabaseBackends, ValuesBecomeTheSameCellTexts) {
  // The casts pick the server type under test. A real 0.1 must not show its widened form
  // 0.100000001490116, 100000 * 1.1 must show 110000 and not its stray last bits, and a numeric
  // keeps its digits as written, 12.50, where a double would drop the zero.
  struct Case {
    const char16_t* sqlite;
    const char16_t* postgres;
    String text;
  } cases[] = {
      {u"42", u"42", u"42"},
      {u"-7", u"-7::smallint", u"-7"},
      {u"9223372036854775807", u"9223372036854775807", u"9223372036854775807"},
      {u"-9223372036854775808", u"(-9223372036854775807 - 1)", u"-9223372036854775808"},
      {u"0.1", u"0.1::float8", u"0.1"},
      {u"0.1", u"0.1::real", u"0.1"},
      {u"2890.99", u"2890.99::real", u"2890.99"},
      {u"3.0", u"3::float8", u"3"},
      {u"1e300", u"1e300::float8", u"1E+300"},
      {u"-0.0", u"'-0'::float8", u"0"},
      {u"1.0/3", u"1::float8 / 3", u"0.333333333333333"},
      {u"1.0/7", u"1::float8 / 7", u"0.142857142857143"},
      {u"100000.0", u"100000::float8", u"100000"},
      {u"0.0001", u"0.0001::float8", u"0.0001"},
      {u"0.00001", u"0.00001::float8", u"1E-05"},
      {u"1e16", u"1e16::float8", u"1E+16"},
      {u"100000 * 1.1", u"100000 * 1.1::float8", u"110000"},
      {u"123456789.125 * 1.1", u"123456789.125 * 1.1::float8", u"135802468.0375"},
      {u"9e999", u"'Infinity'::float8", u"Infinity"},
      {nullptr, u"'NaN'::float8", u"NaN"},
      {u"'12.50'", u"12.50::numeric", u"12.50"},
      {nullptr, u"1::numeric / 3", u"0.33333333333333333333"},
      {nullptr, u"true", u"True"},
      {nullptr, u"false", u"False"},
      {u"'2019-03-14'", u"DATE '2019-03-14'", u"2019-03-14"},
      {u"'2019-03-14 10:20:30.5'", u"TIMESTAMP '2019-03-14 10:20:30.5'", u"2019-03-14 10:20:30.5"},
      {u"'10:20:30'", u"TIME '10:20:30'", u"10:20:30"},
      {u"NULL", u"NULL", u""},
      {u"''", u"''", u""},
      {u"'Zoë Ångström'", u"'Zoë Ångström'", u"Zoë Ångström"},
      {u"'a😀b'", u"'a😀b'", u"a😀b"},
      {u"'  padded  '", u"'  padded  '::varchar", u"  padded  "},
  };
  for (const Case& c : cases) {
    const char16_t* expression = either(c.sqlite, c.postgres);
    if (!expression) continue;
    SCOPED_TRACE(toUtf8(expression));
    auto records = db->OpenRecordset(String(u"SELECT ") + expression);
    EXPECT_EQ(records->get_Fields()(0).text(), c.text);
  }
}

TEST_P(DatabaseBackends, ValuesAsVariantsKeepNull) {
  auto records = db->OpenRecordset(
      either(u"SELECT 12, 0.5, 'Zoë', NULL, X'00FF'", u"SELECT 12, 0.5::float8, 'Zoë', NULL, '\\x00ff'::bytea"));
  Fields& fields = records->get_Fields();
  // The server types a bare 12 as a 32-bit integer, yet the value must still arrive as LongLong.
  // The 0.5 is cast because a bare 0.5 is numeric there, not a double.
  EXPECT_EQ(fields(0).get_Value(), Variant(LongLong(12)));
  EXPECT_EQ(fields(1).get_Value(), Variant(0.5));
  EXPECT_EQ(fields(2).get_Value(), Variant(u"Zoë"));
  EXPECT_TRUE(fields(3).get_Value().isNull());
  // The leading zero byte would cut the value to nothing if it were read as a C string, so this
  // also checks that the length is carried along.
  EXPECT_EQ(fields(4).get_Value(), Variant(Bytes{0x00, 0xFF}));
}

TEST_P(DatabaseBackends, BinaryDataHasNoCellText) {
  auto records = db->OpenRecordset(either(u"SELECT X'0102' AS picture", u"SELECT '\\x0102'::bytea AS picture"));
  Error e = testing::errorRaisedBy([&] { records->get_Fields()(0).text(); });
  EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
  EXPECT_EQ(e.description(), "Type mismatch: field 'picture' holds binary data");
  String buffer;
  // readText can be overridden apart from text(), so its refusal is checked on its own.
  EXPECT_EQ(testing::errorRaisedBy([&] { records->get_Fields()(0).readText(buffer); }).number(),
            ErrorNumber::TypeMismatch);
}

TEST_P(DatabaseBackends, FieldsHaveTheResultColumnsNames) {
  // The quotes keep the capital and the umlaut of the alias; PostgreSQL folds unquoted names to
  // lower case, which is why the other two are written in lower case.
  auto records = db->OpenRecordset(u"SELECT n, word AS \"Wört\", n * 2 AS twice FROM numbers");
  Fields& fields = records->get_Fields();
  ASSERT_EQ(fields.get_Count(), 3);
  EXPECT_EQ(fields(0).get_Name(), u"n");
  EXPECT_EQ(fields(1).get_Name(), u"Wört");
  EXPECT_EQ(fields(2).get_Name(), u"twice");
  // With three fields the valid indexes are 0 to 2, so 3 and -1 are the nearest values outside on
  // either side.
  EXPECT_EQ(testing::errorRaisedBy([&] { fields(3); }).number(), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(testing::errorRaisedBy([&] { fields(-1); }).number(), ErrorNumber::SubscriptOutOfRange);
}

TEST_P(DatabaseBackends, RefusedSqlCarriesTheDatabasesOwnMessage) {
  // Descriptions are compared whole, so nothing may be added around the database's message. The
  // last case shows that text after the first statement is parsed too, not silently dropped.
  struct Case {
    const char16_t* sql;
    std::string sqlite, postgres;
  } cases[] = {
      {u"SELEC n FROM numbers", "near \"SELEC\": syntax error", "syntax error at or near \"SELEC\""},
      {u"SELECT * FROM nowhere", "no such table: nowhere", "relation \"nowhere\" does not exist"},
      {u"SELECT colour FROM numbers", "no such column: colour", "column \"colour\" does not exist"},
      {u"SELECT n FROM numbers; garbage", "near \"garbage\": syntax error", "syntax error at or near \"garbage\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.sql));
    Error e = testing::errorRaisedBy([&] { db->OpenRecordset(c.sql); });
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
    EXPECT_EQ(e.description(), onPostgres() ? c.postgres : c.sqlite);
  }
  // On PostgreSQL a failed statement left inside an open transaction would make this query fail as
  // well.
  EXPECT_EQ(db->OpenRecordset(u"SELECT count(*) FROM numbers")->get_Fields()(0).text(), u"5")
      << "the database works on after a refusal";
}

TEST_P(DatabaseBackends, OnlyOneStatementRuns) {
  Error e = testing::errorRaisedBy([&] { db->OpenRecordset(u"SELECT n FROM numbers; SELECT word FROM numbers"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  // A closing semicolon or a trailing comment does not count as a second statement.
  for (const char16_t* sql : {u"SELECT n FROM numbers ORDER BY n;", u"SELECT n FROM numbers ORDER BY n -- all"}) {
    SCOPED_TRACE(toUtf8(sql));
    EXPECT_EQ(db->OpenRecordset(sql)->get_Fields()(0).text(), u"1");
  }
}

TEST_P(DatabaseBackends, AStatementThatWritesIsRefusedBeforeItRuns) {
  for (const char16_t* sql : {u"INSERT INTO numbers VALUES (6, 'six') RETURNING n", u"DELETE FROM numbers", u""}) {
    SCOPED_TRACE(toUtf8(sql));
    EXPECT_EQ(testing::errorRaisedBy([&] { db->OpenRecordset(sql); }).number(), ErrorNumber::DatabaseError);
  }
  // Had the insert run, the count would be 6; had the delete run, 0.
  EXPECT_EQ(db->OpenRecordset(u"SELECT count(*) FROM numbers")->get_Fields()(0).text(), u"5");
}

TEST_P(DatabaseBackends, AnEmptyResultHasNoCurrentRecord) {
  auto records = db->OpenRecordset(u"SELECT n FROM numbers WHERE n > 99");
  EXPECT_TRUE(records->get_EOF());
  EXPECT_TRUE(records->get_BOF());
  EXPECT_EQ(records->get_AbsolutePosition(), -1);
  EXPECT_EQ(records->get_RecordCount(), 0);
  // The columns are known even without records; only reading a value needs a current record, as
  // the last step below shows.
  EXPECT_EQ(records->get_Fields().get_Count(), 1);
  for (auto step : std::vector<std::function<void()>>{[&] { records->MoveNext(); }, [&] { records->MoveLast(); },
                                                      [&] { records->MoveFirst(); },
                                                      [&] { records->get_Fields()(0).text(); }}) {
    Error e = testing::errorRaisedBy(step);
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_EQ(e.description(), "No current record.");
  }
}

TEST_P(DatabaseBackends, MovingThroughTheRecords) {
  auto records = db->OpenRecordset(u"SELECT n FROM numbers ORDER BY n");
  EXPECT_FALSE(records->get_EOF());
  EXPECT_FALSE(records->get_BOF());
  EXPECT_EQ(records->get_AbsolutePosition(), 0);
  // Counts the records visited, not those in the result: 1 on opening, 2 after one move, 5 once
  // MoveLast has passed them all. Going back to the first does not lower it.
  EXPECT_EQ(records->get_RecordCount(), 1);
  records->MoveNext();
  EXPECT_EQ(records->get_AbsolutePosition(), 1);
  EXPECT_EQ(records->get_RecordCount(), 2);

  records->MoveLast();
  EXPECT_EQ(records->get_AbsolutePosition(), 4);
  EXPECT_EQ(records->get_RecordCount(), 5);
  EXPECT_EQ(records->get_Fields()(0).text(), u"5");

  records->MoveFirst();
  EXPECT_EQ(records->get_AbsolutePosition(), 0);
  EXPECT_EQ(records->get_RecordCount(), 5);
  EXPECT_EQ(firstFieldTexts(*records), (std::vector<String>{u"1", u"2", u"3", u"4", u"5"}));
  EXPECT_EQ(records->get_AbsolutePosition(), -1);
  EXPECT_EQ(testing::errorRaisedBy([&] { records->MoveNext(); }).number(), ErrorNumber::NoCurrentRecord);
  EXPECT_EQ(testing::errorRaisedBy([&] { records->get_Fields()(0).get_Value(); }).number(), ErrorNumber::NoCurrentRecord);
}

// The loader's order: count by moving last, then copy from the first, over
// more records than one batch of the server's.
TEST_P(DatabaseBackends, CountingFirstThenCopyingEveryRecord) {
  fillMany();
  auto records = db->OpenRecordset(u"SELECT i FROM many ORDER BY i");
  records->MoveLast();
  EXPECT_EQ(records->get_AbsolutePosition() + 1, kManyRecords);
  records->MoveFirst();
  Long expected = 0;
  for (; !records->get_EOF(); records->MoveNext()) {
    ASSERT_EQ(records->get_AbsolutePosition(), expected);
    // The position is compared before the increment and the text after it: at position 0 the text
    // is 1, at position 4499 it is 4500.
    ASSERT_EQ(records->get_Fields()(0).text(), integerText(++expected));
  }
  EXPECT_EQ(expected, kManyRecords);
}

TEST_P(DatabaseBackends, TheLastRecordIsReadAfterMovingThere) {
  fillMany();
  // The starts are the first record, one a few moves in, and the last itself, where MoveLast has
  // nowhere left to go.
  for (int moved : {0, 3, kManyRecords - 1}) {
    SCOPED_TRACE(moved);
    auto records = db->OpenRecordset(u"SELECT i FROM many ORDER BY i");
    for (int i = 0; i < moved; ++i) records->MoveNext();
    records->MoveLast();
    EXPECT_EQ(records->get_Fields()(0).text(), integerText(kManyRecords));
    // Stepping off the last record sets EOF without raising, and MoveFirst must bring the
    // recordset back from there.
    records->MoveNext();
    EXPECT_TRUE(records->get_EOF());
    records->MoveFirst();
    EXPECT_EQ(records->get_Fields()(0).text(), u"1");
  }
}

// Two recordsets of one database read in turns, with statements run between
// their moves, each keep their own place.
TEST_P(DatabaseBackends, RecordsetsReadInTurnsKeepTheirOwnPlaces) {
  fillMany();
  auto up = db->OpenRecordset(u"SELECT i FROM many ORDER BY i");
  auto down = db->OpenRecordset(u"SELECT i FROM many ORDER BY i DESC");
  // Sends one recordset to its end and back, so the two have fetched different amounts before they
  // are read side by side.
  down->MoveLast();
  down->MoveFirst();
  for (Long i = 1; i <= kManyRecords; ++i) {
    ASSERT_EQ(up->get_Fields()(0).text(), integerText(i));
    ASSERT_EQ(down->get_Fields()(0).text(), integerText(kManyRecords + 1 - i));
    // Runs at i = 1000, 2000, 3000 and 4000, on a table neither recordset reads. The smallest n
    // therefore goes from 1 to 5, which the last check expects.
    if (i % 1000 == 0) db->Execute(u"UPDATE numbers SET n = n + 1");
    up->MoveNext();
    down->MoveNext();
  }
  EXPECT_TRUE(up->get_EOF());
  EXPECT_TRUE(down->get_EOF());
  EXPECT_EQ(db->OpenRecordset(u"SELECT min(n) FROM numbers")->get_Fields()(0).text(), u"5");
}

TEST_P(DatabaseBackends, ARecordsetOutlivesItsDatabaseObject) {
  auto records = db->OpenRecordset(u"SELECT word FROM numbers ORDER BY n");
  // Both shared pointers are dropped, the fixture's and the test database's, so the recordset has
  // to keep alive whatever it still needs to move and read.
  db.reset();
  test->database.reset();
  records->MoveNext();
  EXPECT_EQ(records->get_Fields()(0).text(), u"two");
  records->MoveLast();
  records->MoveFirst();
  EXPECT_EQ(firstFieldTexts(*records).size(), 5u);
}

TEST_P(DatabaseBackends, ExecuteRunsEveryStatementAndReportsTheDatabasesMessage) {
  // Unlike OpenRecordset, Execute takes several statements in one text; the query after it sees
  // the effect of both.
  db->Execute(u"INSERT INTO numbers VALUES (6, 'sechs'); UPDATE numbers SET word = 'Zoë' WHERE n = 1;");
  auto records = db->OpenRecordset(u"SELECT word FROM numbers WHERE n IN (1, 6) ORDER BY n");
  EXPECT_EQ(firstFieldTexts(*records), (std::vector<String>{u"Zoë", u"sechs"}));
  Error e = testing::errorRaisedBy([&] { db->Execute(u"CREATE TABLE numbers (x INTEGER)"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description(), onPostgres() ? "relation \"numbers\" already exists" : "table numbers already exists");
}

TEST_P(DatabaseBackends, OpenDatabaseOpensTheSameDatabaseByItsName) {
  // The row was written through the fixture's connection and is read through another, so Execute's
  // work must be visible outside its own. The database returned here is a temporary that is gone
  // before the field is read.
  auto records = OpenDatabase(fromPathBytes(test->name()))->OpenRecordset(u"SELECT word FROM numbers WHERE n = 3");
  EXPECT_EQ(records->get_Fields()(0).text(), u"three");
}

// Runs every test above once for each entry of kBackends, with backendName supplying the suffix;
// the empty first argument leaves the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(, DatabaseBackends, ::testing::ValuesIn(testing::kBackends), testing::backendName);

}  // namespace
}  // namespace korvel

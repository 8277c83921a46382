/*
 * Runs the SQLite database through its public interface against real files. For each test the
 * fixture creates test.db anew with five numbered words, so tests can rely on five records, n from
 * 1 to 5, and may change them. Expected failures go through raisedError and are compared by
 * number, often also by SQLite's exact wording, so a change in that wording shows up here. A
 * second, raw connection to the same file writes odd bytes or takes locks that the database under
 * test has to cope with.
 */
#include "korvel/platform/data/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

// The error a step raised; number 0 when it raised none.
Error raisedError(const std::function<void()>& step) {
  try {
    step();
  } catch (const Error& e) {
    return e;
  }
  // A step that unexpectedly succeeds thus fails the comparison with the expected number.
  // Exceptions of other types are not caught and fail the test themselves.
  return Error(0, "");
}

// A second connection to the same file, as another program would hold it.
class OtherConnection {
 public:
  // A raw connection starts without a busy timeout, so exec gives an error code at once when a
  // lock is in its way.
  explicit OtherConnection(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &handle_); }
  // Closing rolls back a transaction still open, so a test may leave one uncommitted.
  ~OtherConnection() { sqlite3_close(handle_); }
  int exec(const char* sql) { return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* handle_ = nullptr;
};

class SqliteDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database = OpenSqliteDatabase(path(), true);
    database->Execute(
        u"CREATE TABLE numbers (n INTEGER, word TEXT);"
        u"INSERT INTO numbers VALUES (1, 'one'), (2, 'two'), (3, 'three'), (4, 'four'), (5, 'five');");
  }

  String path() const { return fromUtf8((dir / "test.db").string()); }

  // Texts of the first field of every record, from the current one on.
  static std::vector<String> firstFieldTexts(Recordset& records) {
    std::vector<String> texts;
    // Leaves the recordset at its end, where its statement is reset; some tests call this only for
    // that effect.
    for (; !records.get_EOF(); records.MoveNext()) texts.push_back(records.get_Fields()(0).text());
    return texts;
  }

  // Declared before the database and so destroyed after it: the file is let go before its
  // directory object goes.
  testing::TempDir dir;
  DatabaseRef database;
};

// Each expression is computed by SQLite and read back as text. Null and empty text both read as
// empty, and a whole real loses its fraction. Malformed UTF-8 gives one replacement character for
// each byte that can't belong to a sequence, but a single one for a sequence cut short: EDA080
// gives three, while E180 after the letter a gives one.
TEST_F(SqliteDatabaseTest, ValuesAsCellText) {
  struct Case {
    const char16_t* expression;
    String text;
  } cases[] = {
      {u"42", u"42"},
      {u"-7", u"-7"},
      {u"9223372036854775807", u"9223372036854775807"},
      {u"-9223372036854775808", u"-9223372036854775808"},
      {u"0.1", u"0.1"},
      {u"2.5", u"2.5"},
      {u"3.0", u"3"},
      {u"1e300", u"1E+300"},
      {u"-0.0", u"0"},
      {u"1.0/3", u"0.333333333333333"},
      {u"NULL", u""},
      {u"''", u""},
      {u"'Zoë Ångström'", u"Zoë Ångström"},
      {u"'a😀b'", u"a😀b"},
      {u"'  padded  '", u"  padded  "},
      {u"CAST(X'C0AF' AS TEXT)", u"\uFFFD\uFFFD"},
      {u"CAST(X'EDA080' AS TEXT)", u"\uFFFD\uFFFD\uFFFD"},
      {u"CAST(X'F4908080' AS TEXT)", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {u"CAST(X'61E180' AS TEXT)", u"a\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.expression));
    auto records = database->OpenRecordset(String(u"SELECT ") + c.expression);
    EXPECT_EQ(records->get_Fields()(0).text(), c.text);
    // Filled beforehand so that a readText which appended, or left old characters behind, would
    // fail.
    String buffer = u"what the field read before left, longer than any of these";
    records->get_Fields()(0).readText(buffer);
    EXPECT_EQ(buffer, c.text) << "read into a buffer in use";
  }
}

// A file another program wrote may hold any bytes, in its names as in its texts.
TEST_F(SqliteDatabaseTest, AnIllFormedFieldNameReadsAsReplacementCharacters) {
  OtherConnection other(dir / "test.db");
  ASSERT_EQ(other.exec("CREATE TABLE odd (\"n\xC0\xAF\xF4\x90\x80\x80\" TEXT)"), SQLITE_OK);
  auto records = database->OpenRecordset(u"SELECT * FROM odd");
  // None of the six bytes after the n forms a valid sequence, hence six replacement characters.
  EXPECT_EQ(records->get_Fields()(0).get_Name(), u"n\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST_F(SqliteDatabaseTest, FieldsHaveTheResultColumnsNames) {
  auto records = database->OpenRecordset(u"SELECT n, word AS Wört, n * 2 FROM numbers");
  Fields& fields = records->get_Fields();
  ASSERT_EQ(fields.get_Count(), 3);
  EXPECT_EQ(fields(0).get_Name(), u"n");
  EXPECT_EQ(fields(1).get_Name(), u"Wört");
  // A column without an alias takes the text of its expression as its name.
  EXPECT_EQ(fields(2).get_Name(), u"n * 2");
  EXPECT_EQ(raisedError([&] { fields(3); }).number(), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(raisedError([&] { fields(-1); }).number(), ErrorNumber::SubscriptOutOfRange);
}

// The last case fails while the text after the first statement is being prepared, so SQLite's
// syntax error is reported rather than the refusal of a second statement.
TEST_F(SqliteDatabaseTest, RefusedSqlCarriesTheDatabasesOwnMessage) {
  struct Case {
    const char16_t* sql;
    std::string message;
  } cases[] = {
      {u"SELEC n FROM numbers", "near \"SELEC\": syntax error"},
      {u"SELECT * FROM nowhere", "no such table: nowhere"},
      {u"SELECT colour FROM numbers", "no such column: colour"},
      {u"SELECT n FROM numbers; garbage", "near \"garbage\": syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.sql));
    Error e = raisedError([&] { database->OpenRecordset(c.sql); });
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
    EXPECT_EQ(e.description(), c.message);
  }
}

TEST_F(SqliteDatabaseTest, OnlyOneStatementRuns) {
  Error e = raisedError([&] { database->OpenRecordset(u"SELECT n FROM numbers; SELECT word FROM numbers"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_NE(e.description().find("one statement"), std::string::npos) << e.description();

  // Blanks, empty statements and comments after the first statement prepare to nothing, so they
  // don't count as a second one.
  for (const char16_t* sql : {u"SELECT n FROM numbers;", u"SELECT n FROM numbers ; ;\n", u"SELECT n FROM numbers; -- all"}) {
    SCOPED_TRACE(toUtf8(sql));
    EXPECT_EQ(database->OpenRecordset(sql)->get_Fields()(0).text(), u"1");
  }
}

TEST_F(SqliteDatabaseTest, AStatementThatWritesIsRefusedBeforeItRuns) {
  // The INSERT returns a column, so only the read-only check stops it; the DELETE has no columns,
  // and the last two texts hold no statement.
  for (const char16_t* sql : {u"INSERT INTO numbers VALUES (6, 'six') RETURNING n", u"DELETE FROM numbers", u"",
                              u"  -- nothing"}) {
    SCOPED_TRACE(toUtf8(sql));
    EXPECT_EQ(raisedError([&] { database->OpenRecordset(sql); }).number(), ErrorNumber::DatabaseError);
  }
  // Still five: neither the INSERT nor the DELETE took a step.
  EXPECT_EQ(database->OpenRecordset(u"SELECT count(*) FROM numbers")->get_Fields()(0).text(), u"5");
}

TEST_F(SqliteDatabaseTest, CountingFirstThenCopyingEveryRecord) {
  auto records = database->OpenRecordset(u"SELECT word FROM numbers ORDER BY n");
  records->MoveLast();
  // Positions count from 0, so the last of five records stands at 4 and the total is 4 + 1.
  Long total = records->get_AbsolutePosition() + 1;
  records->MoveFirst();
  std::vector<Long> positions;
  std::vector<String> words;
  for (; !records->get_EOF(); records->MoveNext()) {
    positions.push_back(records->get_AbsolutePosition());
    words.push_back(records->get_Fields()(0).text());
  }
  EXPECT_EQ(total, 5);
  EXPECT_EQ(positions, (std::vector<Long>{0, 1, 2, 3, 4}));
  EXPECT_EQ(words, (std::vector<String>{u"one", u"two", u"three", u"four", u"five"}));
}

// The database counts a query's records without computing their values; what
// cannot stand inside a count is counted by stepping.
TEST_F(SqliteDatabaseTest, MoveLastCountsEveryKindOfQuery) {
  // The closing semicolon and the trailing comment must not break the count wrapped around the
  // query. The UNION yields six records, which LIMIT cuts to five.
  for (const char16_t* sql : {u"SELECT n FROM numbers", u"SELECT n FROM numbers ORDER BY n DESC;",
                              u"SELECT n FROM numbers -- every number", u"WITH w AS (SELECT word FROM numbers) SELECT * FROM w",
                              u"VALUES (1), (2), (3), (4), (5)", u"SELECT n FROM numbers UNION ALL SELECT 6 LIMIT 5",
                              u"PRAGMA table_info(numbers)"}) {
    SCOPED_TRACE(toUtf8(sql));
    auto records = database->OpenRecordset(sql);
    records->MoveLast();
    Long expected = String(sql).starts_with(u"PRAGMA") ? 2 : 5;
    EXPECT_EQ(records->get_AbsolutePosition(), expected - 1);
    records->MoveFirst();
    EXPECT_EQ(Long(firstFieldTexts(*records).size()), expected);
  }
}

TEST_F(SqliteDatabaseTest, AValueThatCannotBeComputedFailsWhenItsRecordIsRead) {
  // The argument of abs is the smallest 64-bit integer, whose positive counterpart doesn't fit, so
  // only the record with n = 5 fails.
  auto records = database->OpenRecordset(u"SELECT CASE WHEN n = 5 THEN abs(-9223372036854775807 - 1) ELSE n END FROM numbers");
  records->MoveLast();
  EXPECT_EQ(records->get_AbsolutePosition(), 4);
  // Reading the field steps the statement to the fifth row, and that step raises the error.
  Error e = raisedError([&] { records->get_Fields()(0).text(); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description(), "integer overflow");
}

TEST_F(SqliteDatabaseTest, MoveLastFromTheEndStillFindsTheLastRecord) {
  auto records = database->OpenRecordset(u"SELECT n FROM numbers ORDER BY n");
  firstFieldTexts(*records);
  // The total is known from the pass before, so this only sets the position; the read below runs
  // the query again up to the fifth row.
  records->MoveLast();
  EXPECT_EQ(records->get_AbsolutePosition(), 4);
  EXPECT_EQ(records->get_Fields()(0).text(), u"5");
  records->MoveNext();
  EXPECT_TRUE(records->get_EOF());
}

TEST_F(SqliteDatabaseTest, ARecordsetAtItsEndHoldsNoLock) {
  // Both recordsets stay alive to the end of the test, so the lock must be released by resetting
  // their statements, not by destroying them. One is reset after counting, the other on reaching
  // its end.
  auto counted = database->OpenRecordset(u"SELECT n FROM numbers");
  counted->MoveLast();
  auto finished = database->OpenRecordset(u"SELECT n FROM numbers");
  firstFieldTexts(*finished);
  OtherConnection other(dir / "test.db");
  EXPECT_EQ(other.exec("BEGIN EXCLUSIVE; INSERT INTO numbers VALUES (6, 'six'); COMMIT;"), SQLITE_OK);
}

TEST_F(SqliteDatabaseTest, ALockedDatabaseIsReportedWithTheDatabasesMessage) {
  OtherConnection other(dir / "test.db");
  // Left uncommitted, so the lock lasts through both steps; each fails only after the busy timeout
  // has run out.
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE; INSERT INTO numbers VALUES (6, 'six');"), SQLITE_OK);
  for (auto step : std::vector<std::function<void()>>{[&] { database->OpenRecordset(u"SELECT n FROM numbers"); },
                                                      [&] { OpenSqliteDatabase(path()); }}) {
    Error e = raisedError(step);
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
    EXPECT_EQ(e.description(), "database is locked");
  }
}

TEST_F(SqliteDatabaseTest, ExecuteReportsTheDatabasesMessage) {
  Error e = raisedError([&] { database->Execute(u"CREATE TABLE numbers (x)"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description(), "table numbers already exists");
}

TEST_F(SqliteDatabaseTest, ExecuteRunsEveryStatementOfTheText) {
  database->Execute(u"INSERT INTO numbers VALUES (6, 'sechs'); UPDATE numbers SET word = 'Zoë' WHERE n = 1;");
  auto records = database->OpenRecordset(u"SELECT word FROM numbers WHERE n IN (1, 6) ORDER BY n");
  EXPECT_EQ(firstFieldTexts(*records), (std::vector<String>{u"Zoë", u"sechs"}));
}

TEST_F(SqliteDatabaseTest, AnAbsentFileIsNotCreatedUnlessAsked) {
  auto absent = dir / "absent.db";
  EXPECT_EQ(raisedError([&] { OpenSqliteDatabase(fromUtf8(absent.string())); }).number(), ErrorNumber::FileNotFound);
  // Checked before the next open, which does create the file.
  EXPECT_FALSE(std::filesystem::exists(absent));
  OpenSqliteDatabase(fromUtf8(absent.string()), true);
  EXPECT_TRUE(std::filesystem::exists(absent));
}

TEST_F(SqliteDatabaseTest, AFileThatIsNotADatabaseIsRefusedAtOpen) {
  auto text = dir / "notes.txt";
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // open. It can't be left empty, since SQLite takes an empty file for a new database.
  std::ofstream(text) << std::string(4096, 'x');
  Error e = raisedError([&] { OpenSqliteDatabase(fromUtf8(text.string())); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description(), "file is not a database");
}

TEST_F(SqliteDatabaseTest, ARelativePathThatLooksLikeAUriIsAFileName) {
  auto before = std::filesystem::current_path();
  // The name must be relative, as an absolute path wouldn't start with "file:".
  std::filesystem::current_path(dir.path());
  // Read as a URI, this name would ask for a database in memory and leave no file behind.
  OpenSqliteDatabase(u"file:x.db?mode=memory", true)->Execute(u"CREATE TABLE t (x)");
  // The current directory belongs to the whole process, so it is put back for the tests that
  // follow.
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::exists(dir / "file:x.db?mode=memory"));
}

}  // namespace
}  // namespace korvel

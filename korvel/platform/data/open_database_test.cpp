/*
 * Checks how a name is sorted into server or file, first by IsConnectionString alone, then by
 * opening a temporary SQLite file and a connection string that reaches no server. Names shaped
 * "word=" need libpq to load.
 */
#include <gtest/gtest.h>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "testing/expect_error.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

// In "./host=x.db" the word before the equals sign is "./host", which is no libpq keyword, so the
// name stays a file.
TEST(OpenDatabase, AConnectionStringNamesTheServerAndAnythingElseAFile) {
  struct Case {
    const char16_t* name;
    bool connection;
  } cases[] = {
      {u"postgresql://reports@db.example.com/accounts", true},
      {u"postgres://localhost", true},
      {u"host=db.example.com dbname=accounts", true},
      {u"  dbname = accounts", true},
      {u"service=accounts", true},
      {u"customers.db", false},
      {u"/srv/data/host=x.db", false},
      {u"./host=x.db", false},
      {u"colour=blue.db", false},
      {u"host", false},
      {u"", false},
      {u"postgresql:/one-slash", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.name));
    EXPECT_EQ(IsConnectionString(c.name), c.connection);
  }
}

TEST(OpenDatabase, AFileNameOpensTheSqliteFile) {
  testing::TempDir dir;
  String path = fromUtf8((dir / "records.db").string());
  // Opening by name must not create the file; the next line does, passing true.
  EXPECT_KORVEL_ERROR(OpenDatabase(path), ErrorNumber::FileNotFound);
  OpenSqliteDatabase(path, true)->Execute(u"CREATE TABLE t (x); INSERT INTO t VALUES (5)");
  EXPECT_EQ(OpenDatabase(path)->OpenRecordset(u"SELECT x FROM t")->get_Fields()(0).text(), u"5");
}

TEST(OpenDatabase, AConnectionStringGoesToTheServer) {
  testing::TempDir empty;
  try {
    // libpq takes a host starting with a slash as a socket folder, and this one is empty.
    OpenDatabase(fromUtf8("host=" + empty.path().string() + " dbname=accounts"));
    ADD_FAILURE() << "no server listens there";
  } catch (const Error& e) {
    EXPECT_EQ(e.description().rfind("cannot open PostgreSQL database \"accounts\"", 0), 0u) << e.description();
  }
}

}  // namespace
}  // namespace korvel

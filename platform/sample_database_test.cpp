/*
 * Writes the sample database into a fresh temporary folder and reads it back with SQL, checking
 * that an existing file is replaced and that columns keep their order and value types.
 */
#include "platform/sample_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/database.h"
#include "platform/text.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

TEST(SampleDatabaseTest, ReplacesAnyFileWithTheCustomersTable) {
  testing::TempDir dir;
  String path = fromUtf8((dir / "sample.db").string());
  // The unnamed stream closes at the end of this statement, so the junk is on disk before the
  // database replaces it.
  std::ofstream(dir / "sample.db") << "an old file, not a database";
  CreateSampleDatabase(path);
  CreateSampleDatabase(path);  // twice: the second run replaces the first

  // A comparison in SQLite yields 1 or 0, so the sum counts the rows with Null notes and the max
  // is 1 once one row has that name.
  auto records = OpenSqliteDatabase(path)->OpenRecordset(
      u"SELECT count(*), sum(notes IS NULL), max(name = 'Zoë Ångström') FROM customers");
  Fields& fields = records->get_Fields();
  EXPECT_EQ(fields(0).text(), u"20");
  EXPECT_GT(fields(1).get_Value().toLong(), 0);
  EXPECT_EQ(fields(2).text(), u"1");
}

TEST(SampleDatabaseTest, ColumnsHoldTheirOwnKindsOfValue) {
  testing::TempDir dir;
  String path = fromUtf8((dir / "sample.db").string());
  CreateSampleDatabase(path);
  auto records = OpenSqliteDatabase(path)->OpenRecordset(u"SELECT * FROM customers ORDER BY id");
  Fields& fields = records->get_Fields();
  std::vector<String> names;
  for (Long i = 0; i < fields.get_Count(); ++i) names.push_back(fields(i).get_Name());
  EXPECT_EQ(names, (std::vector<String>{u"id", u"name", u"city", u"balance", u"joined", u"notes"}));
  EXPECT_EQ(fields(0).get_Value(), Variant(LongLong(1)));
  EXPECT_EQ(fields(1).text(), u"Zoë Ångström");
  // 1250.75 has an exact binary form, so equality needs no tolerance.
  EXPECT_EQ(fields(3).get_Value(), Variant(1250.75));
  EXPECT_EQ(fields(4).text(), u"2019-03-14");
}

}  // namespace
}  // namespace korvel

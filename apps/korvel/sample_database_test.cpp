/*
 * Checks the sample through real files in a temporary directory: what a new or empty file
 * receives, that a file with content is refused and unchanged, and what values the columns give
 * back. The data is read by opening the path a second time, so it must have reached the file.
 * Expected values repeat the script's first row, so the two change together.
 */
#include "apps/korvel/sample_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "testing/expect_error.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample goes into a new file, or an empty one (a replacement's
// temporary file); a file that holds anything is refused and stays.
TEST(SampleDatabaseTest, WritesTheCustomersTableIntoANewOrEmptyFile) {
  testing::TempDir dir;
  for (const char* name : {"new.db", "empty.db"}) {
    SCOPED_TRACE(name);
    // Only empty.db is put there beforehand; new.db has to come from the call itself.
    if (std::string(name) == "empty.db") std::ofstream(dir / name) << "";
    String path = fromUtf8((dir / name).string());
    CreateSampleDatabase(path);
    // In SQLite a comparison gives 0 or 1, so sum counts the NULL notes (9 in the script) and max
    // is 1 when at least one row has the name with its accents intact.
    auto records = OpenSqliteDatabase(path)->OpenRecordset(
        u"SELECT count(*), sum(notes IS NULL), max(name = 'Zoë Ångström') FROM customers");
    Fields& fields = records->get_Fields();
    EXPECT_EQ(fields(0).text(), u"20");
    EXPECT_GT(fields(1).get_Value().toLong(), 0);
    EXPECT_EQ(fields(2).text(), u"1");
  }
}

TEST(SampleDatabaseTest, AFileThatHoldsAnythingIsRefusedAndKept) {
  testing::TempDir dir;
  std::ofstream(dir / "notes.txt") << "an old file, not a database";
  CreateSampleDatabase(fromUtf8((dir / "sample.db").string()));
  const std::string sample = contentsOf(dir / "sample.db");
  // sample.db is the function's own output, so this also covers a second run on the same path.
  for (const char* name : {"notes.txt", "sample.db"}) {
    SCOPED_TRACE(name);
    const std::string before = contentsOf(dir / name);
    EXPECT_KORVEL_ERROR(CreateSampleDatabase(fromUtf8((dir / name).string())), ErrorNumber::FileAlreadyExists);
    EXPECT_TRUE(contentsOf(dir / name) == before);
  }
  EXPECT_TRUE(contentsOf(dir / "sample.db") == sample);
}

TEST(SampleDatabaseTest, ColumnsHoldTheirOwnKindsOfValue) {
  testing::TempDir dir;
  String path = fromUtf8((dir / "sample.db").string());
  CreateSampleDatabase(path);
  auto records = OpenSqliteDatabase(path)->OpenRecordset(u"SELECT * FROM customers ORDER BY id");
  // No move is made, so these are the fields of the first record, id 1.
  Fields& fields = records->get_Fields();
  std::vector<String> names;
  for (Long i = 0; i < fields.get_Count(); ++i) names.push_back(fields(i).get_Name());
  EXPECT_EQ(names, (std::vector<String>{u"id", u"name", u"city", u"balance", u"joined", u"notes"}));
  EXPECT_EQ(fields(0).get_Value(), Variant(LongLong(1)));
  EXPECT_EQ(fields(1).text(), u"Zoë Ångström");
  EXPECT_EQ(fields(3).get_Value(), Variant(1250.75));
  EXPECT_EQ(fields(4).text(), u"2019-03-14");
}

}  // namespace
}  // namespace korvel

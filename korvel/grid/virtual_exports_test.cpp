// The exports of a grid in virtual mode, on either database: the same bytes as
// the copied grid's exports of the same result, for a table larger than the
// window, which the exports read a block at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "korvel/export/xlsx_export.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "korvel/platform/surface/record_window.h"
#include "testing/database_backends.h"
#include "testing/memory_limit.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::Backend;

constexpr int kRecords = 6000;
static_assert(kRecords > RecordWindow::BlockRecords * Long(RecordWindow::MaxBlocks));

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The worksheet's own part of an .xlsx file: the package around it holds the time it was written.
std::string worksheetOf(const std::filesystem::path& path) {
  std::string command = "python3 -c \"import sys, zipfile; "
                        "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))\" '" +
                        path.string() + "'";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

class VirtualExports : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    KORVEL_SKIP_WITHOUT(GetParam());
    test.emplace(GetParam());
    db = test->database;
    db->Execute(u"CREATE TABLE t (id INTEGER, name TEXT, amount DOUBLE PRECISION, note TEXT)");
    const char16_t* fill =
        GetParam() == Backend::Postgres
            ? u"INSERT INTO t SELECT i, 'B\u00f6rje <' || i || '> & \u20ac', i * 0.25, "
              u"CASE WHEN i % 3 = 0 THEN NULL ELSE 'note ' || i END FROM generate_series(1, 6000) i"
            : u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 6000) "
              u"INSERT INTO t SELECT i, 'B\u00f6rje <' || i || '> & \u20ac', i * 0.25, "
              u"CASE WHEN i % 3 = 0 THEN NULL ELSE 'note ' || i END FROM s";
    db->Execute(fill);
  }

  std::optional<testing::TestDatabase> test;
  DatabaseRef db;
  testing::TempDir dir;
  headless::Form form;
};

TEST_P(VirtualExports, WriteTheBytesOfTheCopiedGrid) {
  const String sql = u"SELECT id, name, amount, note FROM t ORDER BY id";
  VerazerOvoz& copied = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  VerazerOvoz& shown = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  copied.putref_RecordSet(db->OpenRecordset(sql));
  shown.ShowVirtual(db, sql);
  ASSERT_TRUE(shown.grid().isVirtual());
  ASSERT_EQ(shown.get_Rows(), kRecords + 1);
  auto path = [&](const char* name) { return fromUtf8((dir / name).string()); };

  copied.SaveAllToExcel(path("copied.xls"));
  shown.SaveAllToExcel(path("shown.xls"));
  EXPECT_EQ(contents(dir / "shown.xls"), contents(dir / "copied.xls"));

  copied.SaveAllToHtml(path("copied.html"));
  shown.SaveAllToHtml(path("shown.html"));
  const std::string page = contents(dir / "copied.html");
  EXPECT_GT(page.size(), std::size_t(kRecords) * 50);
  EXPECT_EQ(contents(dir / "shown.html"), page);

  SaveAllToXlsx(copied.grid(), form.files(), path("copied.xlsx"));
  SaveAllToXlsx(shown.grid(), form.files(), path("shown.xlsx"));
  const std::string sheet = worksheetOf(dir / "copied.xlsx");
  EXPECT_NE(sheet.find("note 5998"), std::string::npos);
  EXPECT_EQ(worksheetOf(dir / "shown.xlsx"), sheet);
}

INSTANTIATE_TEST_SUITE_P(Backends, VirtualExports, ::testing::ValuesIn(testing::kBackends), testing::backendName);

// A page of some 27 MB written with a seventh of that to spare: nothing holds
// the page or the records whole.
TEST(VirtualExportsOnSqlite, RunInMemoryThatDoesNotGrowWithTheRecords) {
  if (auto reason = testing::memoryLimitUnavailable()) GTEST_SKIP() << *reason;
  testing::TestDatabase test(Backend::Sqlite);
  test.database->Execute(u"CREATE TABLE t (id INTEGER, name TEXT)");
  test.database->Execute(
      u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 400000) "
      u"INSERT INTO t SELECT i, 'a record named ' || i FROM s");
  testing::TempDir dir;
  headless::Form form;
  VerazerOvoz& shown = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  shown.ShowVirtual(test.database, u"SELECT id, name FROM t");
  const String page = fromUtf8((dir / "all.html").string());
  testing::expectRightUnderMemoryLimit(4 * testing::MiB, [&]() -> std::string {
    shown.SaveAllToHtml(page);
    auto size = std::filesystem::file_size(dir / "all.html");
    return size > 25000000 ? "" : "the page has only " + std::to_string(size) + " bytes";
  });
}

}  // namespace
}  // namespace korvel

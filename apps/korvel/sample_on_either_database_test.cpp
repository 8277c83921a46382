// The sample database loads into the record grid with the same texts from
// its SQLite file and from the same rows on a PostgreSQL server.
#include <gtest/gtest.h>

#include "apps/korvel/sample_database.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "korvel/recordgrid/Tessel.h"
#include "testing/database_backends.h"

namespace korvel {
namespace {

using testing::Backend;

// The cells are copied out as texts because the form and its grid end with this function. Row 0 is
// the heading row.
std::vector<std::vector<String>> loadedGrid(DatabaseRef database) {
  headless::Form form;
  Tessel& control = form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
  control.put_DataName(std::move(database));
  control.Show_Record(u"SELECT * FROM customers ORDER BY id");
  std::vector<std::vector<String>> cells(std::size_t(control.get_Rows()));
  for (Long r = 0; r < control.get_Rows(); ++r)
    for (Long c = 0; c < control.get_Cols(); ++c) cells[std::size_t(r)].push_back(control.get_TextMatrix(r, c));
  return cells;
}

TEST(SampleOnEitherDatabase, TheGridsAreTheSameCellByCell) {
  KORVEL_SKIP_WITHOUT(Backend::Postgres);
  testing::TestDatabase file(Backend::Sqlite), server(Backend::Postgres);
  WriteSampleTables(*file.database);
  WriteSampleTables(*server.database);
  auto fromFile = loadedGrid(file.database);
  auto fromServer = loadedGrid(server.database);
  // 20 records and the heading row. Sizes are asserted, not just expected, since the loops below
  // index both grids by the file's.
  ASSERT_EQ(fromFile.size(), 21u);
  ASSERT_EQ(fromServer.size(), fromFile.size());
  for (std::size_t r = 0; r < fromFile.size(); ++r) {
    ASSERT_EQ(fromServer[r].size(), fromFile[r].size());
    for (std::size_t c = 0; c < fromFile[r].size(); ++c)
      EXPECT_EQ(toUtf8(fromServer[r][c]), toUtf8(fromFile[r][c])) << "row " << r << ", column " << c;
  }
  // Column 0 comes before the fields, so balance, field 3 from zero, is in column 4 and notes,
  // field 5, in column 6. Row 2 is id 2, whose note is NULL. These fixed texts catch a mistake
  // that both grids would share.
  EXPECT_EQ(fromServer[1][4], u"1250.75");
  EXPECT_EQ(fromServer[2][6], u"") << "a Null note";
}

}  // namespace
}  // namespace korvel

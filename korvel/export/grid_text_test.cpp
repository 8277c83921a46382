// The grid's text forms of a grid in virtual mode, on either database: the
// same bytes as those of the copied grid, for a result larger than the window.
#include "korvel/export/grid_text.h"

#include <gtest/gtest.h>

#include "korvel/platform/data/database.h"
#include "korvel/platform/surface/flex_grid.h"
#include "testing/database_backends.h"
#include "testing/flex_grid_checks.h"

namespace korvel {
namespace {

using testing::Backend;

class GridTextOnEitherDatabase : public ::testing::TestWithParam<Backend> {};

// One grid holds a copy of the records and the other reads them in blocks. The copied grid's text
// is the expected one, so the test needs no spelled-out output.
TEST_P(GridTextOnEitherDatabase, AVirtualGridPrintsAsTheCopiedOne) {
  KORVEL_SKIP_WITHOUT(GetParam());
  testing::TestDatabase test(GetParam());
  DatabaseRef db = test.database;
  db->Execute(u"CREATE TABLE t (id INTEGER, name TEXT, note TEXT)");
  // The name has a comma, quotes, a tab and characters beyond ASCII, and odd rows have a line feed
  // in the note, so both forms must quote or escape. Even rows have a NULL note.
  db->Execute(GetParam() == Backend::Postgres
                  ? u"INSERT INTO t SELECT i, 'a, \"b\"' || chr(9) || '\u00f6\u20ac', "
                    u"CASE WHEN i % 2 = 0 THEN NULL ELSE 'x' || chr(10) || i END FROM generate_series(1, 9000) i"
                  : u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 9000) "
                    u"INSERT INTO t SELECT i, 'a, \"b\"' || char(9) || '\u00f6\u20ac', "
                    u"CASE WHEN i % 2 = 0 THEN NULL ELSE 'x' || char(10) || i END FROM s");
  const String sql = u"SELECT id, name, note FROM t ORDER BY id";
  testing::GridOnHost copied{2, 2}, shown{2, 2};
  copied.grid.putref_DataSource(db->OpenRecordset(sql));
  shown.grid.putref_RecordBlocks(db->OpenRecordBlocks(sql));
  // The second form starts again at row 0, so the virtual grid must go back to blocks it has
  // already passed.
  for (TextForm form : {TextForm::Csv, TextForm::TabSeparated}) {
    std::string expected, printed;
    int pieces = 0;
    writeGridText(copied.grid, form, [&](const std::string& piece) { expected += piece; });
    writeGridText(shown.grid, form, [&](const std::string& piece) {
      printed += piece;
      ++pieces;
    });
    EXPECT_GT(pieces, 1);
    // At least 180,000 bytes, well over the 64 KB at which a piece is handed on, so several pieces
    // are certain.
    EXPECT_GT(expected.size(), std::size_t(9000 * 20));
    EXPECT_EQ(printed, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, GridTextOnEitherDatabase, ::testing::ValuesIn(testing::kBackends),
                         testing::backendName);

}  // namespace
}  // namespace korvel

/*
 * Binds a grid to queries on a small SQLite table and checks what the load leaves behind: cells,
 * sizes, current cell, scroll position and binding. Each test gets a fresh database file and a 7
 * by 9 grid, changes the grid first where old state matters, then sets the data source. The load
 * replaces the rows, so expected counts are the header rows plus the records read. Event and
 * observer recorders are attached after the preparation, so they hold only what the load itself
 * tells.
 */
#include <gtest/gtest.h>

#include "korvel/platform/data/database.h"
#include "korvel/platform/surface/flex_grid.h"
#include "testing/flex_grid_checks.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::GridOnHost;
using testing::RecordingGridEvents;

class GridBinding : public ::testing::Test {
 protected:
  GridBinding() : db(OpenSqliteDatabase(fromPath(dir / "bind.db"), true)) {
    db->Execute(u"CREATE TABLE t (id INTEGER, name TEXT, amount REAL, note TEXT)");
    db->Execute(u"INSERT INTO t VALUES (1, 'Ann', 2.5, NULL), (2, 'B\u00f6rje', -1, 'tab\there'), "
                u"(3, 'C', 0, '')");
  }
  static String fromPath(const std::filesystem::path& p) { return p.u16string(); }

  std::vector<String> row(Long r) {
    std::vector<String> out;
    for (Long c = 0; c < grid.get_Cols(); ++c) out.push_back(grid.get_TextMatrix(r, c));
    return out;
  }

  // Declared before db, whose initializer builds the file's path from it; on the way out the
  // database reference is released first.
  korvel::testing::TempDir dir;
  DatabaseRef db;
  GridOnHost g{7, 9};
  FlexGrid& grid = g.grid;
};

TEST_F(GridBinding, LoadsFieldNamesAndRecordsBesideTheFixedColumns) {
  // This text must be gone after the load, which fills a new store and leaves the fixed column
  // empty, while the width set next must stay.
  grid.put_TextMatrix(1, 0, u"old");
  grid.put_ColWidth(0, 300);
  RecordingGridEvents events(grid);
  grid.putref_DataSource(db->OpenRecordset(u"SELECT id, name, amount, note FROM t ORDER BY id"));
  EXPECT_TRUE(events.entries.empty());
  EXPECT_EQ(grid.get_Rows(), 4);
  EXPECT_EQ(grid.get_Cols(), 5);
  EXPECT_EQ(row(0), (std::vector<String>{u"", u"id", u"name", u"amount", u"note"}));
  EXPECT_EQ(row(1), (std::vector<String>{u"", u"1", u"Ann", u"2.5", u""}));
  EXPECT_EQ(row(2), (std::vector<String>{u"", u"2", u"B\u00f6rje", u"-1", u"tab\there"}));
  EXPECT_EQ(row(3), (std::vector<String>{u"", u"3", u"C", u"0", u""}));
  EXPECT_EQ(grid.get_ColWidth(0), 300);
  EXPECT_NE(grid.get_DataSource(), nullptr);
}

// Row 2's height of 900 goes with the old rows, but column 1 keeps its 50. Places are checked
// before the load too, so any worked out from the old sizes must not survive it.
TEST_F(GridBinding, PlacesFollowTheLoadedLines) {
  grid.put_RowHeight(2, 900);
  grid.put_ColWidth(1, 50);
  testing::expectPlacesFollowSizes(grid);
  grid.putref_DataSource(db->OpenRecordset(u"SELECT id, name FROM t ORDER BY id"));
  testing::expectPlacesFollowSizes(grid);
}

// A view reads the loaded grid again whole; ending the binding changes nothing it shows.
TEST_F(GridBinding, ALoadIsToldAsAChangeOfEverything) {
  testing::RecordingGridObserver observer(grid);
  grid.putref_DataSource(db->OpenRecordset(u"SELECT id, name FROM t ORDER BY id"));
  // The range ends at the last row and column: the header and three records make rows 0 to 3, the
  // fixed column and two fields columns 0 to 2.
  EXPECT_EQ(observer.take(), (std::vector<GridChange>{{GridChange::Kind::Everything, {0, 0, 3, 2}}}));
  grid.putref_DataSource(nullptr);
  EXPECT_TRUE(observer.seen.empty());
}

TEST_F(GridBinding, NothingEndsTheBindingAndKeepsTheCells) {
  grid.putref_DataSource(db->OpenRecordset(u"SELECT name FROM t ORDER BY id"));
  grid.putref_DataSource(nullptr);
  EXPECT_EQ(grid.get_DataSource(), nullptr);
  EXPECT_EQ(grid.get_TextMatrix(3, 1), u"C");
  // Ending a binding that has already ended is allowed and leaves the rows alone.
  grid.putref_DataSource(nullptr);
  EXPECT_EQ(grid.get_Rows(), 4);
}

// The current row and the top row both start beyond the single row left. The current row comes
// down to 0, but the top row becomes FixedRows, 1, although no such row exists.
TEST_F(GridBinding, AnEmptyResultLeavesTheHeaderOnly) {
  grid.put_Row(6);
  grid.put_TopRow(5);
  grid.putref_DataSource(db->OpenRecordset(u"SELECT id, name FROM t WHERE id > 99"));
  EXPECT_EQ(grid.get_Rows(), 1);
  EXPECT_EQ(grid.get_TextMatrix(0, 2), u"name");
  EXPECT_EQ(grid.get_Row(), 0);
  EXPECT_EQ(grid.get_TopRow(), 1);
}

// Two fixed rows give max(2, 1) = 2 header rows, so the records fill rows 2 to 4 and only row 0
// has names.
TEST_F(GridBinding, RecordsStartBelowTheFixedRows) {
  grid.put_FixedRows(2);
  grid.putref_DataSource(db->OpenRecordset(u"SELECT name FROM t ORDER BY id"));
  EXPECT_EQ(grid.get_Rows(), 5);
  EXPECT_EQ(grid.get_TextMatrix(0, 1), u"name");
  EXPECT_EQ(grid.get_TextMatrix(1, 1), u"");
  EXPECT_EQ(grid.get_TextMatrix(2, 1), u"Ann");
}

TEST_F(GridBinding, ABlobStopsTheLoadAndKeepsTheRecordsBefore) {
  // The name 'D' is read before its note fails, yet no part of this record may show.
  db->Execute(u"INSERT INTO t VALUES (4, 'D', 1, X'00FF')");
  EXPECT_EQ(testing::errorOf([&] {
              grid.putref_DataSource(db->OpenRecordset(u"SELECT name, note FROM t ORDER BY id"));
            }),
            ErrorNumber::TypeMismatch);
  EXPECT_EQ(grid.get_Rows(), 4);
  EXPECT_EQ(grid.get_TextMatrix(3, 1), u"C");
  EXPECT_EQ(grid.get_DataSource(), nullptr);
}

// The load leaves rows 0 to 3, and row 5 goes to the header, not to the last record.
TEST_F(GridBinding, TheCurrentCellComesIntoTheHeaderAndTheRecordsShowFromTheTop) {
  grid.put_Row(5);
  grid.put_TopRow(4);
  grid.putref_DataSource(db->OpenRecordset(u"SELECT name FROM t ORDER BY id"));
  EXPECT_EQ(grid.get_Row(), 0);
  EXPECT_EQ(grid.get_RowSel(), 0);
  EXPECT_EQ(grid.get_TopRow(), 1);
}

}  // namespace
}  // namespace korvel

// The grid surface running out of memory: each step that cannot get what it
// asks for raises 7 and leaves the grid as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/surface/flex_grid.h"
#include "testing/flex_grid_checks.h"
#include "testing/memory_limit.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::MiB;

// What a failed step must leave alone.
struct GridState {
  explicit GridState(const FlexGrid& grid)
      : rows(grid.get_Rows()), cols(grid.get_Cols()), row(grid.get_Row()), col(grid.get_Col()),
        rowSel(grid.get_RowSel()), colSel(grid.get_ColSel()), dataSource(grid.get_DataSource().get()) {
    for (Long r = 0; r < rows; ++r)
      for (Long c = 0; c < cols; ++c) texts.push_back(grid.get_TextMatrix(r, c));
    for (Long c = 0; c < cols; ++c) widths.push_back(grid.get_ColWidth(c));
  }

  // Compares without making a string a cell, as memory is short where it runs.
  std::string differenceFrom(const FlexGrid& grid) const {
    if (grid.get_Rows() != rows || grid.get_Cols() != cols) return "the counts changed";
    if (grid.get_Row() != row || grid.get_Col() != col || grid.get_RowSel() != rowSel || grid.get_ColSel() != colSel)
      return "the selection changed";
    if (grid.get_DataSource().get() != dataSource) return "the binding changed";
    for (Long c = 0; c < cols; ++c)
      if (grid.get_ColWidth(c) != widths[std::size_t(c)]) return "a width changed";
    for (Long r = 0; r < rows; ++r)
      for (Long c = 0; c < cols; ++c) {
        const String& was = texts[std::size_t(r) * std::size_t(cols) + std::size_t(c)];
        bool same = grid.cellText(r, c).read(
            [&](auto now) { return std::equal(now.begin(), now.end(), was.begin(), was.end()); });
        if (!same) return "cell " + std::to_string(r) + "," + std::to_string(c) + " changed";
      }
    return "";
  }

  Long rows, cols, row, col, rowSel, colSel;
  const Recordset* dataSource;
  std::vector<String> texts;
  std::vector<Long> widths;
};

// With headroom bytes more than it holds: the step raises 7 and the grid stays as it was.
void expectOutOfMemoryLeavesGridAsItWas(FlexGrid& grid, std::size_t headroom, const std::function<void()>& step) {
  const GridState before(grid);
  testing::expectRightUnderMemoryLimit(headroom, [&]() -> std::string {
    try {
      step();
      return "the step raised no error";
    } catch (const Error& e) {
      if (e.number() != ErrorNumber::OutOfMemory) return "error " + std::to_string(e.number()) + ": " + e.description();
    }
    return before.differenceFrom(grid);
  });
}

void fill(FlexGrid& grid, Long rows, Long cols) {
  grid.put_Rows(rows);
  grid.put_Cols(cols);
  for (Long r = 0; r < rows; ++r)
    for (Long c = 0; c < cols; ++c) grid.put_TextMatrix(r, c, integerText(LongLong(r) * 7 % 1000 + c));
}

// Prepares the grid and whatever large input the step takes, while memory is
// plentiful, and returns the step.
using Prepare = std::function<std::function<void()>(FlexGrid&)>;

struct MemoryCase {
  const char* what;
  std::size_t headroom;
  Prepare prepare;
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.what; }

class OutOfMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(OutOfMemory, RaisesSevenAndLeavesTheGridAsItWas) {
  if (auto reason = testing::memoryLimitUnavailable()) GTEST_SKIP() << *reason;
  testing::GridOnHost g(3, 3);
  g.grid.put_TextMatrix(1, 1, u"kept");
  g.grid.put_ColWidth(2, 700);
  std::function<void()> step = GetParam().prepare(g.grid);
  expectOutOfMemoryLeavesGridAsItWas(g.grid, GetParam().headroom, step);
}

constexpr Long kManyRows = 1000000;

// Rows of 8 columns, enough that the rows' records fit in 64 MiB but not their cells.
constexpr Long kRowsWhoseCellsDoNotFit = 2000000;

INSTANTIATE_TEST_SUITE_P(
    Steps, OutOfMemory,
    ::testing::Values(
        MemoryCase{"rows_30000000", 64 * MiB, [](FlexGrid& g) { return [&g] { g.put_Rows(30000000); }; }},
        MemoryCase{"rows_2147483647", 64 * MiB, [](FlexGrid& g) { return [&g] { g.put_Rows(2147483647); }; }},
        MemoryCase{"rows_whose_cells_do_not_fit", 64 * MiB,
                   [](FlexGrid& g) {
                     g.put_Cols(8);
                     return [&g] { g.put_Rows(kRowsWhoseCellsDoNotFit); };
                   }},
        MemoryCase{"cols_2147483647", 64 * MiB, [](FlexGrid& g) { return [&g] { g.put_Cols(2147483647); }; }},
        MemoryCase{"cols_of_many_rows", 64 * MiB,
                   [](FlexGrid& g) {
                     g.put_Rows(1000);
                     return [&g] { g.put_Cols(100000); };
                   }},
        MemoryCase{"text_matrix", 64 * MiB,
                   [](FlexGrid& g) {
                     return [&g, text = String(100 * MiB, u'\u20ac')] { g.put_TextMatrix(1, 2, text); };
                   }},
        MemoryCase{"sort", 16 * MiB,
                   [](FlexGrid& g) {
                     fill(g, kManyRows, 2);
                     return [&g] { g.put_Sort(SortSetting::GenericAscending); };
                   }},
        MemoryCase{"clip_set", 16 * MiB,
                   [](FlexGrid& g) {
                     // Texts too long to be kept inline: each cell takes a block of its own.
                     constexpr Long rows = 100000;
                     fill(g, rows, 2);
                     g.put_Row(0);
                     g.put_Col(0);
                     g.put_RowSel(rows - 1);
                     g.put_ColSel(1);
                     const String field(100, u'x');
                     String clip;
                     for (Long r = 0; r < rows; ++r) clip += field + u'\t' + field + u'\r';
                     return [&g, clip = std::move(clip)] { g.put_Clip(clip); };
                   }},
        MemoryCase{"clip_read", 16 * MiB,
                   [](FlexGrid& g) {
                     fill(g, kManyRows, 2);
                     g.put_Row(0);
                     g.put_Col(0);
                     g.put_RowSel(kManyRows - 1);
                     g.put_ColSel(1);
                     return [&g] { (void)g.get_Clip(); };
                   }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(OutOfMemory, ABindingThatDoesNotFitKeepsTheOneBefore) {
  if (auto reason = testing::memoryLimitUnavailable()) GTEST_SKIP() << *reason;
  testing::TempDir dir;
  DatabaseRef db = OpenSqliteDatabase((dir / "bind.db").u16string(), true);
  db->Execute(u"CREATE TABLE t (name TEXT)");
  db->Execute(u"INSERT INTO t VALUES ('Ann'), ('Bo')");
  testing::GridOnHost g(3, 3);
  g.grid.putref_DataSource(db->OpenRecordset(u"SELECT name FROM t"));
  RecordsetRef many = db->OpenRecordset(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 50000000) SELECT i, 'record' FROM n");
  expectOutOfMemoryLeavesGridAsItWas(g.grid, 32 * MiB, [&] { g.grid.putref_DataSource(many); });
}

// A grid growing a row at a time, as a load grows it, needs room for its cells
// once: the block grows in place instead of into a copy beside the old one.
TEST(OutOfMemory, GrowingRowByRowNeverHoldsTheCellsTwice) {
  if (auto reason = testing::memoryLimitUnavailable()) GTEST_SKIP() << *reason;
  testing::GridOnHost g(1, 8);
  constexpr Long rows = 1000000;  // 128 MiB of cells, 24 MiB of row records
  testing::expectRightUnderMemoryLimit(190 * MiB, [&]() -> std::string {
    for (Long r = 1; r < rows; ++r) g.grid.put_Rows(r + 1);
    return g.grid.get_Rows() == rows ? "" : "the rows were not all added";
  });
}

}  // namespace
}  // namespace korvel


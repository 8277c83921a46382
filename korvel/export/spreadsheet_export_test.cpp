/*
 * Exports grids to a BIFF2 worksheet in a temporary folder and checks the bytes that come back,
 * from the exact record sequence of a small grid to grids wider or longer than a worksheet. The
 * tests fill the fixture's grid, call one of the exporters and read the result through records()
 * or labels(). Where cells are left out the exporter raises only after the file is finished, so
 * errorOf() turns the error into a number and the file is still examined afterwards. Where the
 * grid itself refuses an index, the earlier file must remain.
 */
#include "korvel/export/spreadsheet_export.h"

#include <gtest/gtest.h>

#include "testing/export_checks.h"
#include "testing/flex_grid_checks.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::bytesOf;
using testing::CellTable;
using testing::hexOf;
using testing::WorksheetRecord;

// The record number of a text cell; labels() passes over records with another number.
constexpr std::uint16_t kLabel = 0x04;

// One LABEL record's row, column and text.
struct Label {
  int row;
  int col;
  std::string text;
  friend bool operator==(const Label&, const Label&) = default;
};

// googletest finds this through the argument's namespace and prints readable labels when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Label& l) {
  return out << "(" << l.row << "," << l.col << " \"" << l.text << "\")";
}

class SpreadsheetExportTest : public ::testing::Test {
 protected:
  String file() const { return testing::pathText(dir / "grid.xls"); }
  std::string written() const { return testing::contentsOf(dir / "grid.xls"); }
  std::vector<WorksheetRecord> records() const { return testing::recordsOf(written()); }

  // A body is two bytes of row, two of column, three of attributes, one of text length, then the
  // text. For 00 00 01 00 00 00 01 04 31 32 2E 35 that gives row 0, column 1 and "12.5". An empty
  // cell's body is exactly 8 bytes, so substr(8) gives an empty text. The text stays in the file's
  // single-byte characters, not UTF-8.
  std::vector<Label> labels() const {
    std::vector<Label> found;
    for (const auto& r : records()) {
      if (r.number != kLabel) continue;
      EXPECT_EQ(hexOf(r.body.substr(4, 3)), "00 00 01") << "every cell is left-aligned text in font 0";
      found.push_back({testing::wordAt(r.body, 0), testing::wordAt(r.body, 2), r.body.substr(8)});
    }
    return found;
  }

  // Returns 0 when nothing was raised, and then leaves description as it was. Only Error is
  // caught; another exception reaches googletest and fails the test.
  Long errorOf(const std::function<void()>& step, std::string* description = nullptr) {
    try {
      step();
    } catch (const Error& e) {
      if (description) *description = e.description();
      return e.number();
    }
    return 0;
  }

  testing::GridOnHost on{2, 2};
  // Refers into on, so it has to be declared after it.
  FlexGrid& grid = on.grid;
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(SpreadsheetExportTest, TheFileHoldsTheFixedSetupThenTheCellsRowByRow) {
  testing::fill(grid, {{u"a", u"12.5"}, {u"", u"Zoë"}});
  SaveAllToExcel(grid, *files, file());

  std::string bytes = written();
  // Each record is a number and a body length, two bytes each with the low byte first, then the
  // body. Font 0 has length 0A, which is 10: five bytes up to the name's length, and the five
  // letters of Arial. A length that disagreed with its body would throw off a reader for all that
  // follows.
  ASSERT_GT(bytes.size(), 396u);
  // After the opening records: the page setup, the cell format, the cells, and the closing records.
  EXPECT_EQ(hexOf(bytes.substr(396)),
            hexOf(bytesOf("2B 00 02 00 00 00"                                 // no grid lines
                          " 28 00 08 00 00 00 00 00 00 00 F8 3F"              // top margin 1.5
                          " 26 00 08 00 00 00 00 00 00 00 F8 3F"              // left
                          " 27 00 08 00 00 00 00 00 00 00 F8 3F"              // right
                          " 29 00 08 00 00 00 00 00 00 00 F8 3F"              // bottom
                          " 31 00 0A 00 C8 00 00 00 05") + "Arial" +          // font 0
                  bytesOf("31 00 0A 00 C8 00 01 00 05") + "Arial" +           // font 1, bold
                  bytesOf("31 00 0A 00 C8 00 05 00 05") + "Arial" +           // font 2, bold underlined
                  bytesOf("31 00 0C 00 F0 00 02 00 07") + "Courier" +         // font 3, italic
                  bytesOf("24 00 04 00 00 04 00 12"                           // columns 1-5 of 18
                          " 43 00 04 00 00 00 00 00"                          // the one cell format
                          " 04 00 09 00 00 00 00 00 00 00 01 01 61"           // a
                          " 04 00 0C 00 00 00 01 00 00 00 01 04 31 32 2E 35"  // 12.5, as text
                          " 04 00 08 00 01 00 00 00 00 00 01 00"              // the empty cell
                          " 04 00 0B 00 01 00 01 00 00 00 01 03 5A 6F EB"     // Zoë
                          " 12 00 02 00 00 00"                                // not protected
                          " 1B 00 06 00 02 00 09 00 13 00"                    // pages start at rows 10 and 20
                          " 0A 00 00 00")));
}

TEST_F(SpreadsheetExportTest, AGridWithoutCellsStillGivesACompleteFile) {
  testing::fill(grid, {});
  SaveAllToExcel(grid, *files, file());
  auto empty = records();
  ASSERT_FALSE(empty.empty());
  EXPECT_EQ(empty.back().number, 0x0A);
  EXPECT_TRUE(labels().empty());

  testing::fill(grid, {{u"a", u"b"}, {u"c", u"d"}});
  // Reversed bounds, first the rows and then the columns, select nothing: the loops of writeRows
  // and writeRow do not start, no error is raised, and the file equals that of an empty grid.
  for (auto [r0, c0, r1, c1] : {std::array<Long, 4>{1, 0, 0, 1}, {0, 1, 1, 0}}) {
    SaveSelectionToExcel(grid, *files, file(), r0, c0, r1, c1);
    EXPECT_EQ(records(), empty);
  }
}

TEST_F(SpreadsheetExportTest, ASelectionKeepsItsPlace) {
  CellTable cells(8, std::vector<String>(5));
  cells[5][2] = u"x";
  cells[6][3] = u"y";
  testing::fill(grid, cells);
  SaveSelectionToExcel(grid, *files, file(), 5, 2, 6, 3);
  // The two empty cells of the rectangle are written as labels too, and nothing moves to row 0 or
  // column 0.
  EXPECT_EQ(labels(), (std::vector<Label>{{5, 2, "x"}, {5, 3, ""}, {6, 2, ""}, {6, 3, "y"}}));
}

// The columns from FirstCol on move to the worksheet's first column; cells
// past its last column are counted from there, but named by their grid places.
TEST_F(SpreadsheetExportTest, ColumnsFromOneOnStartTheWorksheet) {
  testing::fill(grid, {{u"", u"a", u"b"}, {u"", u"c", u"d"}});
  SaveColumnsToExcel(grid, *files, file(), 1);
  EXPECT_EQ(labels(), (std::vector<Label>{{0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}, {1, 1, "d"}}));

  testing::fill(grid, {});
  grid.put_Rows(1);
  // With FirstCol 1 the shift is 1, so grid column 65536 lands in the worksheet's last column and
  // only 65537 has no place. That leaves 65536 labels and one cell counted.
  grid.put_Cols(65538);
  std::string description;
  EXPECT_EQ(errorOf([&] { SaveColumnsToExcel(grid, *files, file(), 1); }, &description), 6);
  EXPECT_NE(description.find("1 cell was left out of the worksheet, the first at grid row 0, column 65537"),
            std::string::npos)
      << description;
  EXPECT_EQ(labels().size(), 65536u);
}

TEST_F(SpreadsheetExportTest, ExportingTwiceGivesTheSameFile) {
  testing::fill(grid, {{u"one", u"two"}});
  // The file already there is longer than the export, so leftover bytes past the new end would
  // show in the size and in the comparison.
  testing::writeFile(dir / "grid.xls", std::string(10000, 'x'));
  SaveAllToExcel(grid, *files, file());
  std::string first = written();
  SaveAllToExcel(grid, *files, file());
  EXPECT_EQ(written(), first);
  EXPECT_LT(first.size(), 10000u);
}

TEST_F(SpreadsheetExportTest, ATooLongCellIsLeftOutAndNamedOnceTheFileIsComplete) {
  // Texts of 300 and 256 characters are too long, while 255 is the longest that fits. The
  // neighbours keep their columns: nothing moves into the gap at row 0, column 1.
  testing::fill(grid, {{u"a", String(300, u'x'), u"b"}, {String(256, u'y'), String(255, u'z'), u"c"}});
  std::string description;
  EXPECT_EQ(errorOf([&] { SaveAllToExcel(grid, *files, file()); }, &description), 6);
  EXPECT_NE(description.find("2 cells"), std::string::npos) << description;
  EXPECT_NE(description.find("row 0, column 1"), std::string::npos) << description;
  EXPECT_NE(description.find("255 characters"), std::string::npos) << description;
  EXPECT_EQ(labels(), (std::vector<Label>{{0, 0, "a"}, {0, 2, "b"}, {1, 1, std::string(255, 'z')}, {1, 2, "c"}}));
  EXPECT_EQ(records().back().number, 0x0A);
}

TEST_F(SpreadsheetExportTest, RowsPastTheWorksheetsLastAreLeftOutAndNamed) {
  testing::fill(grid, {{u"first"}});
  grid.put_Rows(65538);
  // Grid rows count from 0, so 65535 is worksheet row 65536, the last. The untouched rows between
  // are written as empty cells, which makes 65536 labels.
  grid.put_TextMatrix(65535, 0, u"last that fits");
  grid.put_TextMatrix(65536, 0, u"beyond");
  std::string description;
  EXPECT_EQ(errorOf([&] { SaveAllToExcel(grid, *files, file()); }, &description), 6);
  EXPECT_NE(description.find("rows 65536 to 65537"), std::string::npos) << description;
  auto found = labels();
  ASSERT_EQ(found.size(), 65536u);
  EXPECT_EQ(found.back(), (Label{65535, 0, "last that fits"}));
  EXPECT_EQ(records().back().number, 0x0A);
}

// Long cells and cells past the worksheet's last row or column are counted
// together, and the first of them in row order is named.
TEST_F(SpreadsheetExportTest, TheDescriptionCountsEveryCellLeftOutAndNamesTheFirst) {
  struct Case {
    Long rows, cols;
    std::vector<std::pair<Long, Long>> longCells;
    std::vector<std::string> named;
  };
  // The third case adds one long cell to two rows of two cells past the end, 1 + 4 = 5. In the
  // fourth the long cell in row 65536 counts only with its row, 1 + 3 = 4. In the fifth each of
  // two rows has two cells past the last column, and with the long cell that is 5; row 0 comes
  // first, so the column limit is named.
  const Case cases[] = {
      {65537, 1, {}, {"1 cell was left out", "row 65536, column 0", "Grid row 65536 was", "65536 rows"}},
      {65538, 1, {}, {"2 cells were left out", "row 65536, column 0", "Grid rows 65536 to 65537", "65536 rows"}},
      {65538, 2, {{0, 1}}, {"5 cells were left out", "row 0, column 1", "255 characters", "rows 65536 to 65537"}},
      {65537, 3, {{65535, 2}, {65536, 0}}, {"4 cells were left out", "row 65535, column 2", "255 characters"}},
      {2, 65538, {{1, 4}}, {"5 cells were left out", "row 0, column 65536", "65536 columns"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.named));
    // Emptied before resizing, so that long texts of one case are not counted in the next.
    testing::fill(grid, {});
    grid.put_Rows(c.rows);
    grid.put_Cols(c.cols);
    for (auto [r, col] : c.longCells) grid.put_TextMatrix(r, col, String(256, u'x'));
    std::string description;
    EXPECT_EQ(errorOf([&] { SaveAllToExcel(grid, *files, file()); }, &description), 6);
    for (const std::string& part : c.named) EXPECT_NE(description.find(part), std::string::npos) << description;
    EXPECT_EQ(records().back().number, 0x0A);
  }
}

TEST_F(SpreadsheetExportTest, AGridFailureEndsTheExportAndKeepsTheEarlierFile) {
  testing::fill(grid, {{u"a", u"b"}});
  testing::writeFile(dir / "grid.xls", "earlier");
  // The grid has columns 0 and 1. Both are written before column 2 fails, so the export breaks off
  // in the middle of its new file.
  EXPECT_EQ(errorOf([&] { SaveSelectionToExcel(grid, *files, file(), 0, 0, 0, 2); }), 381);
  EXPECT_EQ(errorOf([&] { SaveSelectionToExcel(grid, *files, file(), -1, 0, 0, 0); }), 381);
  EXPECT_EQ(written(), "earlier");
  // Rows past the worksheet's last are not written, yet a bound outside the grid there is still the grid's error.
  grid.put_Rows(65537);
  // Rows run from 0 to 65536 here. Row 65537 would never be written, so only requireBlockInGrid,
  // called before the rows are counted, can notice it.
  EXPECT_EQ(errorOf([&] { SaveSelectionToExcel(grid, *files, file(), 0, 0, 65537, 0); }), 381);
  EXPECT_EQ(errorOf([&] { SaveSelectionToExcel(grid, *files, file(), 65536, 0, 65536, 2); }), 381);
  EXPECT_EQ(written(), "earlier");
  // One entry, grid.xls itself, means that the failed exports left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace korvel

// Exported worksheets read back by real spreadsheet programs: xlrd, Gnumeric
// and LibreOffice, all required (scripts/install-deps.sh installs them).
#include <gtest/gtest.h>

#include "korvel/export/spreadsheet_export.h"
#include "testing/external_readers.h"
#include "testing/flex_grid_checks.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::CellTable;
using testing::Cells;

// Texts a reader could bend: accents, numbers and dates as text, formula-like
// and markup text, CSV separators and quotes, the longest cell, empty cells.
const CellTable kMixedCells = {
    {u"Name", u"City", u"Amount", u"Date", u"Note"},
    {u"Zoë Ångström", u"Malmö", u"12.5", u"01/02/2003", u"=1+1"},
    {u"François Œuvre", u"Besançon", u"007", u"", u"a, \"quoted\"; text"},
    {u"Ñandú", u"", u"-0", u"2003-02-01", u"€ – “curly” … ‰"},
    {u"  padded  ", u"<b>bold</b>", u"1e5", u"TRUE", String(255, u'x')},
};

class WorksheetReadersTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::fill(on.grid, kMixedCells); }

  std::filesystem::path sheet() const { return dir / "grid.xls"; }
  void exportAll() { SaveAllToExcel(on.grid, *files, testing::pathText(sheet())); }

  testing::GridOnHost on{2, 2};
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(WorksheetReadersTest, XlrdReadsTheGridsTexts) {
  testing::CommandResult check = testing::run(testing::python() + " -c 'import xlrd'");
  ASSERT_EQ(check.status, 0) << "xlrd is required (Debian package python3-xlrd):\n" << check.output;
  exportAll();
  EXPECT_EQ(testing::readWithXlrd(sheet(), dir), testing::cellsOf(kMixedCells));

  SaveSelectionToExcel(on.grid, *files, testing::pathText(sheet()), 2, 1, 3, 2);
  CellTable part = {{kMixedCells[2][1], kMixedCells[2][2]}, {kMixedCells[3][1], kMixedCells[3][2]}};
  EXPECT_EQ(testing::readWithXlrd(sheet(), dir), testing::cellsOf(part, 2, 1));
}

// U+0081 and its kind are the bytes windows-1252 leaves undefined; a reader
// decoding by the file's code page refused the whole file over one of them.
TEST_F(WorksheetReadersTest, XlrdReadsTheCodePagesUndefinedBytesAsQuestionMarks) {
  const CellTable cells = {
      {u"a\u0081b", u"\u008D", u"\u008F\u0090\u009D"},
      {u"\u0081\u010D", u"\u20AC\u0178", u"plain"},  // wide and narrow cells alike
  };
  testing::fill(on.grid, cells);
  exportAll();
  const CellTable shown = {{u"a?b", u"?", u"???"}, {u"??", u"\u20AC\u0178", u"plain"}};
  EXPECT_EQ(testing::readWithXlrd(sheet(), dir), testing::cellsOf(shown));
}

TEST_F(WorksheetReadersTest, GnumericReadsTheGridsTexts) {
  ASSERT_TRUE(testing::hasProgram("ssconvert")) << "ssconvert is required (Debian package gnumeric)";
  exportAll();
  EXPECT_EQ(testing::readWithGnumeric(sheet(), dir), testing::cellsOf(kMixedCells));
}

TEST_F(WorksheetReadersTest, LibreOfficeReadsTheGridsTexts) {
  ASSERT_TRUE(testing::hasProgram("soffice")) << "LibreOffice is required (Debian package libreoffice-calc-nogui)";
  exportAll();
  EXPECT_EQ(testing::readWithLibreOffice(sheet(), dir), testing::cellsOf(kMixedCells));
}

TEST_F(WorksheetReadersTest, ReadersSeeEveryCellButTheOneLeftOut) {
  ASSERT_TRUE(testing::hasProgram("ssconvert")) << "ssconvert is required (Debian package gnumeric)";
  CellTable cells = {{u"before", String(300, u'L'), u"after"}, {u"é", u"", u"end"}};
  testing::fill(on.grid, cells);
  EXPECT_EQ(testing::errorOf([&] { exportAll(); }), 6);
  cells[0][1].clear();
  EXPECT_EQ(testing::readWithXlrd(sheet(), dir), testing::cellsOf(cells));
  EXPECT_EQ(testing::readWithGnumeric(sheet(), dir), testing::cellsOf(cells));
}

}  // namespace
}  // namespace korvel

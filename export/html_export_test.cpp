/*
 * Exports small grids through SaveAllToHtml and SaveSelectionToHtml and compares the file on disk
 * with the exact bytes wanted. The fixture gives each test a fresh grid, temporary folder and file
 * channels; a test fills the grid, exports it to the one page path and reads that path back. The
 * last test compares the cell texts that readHtml finds in the page instead of its bytes.
 */
#include "export/html_export.h"

#include <gtest/gtest.h>

#include "export/external_readers.h"
#include "platform/flex_grid_test_support.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::CellTable;

// Spelled out again because the exporter's markup is private to its own source file; a change of
// the markup there needs the same change here.
const std::string kHead =
    "<html><head><meta http-equiv='Content-Language' content='en-us'>"
    "<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'></head>";
const std::string kTableStart = "<body><table border=1 width=100%>";
const std::string kTableEnd = "</table></body></html>";

class HtmlExportTest : public ::testing::Test {
 protected:
  std::filesystem::path page() const { return dir / "grid.html"; }
  String file() const { return testing::pathText(page()); }
  std::string written() const { return testing::contentsOf(page()); }

  // Stands before grid, which is a reference into it: members are initialised in the order they
  // are declared.
  testing::GridOnHost on{2, 2};
  FlexGrid& grid = on.grid;
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(HtmlExportTest, ThePageIsTheHeadAndOneTableOfTheCells) {
  testing::fill(grid, {{u"a", u""}});
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(written(), kHead + kTableStart + "<tr><td>a</td><td>&nbsp;</td></tr>" + kTableEnd);
  // 145 bytes of head, 33 that open the table, 34 for the row and 22 that close the page.
  EXPECT_EQ(written().size(), 234u);
}

TEST_F(HtmlExportTest, EmptyRangesGiveAnEmptyTable) {
  const std::string empty = kHead + kTableStart + kTableEnd;
  testing::fill(grid, {});
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(written(), empty);
  EXPECT_EQ(empty.size(), 200u);

  testing::fill(grid, {{u"a", u"b"}, {u"c", u"d"}});
  // Rows 1 to 0 name no row, so no tr is written; rows 0 to 1 with columns 1 to 0, further down,
  // give two rows without cells.
  SaveSelectionToHtml(grid, *files, file(), 1, 0, 0, 1);
  EXPECT_EQ(written(), empty);
  SaveSelectionToHtml(grid, *files, file(), 0, 1, 1, 0);
  EXPECT_EQ(written(), kHead + kTableStart + "<tr></tr><tr></tr>" + kTableEnd);
}

TEST_F(HtmlExportTest, CellTextIsEscapedAndWindows1252) {
  // Spaces stay as they are, since the filler stands for an empty text alone, and a cell that
  // spells out the filler has its ampersand escaped. The letter outside windows-1252 becomes a
  // question mark.
  testing::fill(grid, {{u"<b>x</b> & y", u"   ", u"&nbsp;", u"Zoë €5 Жx \"q\" 'a'"}});
  SaveSelectionToHtml(grid, *files, file(), 0, 0, 0, 3);
  // The literal is split after \x80 because a hex escape would take the digit 5 in as well.
  EXPECT_EQ(written(), kHead + kTableStart +
                           "<tr><td>&lt;b&gt;x&lt;/b&gt; &amp; y</td><td>   </td><td>&amp;nbsp;</td>"
                           "<td>Zo\xEB \x80" "5 ?x \"q\" 'a'</td></tr>" +
                           kTableEnd);
}

TEST_F(HtmlExportTest, APageReplacesALongerFile) {
  testing::writeFile(page(), std::string(5000, 'x'));
  testing::fill(grid, {{u"a"}});
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(written(), kHead + kTableStart + "<tr><td>a</td></tr>" + kTableEnd);
}

TEST_F(HtmlExportTest, AGridFailureComesBeforeTheFileIsTouched) {
  testing::fill(grid, {{u"a", u"b"}});
  EXPECT_EQ(testing::errorOf([&] { SaveSelectionToHtml(grid, *files, file(), 0, 0, 1, 1); }), 381);
  // The page is built in full before ReplaceFile runs, so a cell the grid refuses leaves neither a
  // page nor a sibling file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  testing::writeFile(page(), "earlier");
  EXPECT_EQ(testing::errorOf([&] { SaveSelectionToHtml(grid, *files, file(), 0, -1, 0, 0); }), 381);
  EXPECT_EQ(written(), "earlier");
}

TEST_F(HtmlExportTest, AnHtmlParserReadsBackTheGridsTexts) {
  const CellTable cells = {
      {u"Name", u"Amount", u"Note"},
      {u"Zoë Ångström", u"12.5", u"<script>alert('x')</script>"},
      {u"", u"a & b && c", u"&amp; is not &"},
      {u"  spaced  ", u"\"quoted\"", u"€ – “curly” …"},
      {u"x<y>z", u"", u"Ünïcödé ß"},
  };
  testing::fill(grid, cells);
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(testing::readHtml(page(), dir), testing::cellsOf(cells));

  SaveSelectionToHtml(grid, *files, file(), 1, 1, 3, 2);
  CellTable part = {{cells[1][1], cells[1][2]}, {cells[2][1], cells[2][2]}, {cells[3][1], cells[3][2]}};
  EXPECT_EQ(testing::readHtml(page(), dir), testing::cellsOf(part));
}

}  // namespace
}  // namespace korvel

/*
 * Checks the HTML export in two ways: byte for byte against expected pages, and by reading the
 * page back with an HTML parser and comparing the cells. The tests fill the fixture's grid, export
 * it to one path in a temporary folder and look at the file there. The byte checks pin the markup,
 * the escaping and the windows-1252 encoding; the parser checks show that a reader gets the cells'
 * texts back. Failing exports must leave the folder or an earlier file as it was.
 */
#include "korvel/export/html_export.h"

#include <gtest/gtest.h>

#include "testing/external_readers.h"
#include "testing/flex_grid_checks.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::CellTable;

// The page's fixed parts are spelled out again here, so a changed byte in the export fails the
// tests.
const std::string kHead =
    "<html><head><meta http-equiv='Content-Language' content='en-us'>"
    "<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'></head>";
const std::string kTableStart = "<body><table border=1 width=100%>";
const std::string kTableEnd = "</table></body></html>";

// The member grid is a reference into on, so on must stay declared before it.
class HtmlExportTest : public ::testing::Test {
 protected:
  std::filesystem::path page() const { return dir / "grid.html"; }
  String file() const { return testing::pathText(page()); }
  std::string written() const { return testing::contentsOf(page()); }

  testing::GridOnHost on{2, 2};
  FlexGrid& grid = on.grid;
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(HtmlExportTest, ThePageIsTheHeadAndOneTableOfTheCells) {
  testing::fill(grid, {{u"a", u""}});
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(written(), kHead + kTableStart + "<tr><td>a</td><td>&nbsp;</td></tr>" + kTableEnd);
  // The 200 bytes of an empty table plus 34 for the row.
  EXPECT_EQ(written().size(), 234u);
}

TEST_F(HtmlExportTest, EmptyRangesGiveAnEmptyTable) {
  const std::string empty = kHead + kTableStart + kTableEnd;
  testing::fill(grid, {});
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(written(), empty);
  EXPECT_EQ(empty.size(), 200u);

  testing::fill(grid, {{u"a", u"b"}, {u"c", u"d"}});
  // The last row lies before the first, so the row loop does not run. Such a rectangle holds no
  // cells and skips the check against the grid.
  SaveSelectionToHtml(grid, *files, file(), 1, 0, 0, 1);
  EXPECT_EQ(written(), empty);
  // Here only the columns are reversed: rows 0 and 1 are still written, each without cells.
  SaveSelectionToHtml(grid, *files, file(), 0, 1, 1, 0);
  EXPECT_EQ(written(), kHead + kTableStart + "<tr></tr><tr></tr>" + kTableEnd);
}

TEST_F(HtmlExportTest, CellTextIsEscapedAndWindows1252) {
  testing::fill(grid, {{u"<b>x</b> & y", u"   ", u"&nbsp;", u"Zoë €5 Жx \"q\" 'a'"}});
  SaveSelectionToHtml(grid, *files, file(), 0, 0, 0, 3);
  // Only an empty cell becomes a non-breaking space; three spaces stay as they are, and a cell
  // holding the entity's own text has its ampersand escaped. The literal is split after \x80
  // because the 5 would otherwise be read as part of the hex escape.
  EXPECT_EQ(written(), kHead + kTableStart +
                           "<tr><td>&lt;b&gt;x&lt;/b&gt; &amp; y</td><td>   </td><td>&amp;nbsp;</td>"
                           "<td>Zo\xEB \x80" "5 &#1046;x \"q\" 'a'</td></tr>" +
                           kTableEnd);
}

// Characters the code page lacks become decimal references to their code
// points; those it has stay one byte each, so the page stays windows-1252.
TEST_F(HtmlExportTest, CharactersOutsideTheCodePageAreWrittenAsReferences) {
  const String loneHigh(1, char16_t(0xD83D)), loneLow(1, char16_t(0xDE00));
  struct Case {
    String cell;
    std::string written;
  };
  // The emoji is the pair D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is 128512. In
  // the lone surrogates' case a low one comes before a high one, which is no pair, so each gives
  // its own replacement character. Strings with a NUL are given their length, since a plain
  // literal would end at it.
  const Case cases[] = {
      {u"Dvořák, Čapek", "Dvo&#345;\xE1k, &#268;apek"},
      {u"Łódź Wałęsa", "&#321;\xF3" "d&#378; Wa&#322;&#281;sa"},
      {u"Ștefan Țară", "&#536;tefan &#538;ar&#259;"},
      {u"Šárka € ?", "\x8A\xE1rka \x80 ?"},
      {u"ok 😀!", "ok &#128512;!"},
      {u"a" + loneHigh + u"b" + loneLow + loneHigh, "a&#65533;b&#65533;&#65533;"},
      // A reference to 128 would read back as the euro sign, so the control character cannot be kept.
      {String(1, char16_t(0x80)), "&#65533;"},
      {u"ř<&>", "&#345;&lt;&amp;&gt;"},
      // A page cannot carry NUL: readers drop it or read it as the replacement character.
      {String(u"a\0b", 3), "a&#65533;b"},
      {String(u"\0\u010D", 2), "&#65533;&#269;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    testing::fill(grid, {{c.cell}});
    SaveAllToHtml(grid, *files, file());
    EXPECT_EQ(written(), kHead + kTableStart + "<tr><td>" + c.written + "</td></tr>" + kTableEnd);
  }
}

TEST_F(HtmlExportTest, AnHtmlParserReadsBackCharactersOutsideTheCodePage) {
  const CellTable cells = {
      {u"Antonín Dvořák", u"Karel Čapek", u"Jiří Šťastný"},
      {u"Lech Wałęsa", u"Łódź", u"Zażółć gęślą jaźń"},
      {u"Ștefan cel Mare", u"Țară", u"Brâncuși"},
      {u"😀 and 👍🏽", u"Жx & ř <y>", u"∑ ✓ 中文 ﬁ"},
  };
  testing::fill(grid, cells);
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(testing::readHtml(page(), dir), testing::cellsOf(cells));

  // An unpaired surrogate is the one kind of text here that does not come back as it was: the
  // reader gets U+FFFD.
  testing::fill(grid, {{u"a" + String(1, char16_t(0xDC00)) + u"b"}});
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(testing::readHtml(page(), dir), testing::cellsOf({{u"a\uFFFDb"}}));
}

TEST_F(HtmlExportTest, APageReplacesALongerFile) {
  // The new page is only 219 bytes, so writing over the old file without cutting it would leave a
  // tail of x.
  testing::writeFile(page(), std::string(5000, 'x'));
  testing::fill(grid, {{u"a"}});
  SaveAllToHtml(grid, *files, file());
  EXPECT_EQ(written(), kHead + kTableStart + "<tr><td>a</td></tr>" + kTableEnd);
}

TEST_F(HtmlExportTest, AGridFailureComesBeforeTheFileIsTouched) {
  testing::fill(grid, {{u"a", u"b"}});
  // The grid has one row, so the corner at row 1 is outside. The empty folder then shows that not
  // even a temporary file was begun.
  EXPECT_EQ(testing::errorOf([&] { SaveSelectionToHtml(grid, *files, file(), 0, 0, 1, 1); }), 381);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  testing::writeFile(page(), "earlier");
  // The first corner is checked as well as the last: column -1 is refused although the last
  // corner, 0, 0, is a cell.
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

  // Both bounds are inclusive, so this takes rows 1 to 3 of columns 1 and 2, leaving out the
  // heading row and the names.
  SaveSelectionToHtml(grid, *files, file(), 1, 1, 3, 2);
  CellTable part = {{cells[1][1], cells[1][2]}, {cells[2][1], cells[2][2]}, {cells[3][1], cells[3][2]}};
  EXPECT_EQ(testing::readHtml(page(), dir), testing::cellsOf(part));
}

}  // namespace
}  // namespace korvel

// The .xlsx export read back by a real reader (Python's openpyxl), and its
// refusals, which leave the file that was there.
#include "korvel/export/xlsx_export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "testing/expect_error.h"
#include "testing/external_readers.h"
#include "testing/flex_grid_checks.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::CellTable;

// Prints each non-empty cell as "row col kind bold value", the value as the
// hex of its UTF-8 text or as repr of its number; then each column's width
// and whether it is hidden; then the sum of all numbers.
constexpr const char* kReadScript = R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
total = 0
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None:
            continue
        if cell.data_type == "n":
            total += cell.value
            shown = repr(float(cell.value))
        else:
            shown = cell.value.encode("utf-8").hex()
        print("cell", cell.row - 1, cell.column - 1, cell.data_type, int(bool(cell.font.b)), shown, cell.number_format)
for letter, dimension in sorted(sheet.column_dimensions.items()):
    print("width", letter, dimension.min, dimension.max, dimension.width, int(bool(dimension.hidden)))
print("sum", repr(float(total)))
)PY";

// One cell line of the read script. Only one of text and number is filled, as kind says; the other
// stays empty or 0.
struct ReadCell {
  char kind;  // 's' text, 'n' number
  bool bold;
  String text;  // a text cell's text
  double number;
  std::string format;
};

// The cells are keyed by 0-based row and column, and the map's order is row by row, which lets a
// test list the formats of one row from left to right.
struct ReadSheet {
  std::map<std::pair<int, int>, ReadCell> cells;
  std::vector<std::string> widths;  // "min max width hidden" per column group
  double sum = 0;
};

// The script sends texts as hex because a tab, space or line break in them would split its lines
// and words. Two digits make one byte, so "c39f" becomes the two bytes of ß before the UTF-8 is
// decoded.
String fromHex(const std::string& hex) {
  std::string utf8;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) utf8.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return fromUtf8(utf8);
}

class XlsxExportTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a missing reader is reported as such
  // and not as an unreadable workbook.
  void SetUp() override {
    testing::CommandResult check = testing::run(testing::python() + " -c 'import openpyxl'");
    ASSERT_EQ(check.status, 0) << "openpyxl is required (Debian package python3-openpyxl):\n" << check.output;
  }

  std::filesystem::path book() const { return dir / "grid.xlsx"; }
  void exportAll() { SaveAllToXlsx(on.grid, *files, testing::pathText(book())); }

  // The script is written beside the workbook and stays there, so a test that counts the folder's
  // entries must not call this first. A reader that fails is recorded with ADD_FAILURE, since the
  // ASSERT macros cannot return from a function with a result; the caller then gets an empty
  // sheet.
  ReadSheet read() {
    auto script = dir / "read_xlsx.py";
    testing::writeFile(script, kReadScript);
    testing::CommandResult result = testing::run(testing::python() + " " + testing::quoted(script.string()) + " " +
                                                 testing::quoted(book().string()));
    ReadSheet sheet;
    if (result.status != 0) {
      ADD_FAILURE() << "openpyxl could not read " << book() << ":\n" << result.output;
      return sheet;
    }
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string what;
      words >> what;
      if (what == "cell") {
        int row, col, bold;
        std::string kind, value;
        ReadCell cell{};
        // The order must match the script's print. The format comes last and is read up to the
        // first space, which suffices for the formats compared here, such as 0.00.
        words >> row >> col >> kind >> bold >> value >> cell.format;
        cell.kind = kind[0];
        cell.bold = bold != 0;
        if (cell.kind == 'n')
          cell.number = std::stod(value);
        else
          cell.text = fromHex(value);
        sheet.cells[{row, col}] = cell;
      } else if (what == "width") {
        std::string letter, rest;
        words >> letter;
        std::getline(words, rest);
        // After the column letter the rest of the line still starts with a space, which is
        // dropped: "width A 1 2 14.28515625 0" becomes "1 2 14.28515625 0".
        sheet.widths.push_back(rest.substr(1));
      } else if (what == "sum") {
        words >> sheet.sum;
      }
    }
    return sheet;
  }

  testing::GridOnHost on{2, 2};
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(XlsxExportTest, AReaderFindsTextsAsTheyAreAndNumbersThatSum) {
  // 20003 UTF-16 units are within the limit of 32767, although the text takes 40003 bytes in
  // UTF-8. The limit has to be counted in units for this cell to pass.
  const String longText = String(20000, u'ß') + u"end";
  const CellTable cells = {
      {u"Name", u"Amount", u"Code", u"Note"},
      {u"Zoë Ångström", u"12.5", u"007", u"1e5 km"},
      {u"漢字 и кириллица", u"-3", u"+3", u"tab\there\r\nand a line"},
      {u"😀 beyond the first plane", u"1250.75", u"12345678901234567890", u"=1+1"},
      {u"", u"0.25", u"1e5", longText},
      {u"zero\u0000inside", u"", u"<b>&amp;</b>", u"\u0001 control"},
  };
  testing::fill(on.grid, cells);
  on.grid.put_FixedRows(1);
  exportAll();
  ReadSheet sheet = read();

  // The only cells that may arrive as numbers. Texts such as 007, +3, 1e5 and the twenty-digit
  // code would lose their form as numbers, so they must come back as text, and =1+1 must not
  // become a formula.
  const std::map<std::pair<int, int>, double> numbers = {
      {{1, 1}, 12.5}, {{2, 1}, -3}, {{3, 1}, 1250.75}, {{4, 1}, 0.25}};
  std::size_t nonEmpty = 0;
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      const String& text = cells[r][c];
      if (text.empty()) continue;
      ++nonEmpty;
      SCOPED_TRACE(::testing::Message() << "row " << r << ", column " << c);
      auto found = sheet.cells.find({int(r), int(c)});
      ASSERT_NE(found, sheet.cells.end());
      const ReadCell& cell = found->second;
      // Row 0 is the one fixed row, and writeWorkbook makes the cells of fixed rows bold.
      EXPECT_EQ(cell.bold, r == 0);
      if (auto number = numbers.find({int(r), int(c)}); number != numbers.end()) {
        EXPECT_EQ(cell.kind, 'n');
        EXPECT_EQ(cell.number, number->second);
      } else {
        EXPECT_EQ(cell.kind, 's');
        // The worksheet's escaped forms of control characters are its own;
        // openpyxl hands them over unread.
        String expected;
        // Builds what openpyxl shows for the escaped characters: a carriage return is expected as
        // _x000D_, while tab and line feed stand as they are. Such an escape is seven characters,
        // which with the closing zero fills the buffer of 8.
        for (char16_t ch : text) {
          if (ch < 0x20 && ch != u'\t' && ch != u'\n') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_x%04X_", unsigned(ch));
            expected += fromUtf8(escaped);
          } else {
            expected += ch;
          }
        }
        // Compared inside EXPECT_TRUE so that a failure prints the first 80 bytes and not the
        // whole long text twice.
        EXPECT_TRUE(cell.text == expected) << toUtf8(cell.text).substr(0, 80);
      }
    }
  // Equal counts show that the empty cells were not written at all.
  EXPECT_EQ(sheet.cells.size(), nonEmpty);
  // These values and their sum, 1260.5, are exact in binary, so plain equality holds.
  EXPECT_EQ(sheet.sum, 12.5 - 3 + 1250.75 + 0.25);
}

TEST_F(XlsxExportTest, NumbersKeepTheDecimalsTheirTextShows) {
  // The number's format repeats the decimals of the text: 12.50 has two and gets 0.00, though its
  // value is 12.5. A text with an exponent gets a scientific format, so 1.5E+16 with its one
  // decimal gives 0.0E+00.
  testing::fill(on.grid, {{u"12.50", u"7", u"0.125", u"0.142857142857143", u"1E-05", u"1.5E+16"}});
  exportAll();
  ReadSheet sheet = read();
  std::vector<std::string> formats;
  for (const auto& [place, cell] : sheet.cells) formats.push_back(cell.format);
  EXPECT_EQ(formats,
            (std::vector<std::string>{"0.00", "0", "0.000", "0.000000000000000", "0E+00", "0.0E+00"}));
}

// Texts XML 1.0 cannot carry, or that a reader would take for an escape,
// each in its own row.
const std::vector<String> kEscapedTexts = {
    String(u"nul\u0000here", 8),
    u"\u0001\u0008\u000B\u000C\u001F controls",
    u"cr\rlf\ntab\tend",
    u"\uFFFE and \uFFFF",
    u"_x0041_",
    u"_x005F_",
    u"a_x00e9_b",
    u"__x0041__x0042_",
    u"_xD600\r_x1\uFFFE_x12_x0041_",
    u"_x12345_ _x004_ _x1_ _xAbC_ _X0041_ _x00G1_ _x_",
    u"\uFDD0 \U0010FFFF _",
    u"plain",
};

// The escaped forms decode back to each text, and every part of the package
// is well-formed XML: Python's own parser reads it.
constexpr const char* kDecodeScript = R"PY(
import re, sys, zipfile
import xml.etree.ElementTree as ET
book = zipfile.ZipFile(sys.argv[1])
parts = {name: ET.fromstring(book.read(name)) for name in book.namelist() if name.endswith((".xml", ".rels"))}
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
shared = [("".join(t.text or "" for t in si.iter("{%s}t" % ns["m"])))
          for si in parts.get("xl/sharedStrings.xml", ET.Element("x")).findall("m:si", ns)]
decode = lambda text: re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)
for c in parts["xl/worksheets/sheet1.xml"].iter("{%s}c" % ns["m"]):
    if c.get("t") == "inlineStr":
        text = "".join(t.text or "" for t in c.iter("{%s}t" % ns["m"]))
    elif c.get("t") == "s":
        text = shared[int(c.find("m:v", ns).text)]
    else:
        continue
    row = int(re.sub("[A-Z]", "", c.get("r"))) - 1
    print(row, 0, decode(text).encode("utf-8", "surrogatepass").hex())
)PY";

TEST_F(XlsxExportTest, TextsXmlCannotCarryAreEscapedAndDecodeBack) {
  CellTable cells;
  testing::Cells expected;
  for (const String& text : kEscapedTexts) {
    // The row is the table's size before the text is added. The expected text goes through UTF-8
    // and back, as the decoded one does on its way out of the script.
    expected[{int(cells.size()), 0}] = fromUtf8(toUtf8(text));
    cells.push_back({text});
  }
  // Half of a surrogate pair alone is no character and has no UTF-8 form, so U+FFFD is expected in
  // its place. The row was already added, hence size() - 1 below.
  cells.push_back({String{u'a', char16_t(0xD800), u'b'}});
  expected[{int(cells.size()) - 1, 0}] = u"a\uFFFDb";
  testing::fill(on.grid, cells);
  exportAll();

  auto script = dir / "decode_xlsx.py";
  testing::writeFile(script, kDecodeScript);
  testing::CommandResult result = testing::run(testing::python() + " " + testing::quoted(script.string()) + " " +
                                               testing::quoted(book().string()));
  ASSERT_EQ(result.status, 0) << result.output;
  testing::Cells decoded;
  std::istringstream lines(result.output);
  int row, col;
  for (std::string hex; lines >> row >> col >> hex;) decoded[{row, col}] = fromHex(hex);
  EXPECT_EQ(decoded, expected);

  // Only the LibreOffice comparison depends on the program. The decoding above has been checked by
  // then, though the test is shown as skipped.
  if (!testing::hasProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  // LibreOffice makes a carriage return a line feed in some cells, not in others.
  auto carriageReturnsAsLineFeeds = [](testing::Cells cells) {
    // Works on its own copy, and is applied to both sides, so expected keeps its carriage returns
    // and either reading of them passes.
    for (auto& [place, text] : cells) std::replace(text.begin(), text.end(), u'\r', u'\n');
    return cells;
  };
  EXPECT_EQ(carriageReturnsAsLineFeeds(testing::readWithLibreOffice(book(), dir)),
            carriageReturnsAsLineFeeds(expected));
}

// Twips at 96 pixels an inch; a hidden
// column stays hidden and a never-sized one has the grid's default width.
TEST_F(XlsxExportTest, TheGridsColumnWidthsAreCarriedOver) {
  // Columns 0 and 1 get equal widths so that setColumnWidths joins them into one run, shown as "1
  // 2". The last column is never sized.
  testing::fill(on.grid, {{u"a", u"b", u"c", u"d", u"e"}});
  on.grid.put_ColWidth(0, 1500);  // 100 pixels
  on.grid.put_ColWidth(1, 1500);
  on.grid.put_ColWidth(2, 0);
  on.grid.put_ColWidth(3, 3000);  // 200 pixels
  exportAll();
  // 1500 twips at 15 a pixel are 100 pixels; 100 / 7 in whole 256ths is 3657 / 256, or
  // 14.28515625. The unsized column's 9.5703125 is 2450 / 256, which is 67 pixels.
  ReadSheet sheet = read();
  // openpyxl gives each run of columns as "first last width hidden", 1-based,
  // the width as stored: pixels over 7 in 256ths, a hidden column's 0.
  EXPECT_EQ(sheet.widths, (std::vector<std::string>{"1 2 14.28515625 0", "3 3 0.0 1", "4 4 28.5703125 0",
                                                     "5 5 9.5703125 0"}));
}

TEST_F(XlsxExportTest, ColumnsFromOneOnStartTheWorksheetWithTheirWidths) {
  testing::fill(on.grid, {{u"", u"head", u"more"}, {u"", u"x", u"12"}});
  // The column left out has a width of its own; if widths did not move along with the cells, its
  // 200 pixels would show up as the first group.
  on.grid.put_ColWidth(0, 3000);
  on.grid.put_ColWidth(1, 1500);  // 100 pixels
  on.grid.put_ColWidth(2, 0);
  SaveColumnsToXlsx(on.grid, *files, testing::pathText(book()), 1);
  ReadSheet sheet = read();
  // The hidden column's cells are counted too: hiding sets a width and drops no content.
  EXPECT_EQ(sheet.cells.size(), 4u);
  // Looking up a missing place adds an empty cell, so a cell that went astray fails the
  // comparison.
  EXPECT_TRUE((sheet.cells[std::pair(0, 0)].text == u"head"));
  EXPECT_TRUE((sheet.cells[std::pair(1, 0)].text == u"x"));
  EXPECT_EQ(sheet.cells[std::pair(1, 1)].number, 12);
  EXPECT_EQ(sheet.widths, (std::vector<std::string>{"1 1 14.28515625 0", "2 2 0.0 1"}));
}

// One way to make a grid too big: shape changes a fresh grid, and says is the whole description
// expected from the error.
struct Refusal {
  const char* name;
  std::function<void(FlexGrid&)> shape;
  const char* says;
};

TEST_F(XlsxExportTest, WhatAWorksheetCannotHoldIsRefusedAndTheOldFileStays) {
  // Each case is one past its limit. Too many rows or columns are refused by checkFits before a
  // file is begun, but the long text is met only in row 2, after the writing has started, so that
  // case also shows the unfinished file being dropped. Its é takes two bytes in UTF-8, yet 32768
  // characters are reported.
  const Refusal refusals[] = {
      {"rows", [](FlexGrid& grid) { grid.put_Rows(Xlsx::LastRow + 1); },
       "the grid has 1048577 rows; an .xlsx worksheet holds at most 1048576"},
      {"columns", [](FlexGrid& grid) { grid.put_Cols(Xlsx::LastColumn + 1); },
       "the grid has 16385 columns; an .xlsx worksheet holds at most 16384"},
      {"text",
       [](FlexGrid& grid) {
         grid.put_Rows(3);
         grid.put_TextMatrix(2, 1, String(Xlsx::MaxTextLength + 1, u'é'));
       },
       "the cell at grid row 2, column 1 holds 32768 characters; an .xlsx cell holds at most 32767"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    // A new grid for each case, so that the size one refusal needs does not carry over to the
    // next.
    testing::GridOnHost grid{2, 2};
    grid.grid.put_TextMatrix(0, 0, u"kept");
    testing::writeFile(book(), "the old file");
    try {
      refusal.shape(grid.grid);
      SaveAllToXlsx(grid.grid, *files, testing::pathText(book()));
      ADD_FAILURE() << "nothing was refused";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), ErrorNumber::Overflow);
      EXPECT_EQ(e.description(), refusal.says);
    }
    EXPECT_EQ(testing::contentsOf(book()), "the old file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file stays";
  }
}

// The writer's temporary files are written unchecked: a file-size limit (or a
// full disk) cutting them short must fail the export, not leave a truncated
// workbook reported as written. Texts that compress well keep the package
// itself under the limit.
TEST_F(XlsxExportTest, RowsCutShortByAFileSizeLimitFailTheExportAndTheOldFileStays) {
  // In this style the child process starts the test program anew and runs this test up to the
  // EXPECT_EXIT. The limit and the signal setting below therefore hold only in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  on.grid.put_Rows(30000);
  // The repeated texts alone are 30000 times 4 bytes, 120000 in all, far above the limit of 20480,
  // so the rows' temporary file is sure to be cut short.
  for (Long r = 0; r < 30000; ++r) on.grid.put_TextMatrix(r, 0, u"same");
  testing::writeFile(book(), "the old file");
  auto exportUnderLimit = [&](rlim_t bytes) {
    // By default this signal ends a process that writes past the limit. Ignored, it lets the write
    // fail with an error code, which the export has to notice.
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {bytes, bytes};
    // A status of its own, so that a limit that could not be set is not taken for a result of the
    // export.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(100);
    try {
      exportAll();
    } catch (const Error& e) {
      std::fprintf(stderr, "error %d: %s\n", int(e.number()), e.description().c_str());
      // The error number serves as exit status; 57 fits into the eight bits a status keeps. _Exit
      // leaves at once, without returning into the test.
      std::_Exit(int(e.number()));
    }
    // Status 0 means that the export reported success, which the expectation below rejects.
    std::_Exit(0);
  };
  // Both must match, the status and the text on standard error. The text shows that
  // requireRowsWritten found the failure, since the words before the last colon are its own.
  EXPECT_EXIT(exportUnderLimit(20 * 1024), ::testing::ExitedWithCode(ErrorNumber::DeviceIOError),
              "error 57: cannot write the worksheet's rows to their temporary file: Device I/O error");
  EXPECT_EQ(testing::contentsOf(book()), "the old file");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file stays";
}

TEST_F(XlsxExportTest, ProgressIsToldRowByRow) {
  testing::fill(on.grid, {{u"a"}, {u"b"}, {u"c"}});
  std::vector<std::pair<Long, Long>> told;
  SaveAllToXlsx(on.grid, *files, testing::pathText(book()),
                [&](Long done, Long total) { told.emplace_back(done, total); });
  // The full list is compared, so a call before the first row, a repeated one or an extra one at
  // the end would fail. The count is of finished rows and starts at 1.
  EXPECT_EQ(told, (std::vector<std::pair<Long, Long>>{{1, 3}, {2, 3}, {3, 3}}));
}

}  // namespace
}  // namespace korvel

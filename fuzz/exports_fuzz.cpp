// Both exports over arbitrary cell texts, of the whole grid or of any
// rectangle. The HTML page must tokenize into the export's own tags alone,
// with every cell's text coming back from its bytes and entities; the
// worksheet must split into its records, one label per cell it can hold in
// row-major order with that cell's bytes, and error 6 exactly when a cell was
// left out. A failed export leaves the old file and no temporary file.
#include <cstdint>
#include <optional>
#include <vector>

#include "korvel/export/html_export.h"
#include "korvel/export/spreadsheet_export.h"
#include "fuzz/biff_records.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_files.h"
#include "fuzz/windows1252.h"
#include "korvel/platform/base/text.h"
#include "testing/flex_grid_checks.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

constexpr std::string_view kPageStart =
    "<html><head><meta http-equiv='Content-Language' content='en-us'>"
    "<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'></head>"
    "<body><table border=1 width=100%>";
constexpr std::string_view kPageEnd = "</table></body></html>";
constexpr std::string_view kOldFile = "the file before the export";

struct Rectangle {
  Long firstRow, firstCol, lastRow, lastCol;
  bool inside(const FlexGrid& grid) const {
    bool none = firstRow > lastRow || firstCol > lastCol;
    return none || (firstRow >= 0 && firstCol >= 0 && lastRow < grid.get_Rows() && lastCol < grid.get_Cols());
  }
};

// The page's cells as tokenized text: rows of cell contents, or nothing when
// anything but the export's own tags and entities appears.
class PageReader {
 public:
  explicit PageReader(std::string_view page) : page_(page) {}

  std::optional<std::vector<std::vector<std::string_view>>> rows() {
    std::vector<std::vector<std::string_view>> rows;
    if (!take(kPageStart)) return std::nullopt;
    while (take("<tr>")) {
      rows.emplace_back();
      while (take("<td>")) {
        std::size_t end = page_.find('<');
        if (end == std::string_view::npos) return std::nullopt;
        rows.back().push_back(page_.substr(0, end));
        page_.remove_prefix(end);
        if (!take("</td>")) return std::nullopt;
      }
      if (!take("</tr>")) return std::nullopt;
    }
    if (!take(kPageEnd) || !page_.empty()) return std::nullopt;
    return rows;
  }

 private:
  bool take(std::string_view token) {
    if (!page_.starts_with(token)) return false;
    page_.remove_prefix(token.size());
    return true;
  }
  std::string_view page_;
};

// A cell's content decoded as a browser reads a windows-1252 page; nothing
// when it holds markup or a malformed entity.
std::optional<String> decodeCell(std::string_view content) {
  String text;
  for (std::size_t i = 0; i < content.size(); ++i) {
    char b = content[i];
    if (b == '>') return std::nullopt;
    if (b != '&') {
      text += charOfAnsiByte(static_cast<unsigned char>(b));
      continue;
    }
    std::size_t end = content.find(';', i);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view entity = content.substr(i + 1, end - i - 1);
    i = end;
    if (entity == "amp") text += u'&';
    else if (entity == "lt") text += u'<';
    else if (entity == "gt") text += u'>';
    else if (entity == "quot") text += u'"';
    else if (entity == "nbsp") text += char16_t(0xA0);
    else if (entity.size() > 1 && entity[0] == '#') {
      bool hex = entity[1] == 'x' || entity[1] == 'X';
      std::string digits(entity.substr(hex ? 2 : 1));
      if (digits.empty() || digits.size() > 7 ||
          digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return std::nullopt;
      char32_t cp = char32_t(std::stoul(digits, nullptr, hex ? 16 : 10));
      if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return std::nullopt;
      if (cp < 0x10000) {
        text += char16_t(cp);
      } else {
        text += char16_t(0xD800 + ((cp - 0x10000) >> 10));
        text += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    } else {
      return std::nullopt;
    }
  }
  return text;
}

// Whether the page shows the cell's text: every character as itself, a
// lone surrogate (no character at all) as '?' or U+FFFD.
bool shows(StringView cell, StringView shown) {
  std::size_t j = 0;
  for (std::size_t i = 0; i < cell.size(); ++i, ++j) {
    if (j == shown.size()) return false;
    char16_t c = cell[i];
    bool pair = isHighSurrogate(c) && i + 1 < cell.size() && isLowSurrogate(cell[i + 1]);
    bool lone = !pair && (isHighSurrogate(c) || isLowSurrogate(c));
    auto byte = fuzz::ansiByteOf(c);
    // A reference in the range 128 to 159 reads as the code page's character
    // at that byte, so a control character the code page lacks shows as
    // U+FFFD; so does NUL, which a page cannot carry.
    bool unshowable = c == 0 || (!byte && c >= 0x80 && c < 0xA0);
    if (lone || unshowable) {
      if (shown[j] != u'?' && shown[j] != 0xFFFD) return false;
    } else if (pair) {
      if (j + 1 >= shown.size() || shown[j] != c || shown[j + 1] != cell[i + 1]) return false;
      ++i, ++j;
    } else if (shown[j] != c) {
      return false;
    }
  }
  return j == shown.size();
}

void checkPage(const FlexGrid& grid, const Rectangle& r, const std::string& page) {
  auto rows = PageReader(page).rows();
  expect(rows.has_value(), "the page holds markup of its own beyond the export's tags");
  const Long rowCount = r.firstRow > r.lastRow ? 0 : r.lastRow - r.firstRow + 1;
  const Long colCount = r.firstCol > r.lastCol ? 0 : r.lastCol - r.firstCol + 1;
  expect(Long(rows->size()) == rowCount, "the page has other rows than the rectangle");
  for (Long i = 0; i < rowCount; ++i) {
    expect(Long((*rows)[i].size()) == colCount, "a page row has other cells than the rectangle");
    for (Long j = 0; j < colCount; ++j) {
      const String cell = grid.get_TextMatrix(r.firstRow + i, r.firstCol + j);
      const std::string_view content = (*rows)[i][j];
      if (cell.empty()) {
        expect(content == "&nbsp;", "an empty cell is not written as &nbsp;");
        continue;
      }
      const auto shown = decodeCell(content);
      expect(shown.has_value(), "a cell's text became markup: " + std::string(content));
      expect(shows(cell, *shown), "the page shows other text than the cell holds: " + toUtf8(cell));
    }
  }
}

void checkWorksheet(const FlexGrid& grid, const Rectangle& r, const std::string& file, bool raisedLeftOut) {
  const auto records = splitRecords(file);
  expect(records.has_value(), "the worksheet does not split into records by their lengths");
  std::vector<WorksheetRecord> labels;
  for (const WorksheetRecord& record : *records)
    if (record.number == biff::Label) labels.push_back(record);
  std::vector<WorksheetRecord> expected;
  bool leftOut = false;
  for (Long row = r.firstRow; row <= r.lastRow; ++row)
    for (Long col = r.firstCol; col <= r.lastCol; ++col) {
      const std::string bytes = asWorksheetBytes(ansiOf(grid.get_TextMatrix(row, col)));
      if (bytes.size() > 255) {
        leftOut = true;
        continue;
      }
      std::string body;
      appendWord(body, std::uint16_t(row));
      appendWord(body, std::uint16_t(col));
      body += std::string{0, 0, 1};  // not hidden or locked, format 0 in font 0, left-aligned
      body += char(bytes.size());
      expected.push_back({biff::Label, body + bytes});
    }
  expect(labels == expected, "the labels do not hold the cells' bytes, one per cell it can hold, in order");
  expect(raisedLeftOut == leftOut, "error 6 without a cell left out, or a cell left out without it");
  expect(records->size() >= 3 && (*records)[records->size() - 3].number == biff::Protect &&
             (*records)[records->size() - 2].number == biff::HorizontalPageBreaks &&
             records->back().number == biff::Eof,
         "the worksheet does not end in its protection, page breaks and end records");
}

// Runs an export over a file holding older text and gives the number it
// raised. Only a whole file replaces the old one: on success, or when cells
// were left out (6); no temporary file is left either way.
template <class Export>
std::optional<Long> exportOver(const std::filesystem::path& target, Export&& run) {
  writeFile(target, kOldFile);
  const std::size_t entries = entriesIn(scratch());
  Long raised = 0;
  const bool done = completes(run, &raised);
  expect(entriesIn(scratch()) == entries, "an export leaves a file behind");
  const bool replaced = readFile(target) != kOldFile;
  expect(replaced == (done || raised == ErrorNumber::Overflow),
         "a failed export replaced the old file, or a whole one did not");
  return done ? std::nullopt : std::optional<Long>(raised);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  korvel::testing::GridOnHost host(2, 2);
  FlexGrid& grid = host.grid;
  grid.put_FixedRows(0);
  grid.put_FixedCols(0);
  grid.put_Rows(in.inRange(0, 10));
  grid.put_Cols(in.inRange(0, 6));
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) grid.put_TextMatrix(r, c, in.text(in.byte() < 240 ? 12 : 300));

  Rectangle whole{0, 0, grid.get_Rows() - 1, grid.get_Cols() - 1};
  const bool selection = in.flag();
  Rectangle r = whole;
  if (selection) {
    r.firstRow = in.inRange(-1, grid.get_Rows());
    r.firstCol = in.inRange(-1, grid.get_Cols());
    r.lastRow = in.inRange(-1, grid.get_Rows());
    r.lastCol = in.inRange(-1, grid.get_Cols());
  }
  auto files = NewPosixFileChannels();
  const std::filesystem::path html = scratch() / "page.html", xls = scratch() / "sheet.xls";
  const String htmlName = html.u16string(), xlsName = xls.u16string();

  auto htmlResult = exportOver(html, [&] {
    if (selection) SaveSelectionToHtml(grid, *files, htmlName, r.firstRow, r.firstCol, r.lastRow, r.lastCol);
    else SaveAllToHtml(grid, *files, htmlName);
  });
  expect(htmlResult.has_value() == !r.inside(grid),
         "the HTML export fails on a rectangle inside the grid, or not outside");
  if (!htmlResult) checkPage(grid, r, readFile(html));
  else expect(*htmlResult == ErrorNumber::InvalidPropertyArrayIndex, "a rectangle outside the grid raises 381");

  auto xlsResult = exportOver(xls, [&] {
    if (selection) SaveSelectionToExcel(grid, *files, xlsName, r.firstRow, r.firstCol, r.lastRow, r.lastCol);
    else SaveAllToExcel(grid, *files, xlsName);
  });
  if (!r.inside(grid)) {
    expect(xlsResult == ErrorNumber::InvalidPropertyArrayIndex,
           "a rectangle outside the grid raises 381 and keeps the file");
    return 0;
  }
  expect(!xlsResult || *xlsResult == ErrorNumber::Overflow,
         "the spreadsheet export fails other than by leaving cells out");
  checkWorksheet(grid, r, readFile(xls), xlsResult.has_value());
  return 0;
}

// A cell the worksheet cannot hold (text past 255 characters, a row or column
// past the last) is left out while every other cell is written and the file
// finished; the host then hears how many were left out in all and which came
// first. Any other failure of the writer is the file's and ends the export,
// leaving the old file.
#include "korvel/export/spreadsheet_export.h"

#include <algorithm>
#include <string>

#include "korvel/export/excel_file.h"
#include "korvel/export/grid_bounds.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/services/replace_file.h"

namespace korvel {
namespace {

constexpr Double kMarginInches = 1.5;
constexpr Long kFontPlain = 0;
constexpr Long kAlignLeft = 1;

// Why a cell is missing from the worksheet.
enum class LeftOutBecause { TooLong, PastLastColumn, PastLastRow };

// The cells the worksheet had no room for: how many, and the first met in row order.
class LeftOutCells {
 public:
  // count cells from (row, col) on along the row, all for one reason.
  void note(Long row, Long col, LongLong count, LeftOutBecause reason) {
    if (count <= 0) return;
    if (count_ == 0) {
      firstRow_ = row;
      firstCol_ = col;
      firstReason_ = reason;
    }
    count_ += count;
  }

  // Whole rows past the worksheet's last, each of cols cells from firstCol on.
  void noteRows(Long firstRow, Long lastRow, Long firstCol, LongLong cols) {
    if (cols <= 0) return;
    note(firstRow, firstCol, (LongLong(lastRow) - firstRow + 1) * cols, LeftOutBecause::PastLastRow);
    firstRowPast_ = firstRow;
    lastRowPast_ = lastRow;
  }

  void raiseIfAny() const {
    if (count_ == 0) return;
    std::string description = std::to_string(count_) + (count_ == 1 ? " cell was" : " cells were") +
                              " left out of the worksheet, the first at grid row " + std::to_string(firstRow_) +
                              ", column " + std::to_string(firstCol_);
    // The rows' own sentence gives their reason.
    if (firstReason_ == LeftOutBecause::TooLong)
      description += ": a worksheet cell holds at most " + std::to_string(ExcelFile::MaxTextLength) + " characters";
    else if (firstReason_ == LeftOutBecause::PastLastColumn)
      description += ": a worksheet has " + std::to_string(ExcelFile::LastColumn) + " columns";
    description += ".";
    if (firstRowPast_ >= 0) {
      description += firstRowPast_ == lastRowPast_ ? " Grid row " + std::to_string(firstRowPast_) + " was"
                                                   : " Grid rows " + std::to_string(firstRowPast_) + " to " +
                                                         std::to_string(lastRowPast_) + " were";
      description += " left out: a worksheet has " + std::to_string(ExcelFile::LastRow) + " rows.";
    }
    raise(ErrorNumber::Overflow, description);
  }

 private:
  LongLong count_ = 0;
  Long firstRow_ = 0;
  Long firstCol_ = 0;
  LeftOutBecause firstReason_ = LeftOutBecause::TooLong;
  Long firstRowPast_ = -1;
  Long lastRowPast_ = -1;
};

void check(Long number) {
  if (number != 0) raise(number);
}

// Where the rectangle's first grid column lands: at its own place, or at the
// worksheet's first column. Grid column c goes to worksheet column c - shift.
struct Placement {
  LongLong shift = 0;
  LongLong lastGridCol() const { return ExcelFile::LastColumn - 1 + shift; }
};

// One grid cell as a left-aligned text cell in font 0 and format "General".
void writeCell(ExcelFile& sheet, const FlexGrid& grid, Long row, Long col, Placement at, LeftOutCells& leftOut) {
  Long result =
      sheet.WriteCellText(kFontPlain, kAlignLeft, 0, row + 1, Long(col - at.shift + 1), grid.cellText(row, col), 0);
  if (result == ErrorNumber::Overflow)
    leftOut.note(row, col, 1, LeftOutBecause::TooLong);
  else
    check(result);
}

// The cells of one row from firstCol to lastCol; those past the worksheet's
// last column are counted, not written. Wide counters here and in writeRows:
// a last bound of the largest Long must still end the loop.
void writeRow(ExcelFile& sheet, const FlexGrid& grid, Long row, Long firstCol, Long lastCol, Placement at,
              LeftOutCells& leftOut) {
  LongLong lastWritten = std::min<LongLong>(lastCol, at.lastGridCol());
  for (LongLong c = firstCol; c <= lastWritten; ++c) writeCell(sheet, grid, row, Long(c), at, leftOut);
  LongLong firstPast = std::max<LongLong>(firstCol, at.lastGridCol() + 1);
  if (firstPast > lastCol) return;
  requireBlockInGrid(grid, row, Long(firstPast), row, lastCol);
  leftOut.note(row, Long(firstPast), lastCol - firstPast + 1, LeftOutBecause::PastLastColumn);
}

// The rows from firstRow to lastRow, each from firstCol to lastCol; rows past
// the worksheet's last are counted as one block, so they cost nothing per cell.
void writeRows(ExcelFile& sheet, const FlexGrid& grid, Long firstRow, Long firstCol, Long lastRow, Long lastCol,
               Placement at, LeftOutCells& leftOut) {
  LongLong lastWritten = std::min<LongLong>(lastRow, ExcelFile::LastRow - 1);
  for (LongLong r = firstRow; r <= lastWritten; ++r) writeRow(sheet, grid, Long(r), firstCol, lastCol, at, leftOut);
  Long firstPast = std::max(firstRow, ExcelFile::LastRow);
  if (firstPast > lastRow || firstCol > lastCol) return;
  requireBlockInGrid(grid, firstPast, firstCol, lastRow, lastCol);
  leftOut.noteRows(firstPast, lastRow, firstCol, LongLong(lastCol) - firstCol + 1);
}

// The fixed page setup around the cells of the rectangle.
void exportWorksheet(const FlexGrid& grid, FileChannels& files, StringView FileName, Long firstRow, Long firstCol,
                     Long lastRow, Long lastCol, Placement at) {
  LeftOutCells leftOut;
  ReplaceFile(files, FileName, [&](StringView path) {
    ExcelFile sheet(files);
    check(sheet.CreateFile(path));
    sheet.put_PrintGridLines(False);
    for (Long margin : {ExcelMargin::Top, ExcelMargin::Left, ExcelMargin::Right, ExcelMargin::Bottom})
      check(sheet.SetMargin(margin, kMarginInches));
    check(sheet.InsertHorizPageBreak(10));
    check(sheet.InsertHorizPageBreak(20));
    check(sheet.SetFont(u"Arial", 10, 0));
    check(sheet.SetFont(u"Arial", 10, 1));
    check(sheet.SetFont(u"Arial", 10, 5));
    check(sheet.SetFont(u"Courier", 12, 2));
    check(sheet.SetColumnWidth(1, 5, 18).toLong());
    writeRows(sheet, grid, firstRow, firstCol, lastRow, lastCol, at, leftOut);
    sheet.put_ProtectSpreadsheet(False);
    check(sheet.CloseFile());
  });
  leftOut.raiseIfAny();
}

}  // namespace

void SaveAllToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName) {
  exportWorksheet(grid, files, FileName, 0, 0, grid.get_Rows() - 1, grid.get_Cols() - 1, {});
}

void SaveColumnsToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName, Long FirstCol) {
  exportWorksheet(grid, files, FileName, 0, FirstCol, grid.get_Rows() - 1, grid.get_Cols() - 1, {FirstCol});
}

void SaveSelectionToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName, Long StartRow,
                          Long StartCol, Long EndRow, Long EndCol) {
  exportWorksheet(grid, files, FileName, StartRow, StartCol, EndRow, EndCol, {});
}

}  // namespace korvel

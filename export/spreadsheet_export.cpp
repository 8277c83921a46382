// A cell the worksheet cannot hold (text past 255 characters, a row past the
// last) is left out while every other cell is written and the file finished;
// the host then hears how many were left out and which came first. Any other
// failure of the writer is the file's and ends the export, leaving the old file.
#include "export/spreadsheet_export.h"

#include <string>

#include "export/excel_file.h"
#include "export/replace_file.h"
#include "platform/error.h"

namespace korvel {
namespace {

constexpr Double kMarginInches = 1.5;
constexpr Long kFontPlain = 0;
constexpr Long kAlignLeft = 1;

// The cells the worksheet had no room for, in the order they were met.
class LeftOutCells {
 public:
  void note(Long row, Long col) {
    if (LongLong(row) + 1 > ExcelFile::LastRow) {
      if (firstRowPast_ < 0) firstRowPast_ = row;
      lastRowPast_ = row;
      return;
    }
    if (count_++ == 0) {
      firstRow_ = row;
      firstCol_ = col;
      firstReason_ = LongLong(col) + 1 > ExcelFile::LastColumn
                         ? "a worksheet has " + std::to_string(ExcelFile::LastColumn) + " columns"
                         : "a worksheet cell holds at most " + std::to_string(ExcelFile::MaxTextLength) + " characters";
    }
  }

  void raiseIfAny() const {
    std::string description;
    if (count_ > 0) {
      description = std::to_string(count_) + (count_ == 1 ? " cell was" : " cells were") +
                    " left out of the worksheet, the first at grid row " + std::to_string(firstRow_) + ", column " +
                    std::to_string(firstCol_) + ": " + firstReason_ + ".";
    }
    if (firstRowPast_ >= 0) {
      if (!description.empty()) description += " ";
      description += "Grid rows " + std::to_string(firstRowPast_) + " to " + std::to_string(lastRowPast_) +
                     " were left out: a worksheet has " + std::to_string(ExcelFile::LastRow) + " rows.";
    }
    if (!description.empty()) raise(ErrorNumber::Overflow, description);
  }

 private:
  Long count_ = 0;
  Long firstRow_ = 0;
  Long firstCol_ = 0;
  std::string firstReason_;
  Long firstRowPast_ = -1;
  Long lastRowPast_ = -1;
};

void check(Long number) {
  if (number != 0) raise(number);
}

// One grid cell as a left-aligned text cell in font 0 and format "General";
// text is the caller's buffer, reused from cell to cell.
void writeCell(ExcelFile& sheet, const FlexGrid& grid, Long row, Long col, LeftOutCells& leftOut, std::string& text) {
  text.clear();
  grid.appendAnsiText(row, col, text);
  Long result = sheet.WriteText(kFontPlain, kAlignLeft, 0, row + 1, col + 1, text, 0);
  if (result == ErrorNumber::Overflow)
    leftOut.note(row, col);
  else
    check(result);
}

// The fixed page setup around the cells that writeCells adds.
template <class WriteCells>
void exportWorksheet(FileChannels& files, StringView FileName, WriteCells&& writeCells) {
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
    writeCells(sheet, leftOut);
    sheet.put_ProtectSpreadsheet(False);
    check(sheet.CloseFile());
  });
  leftOut.raiseIfAny();
}

}  // namespace

void SaveAllToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName) {
  exportWorksheet(files, FileName, [&](ExcelFile& sheet, LeftOutCells& leftOut) {
    std::string text;
    Long rows = grid.get_Rows();
    for (Long r = 0; r < rows; ++r) {
      Long cols = grid.get_Cols();
      for (Long c = 0; c < cols; ++c) writeCell(sheet, grid, r, c, leftOut, text);
    }
  });
}

void SaveSelectionToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName, Long StartRow,
                          Long StartCol, Long EndRow, Long EndCol) {
  exportWorksheet(files, FileName, [&](ExcelFile& sheet, LeftOutCells& leftOut) {
    std::string text;
    // Wide counters: an end bound of the largest Long must still end the loop.
    for (LongLong r = StartRow; r <= EndRow; ++r)
      for (LongLong c = StartCol; c <= EndCol; ++c) writeCell(sheet, grid, Long(r), Long(c), leftOut, text);
  });
}

}  // namespace korvel

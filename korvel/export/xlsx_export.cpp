// libxlsxwriter writes the workbook in its constant-memory mode: each row goes
// to a temporary file as soon as it is complete, so a grid of a million rows
// is never held twice, and texts are written in their cells rather than
// gathered in a shared table. Its temporary files go where the file channels
// keep theirs.
#include "korvel/export/xlsx_export.h"

#include <sys/statvfs.h>
#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "korvel/export/xlsx_number.h"
#include "korvel/export/xlsx_text.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/base/system_errors.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/replace_file.h"

namespace korvel {
namespace {

constexpr double kTwipsPerPixel = 15;  // at the 96 pixels an inch spreadsheets lay columns out in

struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The system's number when the writer failed on a file and left one, with
// what it was doing; its own description otherwise.
[[noreturn]] void raiseForWriter(lxw_error error, int systemError, const std::string& doing) {
  if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) raiseOutOfMemory();
  if (systemError != 0) {
    try {
      raiseForSystemError(systemError);
    } catch (const Error& e) {
      raise(e.number(), doing + ": " + e.description());
    }
  }
  raise(ErrorNumber::DeviceIOError, doing + ": " + lxw_strerror(error));
}

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) raiseForWriter(error, 0, "cannot write the .xlsx worksheet");
}

void checkFits(const FlexGrid& grid, Long firstCol) {
  const Long rows = grid.get_Rows(), cols = grid.get_Cols() - firstCol;
  if (rows > Xlsx::LastRow)
    raise(ErrorNumber::Overflow, "the grid has " + std::to_string(rows) + " rows; an .xlsx worksheet holds at most " +
                                     std::to_string(Xlsx::LastRow));
  if (cols > Xlsx::LastColumn)
    raise(ErrorNumber::Overflow, "the grid has " + std::to_string(cols) +
                                     " columns; an .xlsx worksheet holds at most " + std::to_string(Xlsx::LastColumn));
}

// The formats cells refer to: text plain or bold, and numbers with the count
// of decimals their text shows, made as first needed.
class CellFormats {
 public:
  explicit CellFormats(lxw_workbook* workbook) : workbook_(workbook) {}

  lxw_format* text(bool bold) {
    if (!bold) return nullptr;
    if (!boldText_) boldText_ = make(true);
    return boldText_;
  }

  lxw_format* number(const XlsxNumber& number, bool bold) {
    lxw_format*& format = numbers_[bold][number.scientific][std::size_t(number.decimals)];
    if (!format) {
      format = make(bold);
      std::string pattern = number.decimals == 0 ? "0" : "0." + std::string(std::size_t(number.decimals), '0');
      if (number.scientific) pattern += "E+00";
      format_set_num_format(format, pattern.c_str());
    }
    return format;
  }

 private:
  lxw_format* make(bool bold) {
    lxw_format* format = workbook_add_format(workbook_);
    if (!format) raiseOutOfMemory();
    if (bold) format_set_bold(format);
    return format;
  }

  lxw_workbook* workbook_;
  lxw_format* boldText_ = nullptr;
  std::array<std::array<std::array<lxw_format*, XlsxNumber::kMostDecimals + 1>, 2>, 2> numbers_{};
};

lxw_col_t pixelsOf(Long twips) { return lxw_col_t(std::lround(twips / kTwipsPerPixel)); }

// The grid's widths from firstCol on, a run of equal ones at a time; a hidden column stays hidden.
void setColumnWidths(lxw_worksheet* sheet, const FlexGrid& grid, Long firstCol) {
  const Long cols = grid.get_Cols() - firstCol;
  auto twipsOf = [&](Long c) {
    Long width = grid.get_ColWidth(firstCol + c);
    return width < 0 ? FlexGrid::DefaultColWidth : width;
  };
  for (Long first = 0, last; first < cols; first = last + 1) {
    const Long twips = twipsOf(first);
    for (last = first; last + 1 < cols && twipsOf(last + 1) == twips;) ++last;
    if (twips == 0) {
      lxw_row_col_options hidden = {1, 0, 0};
      check(worksheet_set_column_opt(sheet, lxw_col_t(first), lxw_col_t(last), LXW_DEF_COL_WIDTH, nullptr, &hidden));
    } else {
      check(worksheet_set_column_pixels(sheet, lxw_col_t(first), lxw_col_t(last), pixelsOf(twips), nullptr));
    }
  }
}

// The grid's cell at row and col, written in the worksheet's column at.
void writeCell(lxw_worksheet* sheet, CellFormats& formats, const CellText& cell, Long row, Long col, lxw_col_t at,
               bool bold, std::string& utf8) {
  if (cell.empty()) return;
  if (std::optional<XlsxNumber> number = xlsxNumberOf(cell)) {
    check(worksheet_write_number(sheet, lxw_row_t(row), at, number->value, formats.number(*number, bold)));
    return;
  }
  if (cell.size() > Xlsx::MaxTextLength)
    raise(ErrorNumber::Overflow, "the cell at grid row " + std::to_string(row) + ", column " + std::to_string(col) +
                                     " holds " + std::to_string(cell.size()) +
                                     " characters; an .xlsx cell holds at most " + std::to_string(Xlsx::MaxTextLength));
  xlsxTextOf(cell, utf8);
  check(worksheet_write_string(sheet, lxw_row_t(row), at, utf8.c_str(), formats.text(bold)));
}

// The writer checks none of its writes to the rows' temporary file, nor to the
// copy of it it makes into the worksheet part as the workbook closes (its zip
// step notices a short copy only by chance): a full disk would end as a
// truncated workbook reported as written. So before it closes, the rows are
// seen written and the room for their copy is seen where the rows' file is,
// which may be a folder the writer fell back on.
void requireRowsWritten(lxw_worksheet* sheet, Long cols) {
  lxw_worksheet_write_single_row(sheet);  // the last row, which the writer holds until then
  std::FILE* rows = sheet->optimize_tmpfile;
  const std::string doing = "cannot write the worksheet's rows to their temporary file";
  errno = 0;
  if (std::fflush(rows) != 0 || std::ferror(rows))
    raiseForWriter(LXW_ERROR_CREATING_TMPFILE, errno ? errno : EIO, doing);
  const off_t written = ftello(rows);
  if (written < 0) raiseForWriter(LXW_ERROR_CREATING_TMPFILE, errno, doing);
  // The rows again, with the part's own markup around them: about 500 bytes
  // and a column element for each run of equal widths.
  const std::uintmax_t needed = std::uintmax_t(written) + 1024 + 96 * std::uintmax_t(cols);
  struct statvfs room = {};
  if (::fstatvfs(::fileno(rows), &room) == 0 && std::uintmax_t(room.f_bavail) * room.f_frsize < needed)
    raiseForWriter(LXW_ERROR_CREATING_TMPFILE, ENOSPC,
                   "no room for the worksheet part of " + std::to_string(needed) +
                       " bytes beside its rows' temporary file");
}

void writeWorkbook(const FlexGrid& grid, Long firstCol, const std::string& path, std::string& temporaryFolder,
                   const RowsWritten& progress) {
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = temporaryFolder.data();
  Workbook workbook(workbook_new_opt(path.c_str(), &options));
  if (!workbook) raiseOutOfMemory();
  errno = 0;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
  if (!sheet) raiseForWriter(LXW_ERROR_CREATING_TMPFILE, errno, "cannot make a temporary file in " + temporaryFolder);
  setColumnWidths(sheet, grid, firstCol);

  CellFormats formats(workbook.get());
  const Long rows = grid.get_Rows(), cols = grid.get_Cols(), fixedRows = grid.get_FixedRows();
  std::string utf8;
  for (Long r = 0; r < rows; ++r) {
    for (Long c = firstCol; c < cols; ++c)
      writeCell(sheet, formats, grid.cellText(r, c), r, c, lxw_col_t(c - firstCol), r < fixedRows, utf8);
    if (progress) progress(r + 1, rows);
  }
  requireRowsWritten(sheet, cols - firstCol);
  errno = 0;
  // The writer frees the workbook whether it succeeds or not.
  lxw_error closed = workbook_close(workbook.release());
  if (closed != LXW_NO_ERROR) raiseForWriter(closed, errno, "cannot write the .xlsx file");
}

}  // namespace

void SaveAllToXlsx(const FlexGrid& grid, FileChannels& files, StringView FileName, const RowsWritten& progress) {
  SaveColumnsToXlsx(grid, files, FileName, 0, progress);
}

void SaveColumnsToXlsx(const FlexGrid& grid, FileChannels& files, StringView FileName, Long FirstCol,
                       const RowsWritten& progress) {
  checkFits(grid, FirstCol);
  std::string temporaryFolder = toPathBytes(files.TemporaryFolder());
  ReplaceFile(files, FileName,
              [&](StringView path) { writeWorkbook(grid, FirstCol, toPathBytes(path), temporaryFolder, progress); });
}

}  // namespace korvel

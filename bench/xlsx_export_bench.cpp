// Exporting a large grid to an .xlsx workbook against libxlsxwriter writing
// the same cells, texts and numbers with the same formats, from a plain vector
// made beforehand: what the export adds is reading the grid, choosing each
// cell's kind and turning its text into UTF-8.
#include <xlsxwriter.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/big_grid.h"
#include "korvel/export/xlsx_export.h"
#include "korvel/export/xlsx_number.h"
#include "korvel/platform/base/text.h"

namespace korvel::bench {
namespace {

namespace fs = std::filesystem;

struct PlainCell {
  std::string utf8;  // empty for a number
  std::optional<XlsxNumber> number;
};

// The limit: the cells written straight from the vector, row 0 bold as the
// grid's fixed row, every column at the grid's default width.
void writeWithLibxlsxwriter(const fs::path& path, const std::vector<PlainCell>& cells, Long rows, Long cols) {
  std::string temporaryFolder = fs::temp_directory_path().string();
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = temporaryFolder.data();
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  worksheet_set_column_pixels(sheet, 0, lxw_col_t(cols - 1), 67, nullptr);
  lxw_format* numbers[2][XlsxNumber::kMostDecimals + 1] = {};
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  std::size_t i = 0;
  for (Long r = 0; r < rows; ++r)
    for (Long c = 0; c < cols; ++c) {
      const PlainCell& cell = cells[i++];
      if (cell.number) {
        lxw_format*& format = numbers[r == 0][cell.number->decimals];
        if (!format) {
          format = workbook_add_format(workbook);
          if (r == 0) format_set_bold(format);
          const int d = cell.number->decimals;
          format_set_num_format(format, d == 0 ? "0" : ("0." + std::string(std::size_t(d), '0')).c_str());
        }
        worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number->value, format);
      } else if (!cell.utf8.empty()) {
        worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.utf8.c_str(), r == 0 ? bold : nullptr);
      }
    }
  workbook_close(workbook);
}

void BM_SaveAllToXlsx(benchmark::State& state) {
  releaseFreedMemory();
  BigGrid big(100000, 8);
  std::vector<PlainCell> cells;
  cells.reserve(big.texts.size());
  for (const String& text : big.texts) {
    std::optional<XlsxNumber> number = xlsxNumberOf(CellText(text));
    cells.push_back({number ? std::string() : toUtf8(text), number});
  }
  const fs::path limitPath = fs::temp_directory_path() / "korvel_bench_limit.xlsx";
  const fs::path path = fs::temp_directory_path() / "korvel_bench.xlsx";
  auto files = NewPosixFileChannels();
  againstLimit(
      state, [&] { fs::remove(limitPath); }, [&] { writeWithLibxlsxwriter(limitPath, cells, big.rows, big.cols); },
      [&] { fs::remove(path); }, [&] { SaveAllToXlsx(big.grid, *files, fromUtf8(path.string())); });
  // The two files hold the same parts, byte for byte; their sizes show it here.
  state.counters["bytes"] = double(fs::file_size(path));
  state.counters["limit_bytes"] = double(fs::file_size(limitPath));
  fs::remove(path);
  fs::remove(limitPath);
}
BENCHMARK(BM_SaveAllToXlsx)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace korvel::bench

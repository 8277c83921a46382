// Helpers of the export tests: file bytes, worksheet files split into their
// records, and grids filled from tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/file_channels.h"
#include "korvel/platform/surface/flex_grid.h"
#include "testing/worksheet_records.h"

namespace korvel::testing {

inline std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline String pathText(const std::filesystem::path& path) { return fromPathBytes(path.string()); }

// Bytes from text like "04 00 0B".
inline std::string bytesOf(const std::string& hex) {
  std::istringstream in(hex);
  std::string bytes;
  unsigned value;
  while (in >> std::hex >> value) bytes.push_back(char(value));
  return bytes;
}

// Text like "04 00 0B" from bytes, for readable failures.
inline std::string hexOf(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// Splits a worksheet file into its records; a file its records' lengths do
// not split exactly fails the test.
inline std::vector<WorksheetRecord> recordsOf(const std::string& bytes) {
  auto records = splitRecords(bytes);
  if (!records) {
    ADD_FAILURE() << "the records' lengths do not split the file: " << hexOf(bytes);
    return {};
  }
  return *records;
}

inline std::vector<std::uint16_t> numbersOf(const std::vector<WorksheetRecord>& records) {
  std::vector<std::uint16_t> numbers;
  for (const auto& r : records) numbers.push_back(r.number);
  return numbers;
}

using CellTable = std::vector<std::vector<String>>;

// Sizes the grid to the table and puts each text in its cell.
inline void fill(FlexGrid& grid, const CellTable& cells) {
  grid.put_FixedRows(0);
  grid.put_FixedCols(0);
  grid.put_Rows(Long(cells.size()));
  grid.put_Cols(cells.empty() ? 0 : Long(cells[0].size()));
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c) grid.put_TextMatrix(Long(r), Long(c), cells[r][c]);
}

}  // namespace korvel::testing

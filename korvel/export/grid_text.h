// The grid as text: tab-separated, one record a line, or RFC 4180 CSV, as
// the tool prints it and scripts read it, written a piece at a time as the
// rows are read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "korvel/platform/surface/flex_grid.h"

namespace korvel {

// The text forms the grid is written in.
enum class TextForm {
  TabSeparated,  // tab, CR, LF and backslash of a field escaped by a backslash (t, r, n, itself); lines end in LF
  Csv,           // a field with a comma, quote, CR or LF quoted, its quotes doubled; lines end in CRLF
  // CSV whose fields a spreadsheet will not take for formulas: one that begins
  // with =, +, -, @, tab or CR gains a leading single quote.
  CsvForSpreadsheets,
};

// The grid's rows from the first column after the fixed ones, in UTF-8,
// handed to write in pieces of some kilobytes, whole rows each.
void writeGridText(const FlexGrid& grid, TextForm form, const std::function<void(const std::string&)>& write);
// The same text whole.
std::string gridText(const FlexGrid& grid, TextForm form);

}  // namespace korvel

/*
 * Turns a grid's cells into text, one line a row, either tab-separated or as CSV. Each cell is
 * converted to UTF-8, guarded against formulas if the form asks for it, and then escaped by the
 * rules of that form as it is appended to the one output string.
 */
#include "apps/korvel/grid_text.h"

#include "korvel/platform/base/text.h"

namespace korvel::cli {
namespace {

void appendTabSeparatedField(std::string& out, std::string_view field) {
  for (char c : field) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      // Backslash is escaped as well, so a real tab and a backslash followed by the letter t stay
      // distinct.
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

void appendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    // An inner quote is doubled: a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// What a spreadsheet opening the file would read as the start of a formula.
bool startsLikeAFormula(std::string_view field) {
  return !field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos;
}

}  // namespace

std::string gridText(const FlexGrid& grid, TextForm form) {
  const bool csv = form != TextForm::TabSeparated;
  const bool guarded = form == TextForm::CsvForSpreadsheets;
  std::string out;
  std::string field;
  // The binding leaves the fixed columns empty, so they are not printed.
  for (Long r = 0; r < grid.get_Rows(); ++r) {
    for (Long c = grid.get_FixedCols(); c < grid.get_Cols(); ++c) {
      if (c > grid.get_FixedCols()) out += csv ? ',' : '\t';
      field = toUtf8(grid.get_TextMatrix(r, c));
      // The apostrophe goes in before the CSV quoting, so =A1,B1 comes out as "'=A1,B1".
      if (guarded && startsLikeAFormula(field)) field.insert(0, 1, '\'');
      csv ? appendCsvField(out, field) : appendTabSeparatedField(out, field);
    }
    out += csv ? "\r\n" : "\n";
  }
  return out;
}

}  // namespace korvel::cli

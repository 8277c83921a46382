#include "korvel/export/grid_text.h"

#include "korvel/platform/base/text.h"

namespace korvel {
namespace {

void appendTabSeparatedField(std::string& out, std::string_view field) {
  for (char c : field) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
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
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string gridText(const FlexGrid& grid, TextForm form) {
  const bool csv = form == TextForm::Csv;
  std::string out;
  // The binding leaves the fixed columns empty, so they are not printed.
  for (Long r = 0; r < grid.get_Rows(); ++r) {
    for (Long c = grid.get_FixedCols(); c < grid.get_Cols(); ++c) {
      if (c > grid.get_FixedCols()) out += csv ? ',' : '\t';
      const std::string field = toUtf8(grid.get_TextMatrix(r, c));
      csv ? appendCsvField(out, field) : appendTabSeparatedField(out, field);
    }
    out += csv ? "\r\n" : "\n";
  }
  return out;
}

}  // namespace korvel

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

// What a spreadsheet opening the file would read as the start of a formula.
bool startsLikeAFormula(std::string_view field) {
  return !field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos;
}

// A cell's text in UTF-8 into out, replacing what it held: the inline form is
// Latin-1, which takes one or two bytes a character.
void utf8Of(const CellText& cell, std::string& out) {
  out.clear();
  if (!cell.isNarrow()) {
    out = toUtf8(StringView(cell.wideData(), cell.size()));
    return;
  }
  for (std::size_t i = 0; i < cell.size(); ++i) {
    unsigned char c = cell.narrowData()[i];
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | c >> 6);
      out += char(0x80 | (c & 0x3F));
    }
  }
}

}  // namespace

void writeGridText(const FlexGrid& grid, TextForm form, const std::function<void(const std::string&)>& write) {
  constexpr std::size_t kPiece = 64 * 1024;
  const bool csv = form != TextForm::TabSeparated;
  const bool guarded = form == TextForm::CsvForSpreadsheets;
  const Long rows = grid.get_Rows(), cols = grid.get_Cols(), fixedCols = grid.get_FixedCols();
  std::string out, field;
  out.reserve(2 * kPiece);
  // The binding leaves the fixed columns empty, so they are not printed.
  for (Long r = 0; r < rows; ++r) {
    for (Long c = fixedCols; c < cols; ++c) {
      if (c > fixedCols) out += csv ? ',' : '\t';
      utf8Of(grid.cellText(r, c), field);
      if (guarded && startsLikeAFormula(field)) field.insert(0, 1, '\'');
      csv ? appendCsvField(out, field) : appendTabSeparatedField(out, field);
    }
    out += csv ? "\r\n" : "\n";
    if (out.size() >= kPiece) {
      write(out);
      out.clear();
    }
  }
  if (!out.empty()) write(out);
}

std::string gridText(const FlexGrid& grid, TextForm form) {
  std::string text;
  writeGridText(grid, form, [&](const std::string& piece) { text += piece; });
  return text;
}

}  // namespace korvel

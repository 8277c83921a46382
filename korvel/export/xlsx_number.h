// Which cell texts an .xlsx worksheet takes as numbers: those the grid's
// generic sort reads as numbers and a spreadsheet shows back letter for
// letter, so "007", "+3", " 7", "1e5" or a 17-digit code keep their text.
#pragma once

#include <optional>

#include "korvel/platform/surface/cell_text.h"

namespace korvel {

struct XlsxNumber {
  Double value;
  int decimals;  // digits after the point the text shows, kept by the cell's number format
};

// The number a cell's text stands for, or none when it is to stay text.
std::optional<XlsxNumber> xlsxNumberOf(const CellText& cell);

}  // namespace korvel

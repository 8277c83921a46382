// Which cell texts an .xlsx worksheet takes as numbers: those the grid's
// generic sort reads as numbers and the reals' text rule writes back as they
// stand (trailing zeros of a fraction aside), so a spreadsheet shows them
// letter for letter and its SUM adds them; "007", "+3", " 7", "1e5" or a
// 16-digit code keep their text.
#pragma once

#include <optional>

#include "korvel/platform/surface/cell_text.h"

namespace korvel {

// A cell text's number and how its number format shows it.
struct XlsxNumber {
  static constexpr int kMostDecimals = 30;  // what a spreadsheet's number format can show
  Double value;     // the number the text reads as
  int decimals;     // digits after the point the text shows (in E notation, the mantissa's)
  bool scientific;  // the text is in E notation ("1E-05", "1.5E+16")
};

// The number a cell's text stands for, or none when it is to stay text.
std::optional<XlsxNumber> xlsxNumberOf(const CellText& cell);

}  // namespace korvel

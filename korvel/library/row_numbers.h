// The row-number column both grids write: its header, and each row's number
// with a leading space where a sign would go.
#pragma once

#include "korvel/platform/base/text.h"

namespace korvel::library {

inline constexpr StringView RowNumberHeader = u"No.";

inline String rowNumberText(Long row) {
  String text(1, u' ');
  text += integerText(row);
  return text;
}

}  // namespace korvel::library

// The row-number column both grids write: its header, and each row's number
// with a leading space where a sign would go.
#pragma once

#include "korvel/platform/base/text.h"

namespace korvel::library {

// The row-number column's header.
inline constexpr StringView RowNumberHeader = u"No.";

// A row's number as the column shows it, after a space where a sign would go.
inline String rowNumberText(Long row) {
  String text(1, u' ');
  text += integerText(row);
  return text;
}

}  // namespace korvel::library

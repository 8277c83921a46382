#include "korvel/library/conversions.h"

#include <cmath>

namespace korvel::library {

OLE_COLOR toColor(const Variant& v) {
  // Colours travel as signed 32-bit values; an unsigned reading is taken too.
  Double d = v.toDouble();
  if (d >= 0 && d <= 4294967295.0 && d == std::floor(d)) return OLE_COLOR(std::uint32_t(d));
  return OLE_COLOR(std::uint32_t(v.toLong()));
}

}  // namespace korvel::library

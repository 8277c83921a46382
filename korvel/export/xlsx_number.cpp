// The round trip decides: the value written out again with the text's own
// count of decimals must give the text. Past 15 digits a spreadsheet keeps
// no more, so such a text stays text whatever its value.
#include "korvel/export/xlsx_number.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "korvel/platform/surface/grid_sort.h"

namespace korvel {
namespace {

constexpr std::size_t kMostDigits = 15;
// A sign, the digits and a point.
constexpr std::size_t kLongestText = kMostDigits + 2;

}  // namespace

std::optional<XlsxNumber> xlsxNumberOf(const CellText& cell) {
  const std::size_t size = cell.size();
  if (size == 0 || size > kLongestText) return std::nullopt;
  Double value = 0;
  if (!parseSortNumber(cell, value)) return std::nullopt;
  // The sort's reading took it, so every character is ASCII.
  char text[kLongestText];
  for (std::size_t i = 0; i < size; ++i) text[i] = char(cell.isNarrow() ? cell.narrowData()[i] : cell.wideData()[i]);
  const std::string_view shown(text, size);
  const std::size_t point = shown.find('.');
  const int decimals = point == std::string_view::npos ? 0 : int(size - point - 1);
  std::size_t digits = 0;
  for (char c : shown) digits += c >= '0' && c <= '9';
  // A spreadsheet shows a negative zero as 0.
  if (digits > kMostDigits || (value == 0 && std::signbit(value))) return std::nullopt;
  char again[kLongestText + 1];
  auto written = std::to_chars(again, again + sizeof again, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc() || std::string_view(again, std::size_t(written.ptr - again)) != shown)
    return std::nullopt;
  return XlsxNumber{value, decimals};
}

}  // namespace korvel

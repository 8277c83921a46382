// The round trip decides: realText of the value read must be the text, or the
// text with the zeros that end its fraction dropped ("12.50" is 12.5 shown
// with two decimals). That rule keeps at most 15 digits, as spreadsheets do,
// so a longer text stays text whatever its value.
#include "korvel/export/xlsx_number.h"

#include <algorithm>
#include <string_view>

#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/grid_sort.h"

namespace korvel {
namespace {

// Room for the rule's longest text with the most decimals a format shows.
constexpr std::size_t kLongestText = kRealTextRoom + XlsxNumber::kMostDecimals;

// The text without the zeros that end its fraction, nor a point left bare;
// an exponent's zeros are its own.
std::string_view withoutTrailingZeros(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point + 1 == text.size() || text.find('E') != std::string_view::npos)
    return text;
  std::size_t end = text.size();
  while (text[end - 1] == '0') --end;
  if (end == point + 1) --end;
  return text.substr(0, end);
}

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
  char again[kRealTextRoom];
  if (std::string_view(again, std::size_t(writeRealText(value, again) - again)) != withoutTrailingZeros(shown))
    return std::nullopt;
  const std::size_t exponent = std::min(shown.find('E'), size);
  const std::size_t point = shown.find('.');
  const int decimals = point < exponent ? int(exponent - point - 1) : 0;
  if (decimals > XlsxNumber::kMostDecimals) return std::nullopt;
  return XlsxNumber{value, decimals, exponent < size};
}

}  // namespace korvel

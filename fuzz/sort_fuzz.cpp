// Number reading and the grid's nine sort settings over arbitrary cell texts.
// Each text is read against a reference reader written here (the sort's key,
// the parser and the Variant conversions must all agree with it); each sort
// must leave the rows outside its range alone and put the rows inside it in
// the order a plain stable sort gives with the setting's rule, as modelled below.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/grid_shape.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/base/variant.h"
#include "korvel/platform/surface/grid_sort.h"
#include "testing/flex_grid_checks.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

// What a text is as a number: blanks, an optional sign, digits with an
// optional decimal point, an optional exponent, blanks.
struct ModelNumber {
  enum class Kind { NotANumber, Number, OutOfRange } kind = Kind::NotANumber;
  Double value = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

ModelNumber readNumber(StringView text) {
  std::size_t first = 0, last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  std::string s;
  for (std::size_t i = first; i < last; ++i) {
    if (text[i] >= 0x80) return {};
    s += char(text[i]);
  }
  std::size_t i = 0, digits = 0;
  auto digit = [&] { ++i, ++digits; };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && isDigit(s[i])) digit();
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && isDigit(s[i]);) digit();
  if (digits == 0) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    if (++i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size() || !isDigit(s[i])) return {};
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  if (i != s.size()) return {};
  Double value = std::strtod(s.c_str(), nullptr);
  if (std::isinf(value)) return {ModelNumber::Kind::OutOfRange, 0};
  return {ModelNumber::Kind::Number, value};
}

std::string shown(StringView text) { return "\"" + toUtf8(text) + "\""; }

void checkNumberReading(const CellText& cell) {
  const String text = cell.text();
  const ModelNumber model = readNumber(text);
  const bool isNumber = model.kind == ModelNumber::Kind::Number;

  Double parsed = 0;
  expect(parseSortNumber(cell, parsed) == isNumber, "the sort key reads " + shown(text) + " otherwise");
  if (isNumber) expect(parsed == model.value, "the sort key gives " + shown(text) + " another value");

  if (text == u"True" || text == u"False") return;  // the Boolean words convert too
  Double converted = 0;
  Long raised = 0;
  bool ok = completes([&] { converted = Variant(text).toDouble(); }, &raised);
  switch (model.kind) {
    case ModelNumber::Kind::Number: {
      expect(ok && converted == model.value, "converting " + shown(text) + " gives another value");
      Double whole = std::nearbyint(model.value);
      bool fits = whole >= std::numeric_limits<Long>::min() && whole <= std::numeric_limits<Long>::max();
      Long asLong = 0;
      ok = completes([&] { asLong = Variant(text).toLong(); }, &raised);
      expect(fits ? ok && asLong == Long(whole) : !ok && raised == ErrorNumber::Overflow,
             "converting " + shown(text) + " to a Long");
      break;
    }
    case ModelNumber::Kind::OutOfRange:
      expect(!ok && raised == ErrorNumber::Overflow, "converting " + shown(text) + ", out of range");
      break;
    case ModelNumber::Kind::NotANumber:
      expect(!ok && raised == ErrorNumber::TypeMismatch, "converting " + shown(text) + ", no number");
      break;
  }
}

// Case folding of comparisons without case, as the sort rules document it.
char16_t fold(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
  if (c == 0x178) return 0xFF;
  // Latin Extended-A: each capital just before its small letter, from an even
  // code point in two of its runs and from an odd one in the other two.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return char16_t(c | 1);
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return char16_t(c % 2 ? c + 1 : c);
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return char16_t(c + 32);
  if (c >= 0x410 && c <= 0x42F) return char16_t(c + 32);
  if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
  if (c >= 0xFF21 && c <= 0xFF3A) return char16_t(c + 32);
  return c;
}

int threeWay(auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; }

int compareTexts(StringView a, StringView b, bool folded) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    char16_t x = folded ? fold(a[i]) : a[i], y = folded ? fold(b[i]) : b[i];
    if (x != y) return threeWay(x, y);
  }
  return threeWay(a.size(), b.size());
}

// One key under a setting: 1-2 generic (numbers first, then text without
// case), 3-4 numeric (no number counts as 0), 5-6 text without case, 7-8 text.
int compareKeys(StringView a, StringView b, Long setting) {
  const ModelNumber x = readNumber(a), y = readNumber(b);
  const bool xNumber = x.kind == ModelNumber::Kind::Number, yNumber = y.kind == ModelNumber::Kind::Number;
  switch ((setting + 1) / 2) {
    case 1:
      if (xNumber != yNumber) return xNumber ? -1 : 1;
      return xNumber ? threeWay(x.value, y.value) : compareTexts(a, b, true);
    case 2: return threeWay(xNumber ? x.value : 0, yNumber ? y.value : 0);
    case 3: return compareTexts(a, b, true);
    default: return compareTexts(a, b, false);
  }
}

using Rows = std::vector<std::vector<String>>;

Rows contents(const FlexGrid& grid) {
  Rows rows(std::size_t(grid.get_Rows()));
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) rows[r].push_back(grid.get_TextMatrix(r, c));
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  korvel::testing::GridOnHost host(2, 2);
  FlexGrid& grid = host.grid;
  const auto shape = shapeGrid(in, grid, 24, 4);
  const Long rows = shape.first, cols = shape.second;
  const Long setting = in.inRange(-1, 9);
  for (Long r = 0; r < rows; ++r)
    for (Long c = 0; c < cols; ++c) {
      grid.put_TextMatrix(r, c, in.text(20));
      checkNumberReading(grid.cellText(r, c));
    }

  const Rows before = contents(grid);
  const Long row = grid.get_Row(), col = grid.get_Col(), rowSel = grid.get_RowSel(), colSel = grid.get_ColSel();
  Long firstRow = grid.get_FixedRows(), lastRow = rows - 1;
  if (row != rowSel) std::tie(firstRow, lastRow) = std::minmax(row, rowSel);
  const Long firstCol = std::min(col, colSel), lastCol = std::max(col, colSel);

  Long raised = 0;
  const bool sorted = completes([&] { grid.put_Sort(setting); }, &raised);
  expect(sorted == (setting >= 0 && setting <= 8), "Sort takes exactly the settings 0 to 8");
  if (!sorted) expect(raised == ErrorNumber::InvalidPropertyValue, "a refused setting raises 380");
  expect(grid.get_Row() == row && grid.get_Col() == col && grid.get_RowSel() == rowSel && grid.get_ColSel() == colSel,
         "Sort moves the current cell or the selection");

  Rows expected = before;
  if (sorted && setting != 0 && cols > 0 && lastRow > firstRow) {
    auto precedes = [&](const std::vector<String>& a, const std::vector<String>& b) {
      int order = 0;
      for (Long c = firstCol; order == 0 && c <= lastCol; ++c) order = compareKeys(a[c], b[c], setting);
      return setting % 2 == 0 ? order > 0 : order < 0;
    };
    std::stable_sort(expected.begin() + firstRow, expected.begin() + lastRow + 1, precedes);
  }
  expect(contents(grid) == expected, "the rows are not in the setting's stable order");
  return 0;
}

// Sort keys and orderings of the grid's Sort settings: generic (numbers first,
// by value, then text without case), numeric (text that is no number counts
// as 0), text without case, and text by UTF-16 code unit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "korvel/platform/surface/cell_store.h"

namespace korvel {

// How a sort compares cells: generic, numeric, text without case, text.
enum class SortRule : std::uint8_t { Generic, Numeric, TextNoCase, Text };

// A cell as a sort key: its number, or its characters borrowed from the cell,
// which must stay unchanged while the key is used.
struct SortKey {
  // Which member of the union the key holds: a number, Latin-1 bytes or UTF-16.
  enum class Form : std::uint8_t { Number, Narrow, Wide };
  union {
    Double number;
    const unsigned char* narrow;
    const char16_t* wide;
  };
  std::uint32_t size;  // code units of text
  Form form;           // which of the union it holds
};

// Text that reads as a number: blanks, an optional sign, digits with an
// optional decimal point, an optional exponent, blanks ("12", "-3.5", " 7").
bool parseSortNumber(const CellText& cell, Double& value);
SortKey sortKeyOf(const CellText& cell, SortRule rule);

// Case folding for comparisons without case: Latin-1 inline, and beyond it the
// Latin Extended-A, Greek, Cyrillic and full-width Latin letters.
char16_t foldBeyondLatin1(char16_t c);
inline char16_t foldCase(char16_t c) {
  if (c >= 0x100) return foldBeyondLatin1(c);
  bool upper = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
  return upper ? char16_t(c + 0x20) : c;
}

namespace sort_detail {

inline char16_t unitAt(const SortKey& key, std::uint32_t i) {
  return key.form == SortKey::Form::Narrow ? char16_t(key.narrow[i]) : key.wide[i];
}

inline int compareSizes(std::uint32_t a, std::uint32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

template <bool Fold>
int compareText(const SortKey& a, const SortKey& b) {
  std::uint32_t n = std::min(a.size, b.size);
  if (!Fold && a.form == SortKey::Form::Narrow && b.form == SortKey::Form::Narrow) {
    // Latin-1 bytes order as their UTF-16 code units do. An empty key may point
    // nowhere (no text was gathered for it), which memcmp must not be given.
    int r = n == 0 ? 0 : std::memcmp(a.narrow, b.narrow, n);
    if (r != 0) return r < 0 ? -1 : 1;
    return compareSizes(a.size, b.size);
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    char16_t x = unitAt(a, i), y = unitAt(b, i);
    if constexpr (Fold) {
      x = foldCase(x);
      y = foldCase(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return compareSizes(a.size, b.size);
}

inline int compareNumbers(const SortKey& a, const SortKey& b) {
  return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

}  // namespace sort_detail

// Three-way comparison of two keys made for the same rule.
template <SortRule R>
int compareSortKeys(const SortKey& a, const SortKey& b) {
  using namespace sort_detail;
  if constexpr (R == SortRule::Numeric) {
    return compareNumbers(a, b);
  } else if constexpr (R == SortRule::Generic) {
    bool an = a.form == SortKey::Form::Number, bn = b.form == SortKey::Form::Number;
    if (an != bn) return an ? -1 : 1;
    return an ? compareNumbers(a, b) : compareText<true>(a, b);
  } else {
    return compareText<R == SortRule::TextNoCase>(a, b);
  }
}

// The stable order of rows firstRow..lastRow by the columns firstCol..lastCol
// (keys left to right) for a Sort setting 1..8: row firstRow + i is to take the
// row firstRow + order[i]. Descending settings reverse the order of keys only,
// so rows with equal keys keep their order.
std::vector<std::uint32_t> sortedRowOrder(const CellStore& cells, Long firstRow, Long lastRow, Long firstCol,
                                          Long lastCol, Long setting);

}  // namespace korvel

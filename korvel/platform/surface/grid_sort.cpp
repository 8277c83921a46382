/*
 * Works out a stable order of rows by one or more key columns. sortedRowOrder takes the rule and
 * direction from the setting, makes one key per cell, and sorts entries that carry the first key
 * and a row index; further keys are looked up by that index. Text keys borrow from the cells at
 * first and are then pointed into an arena local to the call. A single numeric column skips the
 * entries and the arena and is ordered as bare numbers. The result holds only indexes relative to
 * the first row, and the cells stay where they are.
 */
#include "korvel/platform/surface/grid_sort.h"

#include <charconv>
#include <string>

#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/number_order.h"

namespace korvel {

namespace {

// The first key travels with its row, so a comparison it decides needs no lookup elsewhere. The
// row counts from firstRow, not from the top of the grid, and still finds the row's further keys
// once sorting has moved the entry.
struct Entry {
  SortKey key;
  std::uint32_t row;
};

// With the rule as a template argument, compareSortKeys picks its branch at compile time instead
// of at each comparison.
template <SortRule R>
void sortEntries(std::vector<Entry>& entries, const std::vector<SortKey>& moreKeys, std::size_t morePerRow,
                 bool descending) {
  auto threeWay = [&](const Entry& a, const Entry& b) {
    int c = compareSortKeys<R>(a.key, b.key);
    // moreKeys keeps the original row order while entries move, so the index comes from the
    // entry's row: with 2 further keys per row, row 3 has its keys at 6 and 7.
    for (std::size_t k = 0; c == 0 && k < morePerRow; ++k)
      c = compareSortKeys<R>(moreKeys[a.row * morePerRow + k], moreKeys[b.row * morePerRow + k]);
    return c;
  };
  // Both tests are false for equal keys, so stable_sort leaves ties in row order either way.
  // Reversing an ascending result instead would turn the ties around.
  if (descending)
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return threeWay(a, b) > 0; });
  else
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return threeWay(a, b) < 0; });
}

// A single numeric key orders as bare numbers, in linear time.
std::vector<std::uint32_t> numericRowOrder(const CellStore& cells, Long firstRow, std::size_t count, Long col,
                                           bool descending) {
  std::vector<Double> numbers(count);
  // A key made by the numeric rule always holds a number, 0 where the text does not parse, so the
  // union can be read without looking at its form.
  for (std::size_t i = 0; i < count; ++i)
    numbers[i] = sortKeyOf(cells.cell(firstRow + Long(i), col), SortRule::Numeric).number;
  return stableOrderOfNumbers(numbers, descending);
}

// Copies the text the keys borrow into one run of memory: a sort reads each
// key's text many times, and there the texts lie closer than in the cells,
// between the row's other columns.
class KeyTextArena {
 public:
  // Meant for one call per arena: a second one could move the buffers and leave the keys of the
  // first pointing at freed memory.
  void gather(std::vector<Entry>& entries, std::vector<SortKey>& moreKeys) {
    std::size_t narrowSize = 0, wideSize = 0;
    auto measure = [&](const SortKey& key) {
      if (key.form == SortKey::Form::Narrow) narrowSize += key.size;
      if (key.form == SortKey::Form::Wide) wideSize += key.size;
    };
    for (const Entry& e : entries) measure(e.key);
    for (const SortKey& key : moreKeys) measure(key);
    narrow_.reserve(narrowSize);  // exact, so the pointers handed out stay valid
    wide_.reserve(wideSize);
    for (Entry& e : entries) move(e.key);
    for (SortKey& key : moreKeys) move(key);
  }

 private:
  void move(SortKey& key) {
    if (key.form == SortKey::Form::Narrow) {
      // Where the copy will start: after texts of 3 and 5 units, the next one begins at 8. Number
      // keys hold no pointer and are left as they are.
      std::size_t at = narrow_.size();
      narrow_.insert(narrow_.end(), key.narrow, key.narrow + key.size);
      key.narrow = narrow_.data() + at;
    } else if (key.form == SortKey::Form::Wide) {
      std::size_t at = wide_.size();
      wide_.insert(wide_.end(), key.wide, key.wide + key.size);
      key.wide = wide_.data() + at;
    }
  }
  std::vector<unsigned char> narrow_;
  std::vector<char16_t> wide_;
};

// Each rule has two neighbouring settings, ascending then descending: 3 and 4 both give 2 and so
// Numeric, 7 and 8 give 4 and so Text.
SortRule ruleOf(Long setting) {
  switch ((setting + 1) / 2) {
    case 1: return SortRule::Generic;
    case 2: return SortRule::Numeric;
    case 3: return SortRule::TextNoCase;
    default: return SortRule::Text;
  }
}

}  // namespace

bool parseSortNumber(const CellText& cell, Double& value) {
  std::size_t n = cell.size();
  if (cell.isNarrow()) {
    const char* chars = reinterpret_cast<const char*>(cell.narrowData());
    return parseNumber(std::string_view(chars, n), value);
  }
  const char16_t* wide = cell.wideData();
  std::string ascii(n, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    // Cutting a wider unit down to a char could make a digit of it: 0x135 would become 0x35, which
    // is "5".
    if (wide[i] >= 0x80) return false;
    ascii[i] = char(wide[i]);
  }
  return parseNumber(std::string_view(ascii.data(), n), value);
}

SortKey sortKeyOf(const CellText& cell, SortRule rule) {
  SortKey key;
  if (rule == SortRule::Generic || rule == SortRule::Numeric) {
    Double value = 0;
    bool isNumber = parseSortNumber(cell, value);
    // The numeric rule always ends here, the generic one only for real numbers. So "x" becomes the
    // number 0 under Numeric, but stays text under Generic.
    if (isNumber || rule == SortRule::Numeric) {
      key.number = isNumber ? value : 0;
      key.size = 0;
      key.form = SortKey::Form::Number;
      return key;
    }
  }
  key.size = std::uint32_t(cell.size());
  if (cell.isNarrow()) {
    key.narrow = cell.narrowData();
    key.form = SortKey::Form::Narrow;
  } else {
    key.wide = cell.wideData();
    key.form = SortKey::Form::Wide;
  }
  return key;
}

char16_t foldBeyondLatin1(char16_t c) {
  if (c == 0x178) return 0xFF;  // Y with diaeresis, whose small form is in Latin-1
  if (c < 0x180) {
    // Latin Extended-A pairs capital and small letters, capital first, except
    // in the ranges that start on an odd code point.
    bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // 0x100 is an even capital and becomes 0x101; 0x141 lies in an odd range and becomes 0x142.
    // 0x138 is a small letter without a capital beside it, so it must not move.
    bool capital = oddCapitals ? (c % 2 == 1) : (c % 2 == 0 && c != 0x138 && c < 0x178);
    return capital ? char16_t(c + 1) : c;
  }
  // 0x3A2 is an unassigned gap among the Greek capitals.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return char16_t(c + 0x20);  // Greek
  if (c >= 0x410 && c <= 0x42F) return char16_t(c + 0x20);                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return char16_t(c + 0x50);
  if (c >= 0xFF21 && c <= 0xFF3A) return char16_t(c + 0x20);              // full-width Latin
  return c;
}

std::vector<std::uint32_t> sortedRowOrder(const CellStore& cells, Long firstRow, Long lastRow, Long firstCol,
                                          Long lastCol, Long setting) {
  SortRule rule = ruleOf(setting);
  bool descending = setting % 2 == 0;
  auto count = std::size_t(lastRow - firstRow + 1);
  // Key columns after the first. lastCol must not lie before firstCol, or the difference would
  // wrap to a huge size.
  auto morePerRow = std::size_t(lastCol - firstCol);
  if (rule == SortRule::Numeric && morePerRow == 0) return numericRowOrder(cells, firstRow, count, firstCol, descending);

  std::vector<Entry> entries(count);
  std::vector<SortKey> moreKeys(count * morePerRow);
  for (std::size_t i = 0; i < count; ++i) {
    Long row = firstRow + Long(i);
    entries[i] = {sortKeyOf(cells.cell(row, firstCol), rule), std::uint32_t(i)};
    for (std::size_t k = 0; k < morePerRow; ++k)
      moreKeys[i * morePerRow + k] = sortKeyOf(cells.cell(row, firstCol + 1 + Long(k)), rule);
  }
  // Must live until the sort is done, since the text keys point into it from here on.
  KeyTextArena arena;
  arena.gather(entries, moreKeys);

  switch (rule) {
    case SortRule::Generic: sortEntries<SortRule::Generic>(entries, moreKeys, morePerRow, descending); break;
    case SortRule::Numeric: sortEntries<SortRule::Numeric>(entries, moreKeys, morePerRow, descending); break;
    case SortRule::TextNoCase: sortEntries<SortRule::TextNoCase>(entries, moreKeys, morePerRow, descending); break;
    case SortRule::Text: sortEntries<SortRule::Text>(entries, moreKeys, morePerRow, descending); break;
  }

  // order[i] names the row that place i takes: {2, 0, 1} puts the third row first.
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = entries[i].row;
  return order;
}

}  // namespace korvel

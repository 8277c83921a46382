// Where the lines of one grid axis lie: the fixed lines at the start, then the
// scrollable lines from the first visible one on, each as long as its size
// (twips, no grid-line width). Rows and columns use the same rules.
#pragma once

#include <algorithm>
#include <optional>

#include "platform/types.h"

namespace korvel {

// SizeOf: Long(Long line), the size of a line as the grid reports it.
template <class SizeOf>
class GridAxis {
 public:
  GridAxis(Long count, Long fixed, Long first, SizeOf sizeOf)
      : count_(count), fixed_(fixed), first_(first), sizeOf_(sizeOf) {}

  LongLong extent(Long from, Long to) const {
    LongLong sum = 0;
    for (Long i = from; i < to; ++i) sum += sizeOf_(i);
    return sum;
  }
  LongLong fixedExtent() const { return extent(0, std::min(fixed_, count_)); }

  // The line at a position; a boundary belongs to the later line, an empty line
  // is never hit; -1 before the start or past the last line.
  Long lineAt(Double pos) const {
    if (pos < 0) return -1;
    LongLong end = 0;
    auto scan = [&](Long from, Long to) {
      for (Long i = from; i < to; ++i) {
        end += sizeOf_(i);
        if (pos < Double(end)) return i;
      }
      return Long(-1);
    };
    Long hit = scan(0, std::min(fixed_, count_));
    return hit >= 0 ? hit : scan(std::max(first_, fixed_), count_);
  }

  // Start of a line, or nothing for a scrollable line scrolled out before the first visible one.
  std::optional<LongLong> startOf(Long line) const {
    if (line < fixed_) return extent(0, line);
    if (line < first_) return std::nullopt;
    return fixedExtent() + extent(first_, line);
  }

  // The first visible line that shows the whole of line within available twips
  // (or at least its start when it is longer), moving as little as possible.
  Long firstToShow(Long line, LongLong available) const {
    if (line < fixed_) return first_;
    if (line <= first_) return line;
    LongLong space = available - fixedExtent();
    LongLong used = sizeOf_(line);
    Long first = line;
    while (first > first_ && used + sizeOf_(first - 1) <= space) used += sizeOf_(--first);
    return first;
  }

  // How many lines from the first visible one fit wholly, at least 1.
  Long linesShown(LongLong available) const {
    LongLong space = available - fixedExtent();
    LongLong used = 0;
    Long shown = 0;
    for (Long i = first_; i < count_ && used + sizeOf_(i) <= space; ++i, ++shown) used += sizeOf_(i);
    return std::max(shown, Long(1));
  }

 private:
  Long count_, fixed_, first_;
  SizeOf sizeOf_;
};

}  // namespace korvel

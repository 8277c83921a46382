// Where the lines of one grid axis lie: the fixed lines at the start, then the
// scrollable lines from the first visible one on, each as long as its size
// (twips, no grid-line width). Rows and columns use the same rules.
#pragma once

#include <algorithm>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/types.h"
#include "korvel/platform/surface/grid_view.h"

namespace korvel {

// Where each line of an axis ends, counted from the axis's start, kept between
// calls: made on demand up to the line asked for and dropped from the first
// line that changes, so a walk over the lines reads each size once. Sums of
// 32-bit sizes stay far inside 64 bits.
class LineEnds {
 public:
  // Lines from `line` on may have changed size or place, come or gone.
  void changedFrom(Long line) {
    if (line < Long(ends_.size())) ends_.resize(std::size_t(std::max(line, Long(0))));
  }

  // From line `from` on every line is `size` long but the exceptions (line and
  // size, ascending): an axis of millions of lines, few of them sized, keeps
  // no end a line. Replaces the tail set before; the ends before `from` stay.
  void setRegularTail(Long from, Long size, std::vector<std::pair<Long, Long>> exceptions) {
    changedFrom(from);
    tail_ = RegularTail{from, size, std::move(exceptions)};
  }
  void clearRegularTail() { tail_.reset(); }

  // The sizes of the lines before `line` added up.
  template <class SizeOf>
  LongLong startOf(Long line, const SizeOf& sizeOf) {
    if (line <= 0) return 0;
    if (tail_ && line > tail_->from) return tailStart(line, sizeOf);
    if (Long(ends_.size()) < line) extendTo(line, sizeOf);
    return ends_[std::size_t(line - 1)];
  }

 private:
  // Out of line, so that the common read stays small enough to inline.
  template <class SizeOf>
  [[gnu::noinline]] void extendTo(Long lines, const SizeOf& sizeOf) {
    try {
      for (Long next = Long(ends_.size()); next < lines; ++next)
        ends_.push_back((next == 0 ? 0 : ends_.back()) + sizeOf(next));
    } catch (const std::bad_alloc&) {
      raise(ErrorNumber::OutOfMemory);
    }
  }

  struct RegularTail {
    Long from, size;
    std::vector<std::pair<Long, Long>> exceptions;
  };

  template <class SizeOf>
  LongLong tailStart(Long line, const SizeOf& sizeOf) {
    LongLong start = startOf(tail_->from, sizeOf) + LongLong(line - tail_->from) * tail_->size;
    for (const auto& [at, size] : tail_->exceptions) {
      if (at >= line) break;
      start += size - tail_->size;
    }
    return start;
  }

  std::vector<LongLong> ends_;
  std::optional<RegularTail> tail_;
};

// SizeOf: Long(Long line), the size of a line as the grid reports it. The ends
// are those of the same lines, told of every change.
template <class SizeOf>
class GridAxis {
 public:
  // count lines, the first fixed of them fixed, the scrollable ones shown from
  // first on (kept within them).
  GridAxis(Long count, Long fixed, Long first, LineEnds& ends, SizeOf sizeOf)
      : count_(count),
        fixed_(std::min(fixed, count)),
        first_(std::clamp(first, fixed_, count)),
        ends_(ends),
        sizeOf_(sizeOf) {}

  // The line at a position; a boundary belongs to the later line, an empty line
  // is never hit; -1 before the start or past the last line.
  Long lineAt(Double pos) const {
    if (pos < 0) return -1;
    Long hit = firstLine(0, fixed_, [&](Long i) { return pos < Double(start(i + 1)); });
    if (hit < fixed_) return hit;
    LongLong shift = fixedExtent() - start(first_);
    hit = firstLine(first_, count_, [&](Long i) { return pos < Double(start(i + 1) + shift); });
    return hit < count_ ? hit : -1;
  }

  // Start of a line, or nothing for a scrollable line scrolled out before the first visible one.
  std::optional<LongLong> startOf(Long line) const {
    if (line < fixed_) return start(line);
    if (line < first_) return std::nullopt;
    return fixedExtent() + start(line) - start(first_);
  }

  // The first visible line that shows the whole of line within available twips
  // (or at least its start when it is longer), moving as little as possible.
  Long firstToShow(Long line, LongLong available) const {
    if (line < fixed_) return first_;
    if (line <= first_) return line;
    LongLong space = available - fixedExtent();
    LongLong end = start(line + 1);
    if (end - start(line) > space) return line;
    return firstLine(first_, line, [&](Long f) { return end - start(f) <= space; });
  }

  // The first visible line past which the last line would leave some of
  // `available` twips empty: from it on the last line ends within them (or,
  // longer than the room after the fixed lines, starts it).
  // Walked back from the last line, so only a page of sizes is read.
  Long lastFirst(LongLong available) const {
    if (count_ <= fixed_) return fixed_;
    LongLong space = available - fixedExtent(), used = 0;
    Long first = count_;
    while (first > fixed_ && used + sizeOf_(first - 1) <= space) used += sizeOf_(--first);
    return std::min(first, count_ - 1);
  }

  // Twips from the start of one line to the start of another (negative when it comes before).
  LongLong distance(Long from, Long to) const { return start(to) - start(from); }

  // The lines that show some of themselves within `available` twips from the
  // axis's start: the fixed ones, and the scrollable ones from the first
  // visible one on. Hidden lines may lie between the first and the last.
  LineSpan fixedShown(Double available) const { return shownOf(0, fixed_, 0, available); }
  LineSpan scrollableShown(Double available) const {
    return shownOf(first_, count_, fixedExtent() - start(first_), available);
  }

  // How many lines from the first visible one fit wholly, at least 1.
  Long linesShown(LongLong available) const {
    LongLong space = available - fixedExtent();
    LongLong from = start(first_);
    Long overflowing = firstLine(first_, count_, [&](Long i) { return start(i + 1) - from > space; });
    return std::max(overflowing - first_, Long(1));
  }

 private:
  LongLong start(Long line) const { return ends_.startOf(line, sizeOf_); }
  LongLong fixedExtent() const { return start(fixed_); }

  // Of the lines from .. to - 1, each drawn `shift` twips after its start, those
  // that start before `available` less the hidden ones at either end.
  LineSpan shownOf(Long from, Long to, LongLong shift, Double available) const {
    Long end = firstLine(from, to, [&](Long i) { return Double(start(i) + shift) >= available; });
    LongLong head = start(from), tail = start(end);
    if (head == tail) return {};
    return {firstLine(from, end, [&](Long i) { return start(i + 1) > head; }),
            firstLine(from, end, [&](Long i) { return start(i + 1) == tail; })};
  }

  // The first line in from .. to - 1 where `reached` holds, or `to`; once it
  // holds it holds for every later line. The search leaps ahead from `from`
  // before it halves, so only the ends up to about twice the answer are made.
  template <class Reached>
  static Long firstLine(Long from, Long to, Reached reached) {
    Long lo = from, hi = from;
    for (LongLong leap = 1; hi < to && !reached(hi); leap *= 2) {
      lo = hi + 1;
      hi = Long(std::min(LongLong(lo) + leap, LongLong(to)));
    }
    while (lo < hi) {
      Long mid = lo + (hi - lo) / 2;
      if (reached(mid)) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  }

  Long count_, fixed_, first_;
  LineEnds& ends_;
  SizeOf sizeOf_;
};

}  // namespace korvel

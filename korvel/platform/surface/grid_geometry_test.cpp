#include "korvel/platform/surface/grid_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace korvel {
namespace {

// Sizes 100, 200, 0 (hidden), 300, 400, 500; one fixed line.
struct Axis {
  std::vector<Long> sizes{100, 200, 0, 300, 400, 500};
  mutable LineEnds ends;
  GridAxis<std::function<Long(Long)>> from(Long first, Long fixed = 1) const {
    return GridAxis<std::function<Long(Long)>>(Long(sizes.size()), fixed, first, ends,
                                               [this](Long i) { return sizes[i]; });
  }
};

struct HitCase {
  Long first;
  Double pos;
  Long line;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << "first line " << c.first << ", position " << c.pos; }

class AxisHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(AxisHits, FindsTheLineAtAPosition) {
  Axis axis;
  EXPECT_EQ(axis.from(GetParam().first).lineAt(GetParam().pos), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Positions, AxisHits,
                         ::testing::Values(HitCase{1, 0, 0}, HitCase{1, 99.9, 0},
                                           HitCase{1, 100, 1},       // a boundary belongs to the later line
                                           HitCase{1, 300, 3},       // the hidden line 2 is never hit
                                           HitCase{1, 1499.5, 5}, HitCase{1, 1500, -1},  // past the last line
                                           HitCase{1, -0.5, -1},
                                           HitCase{4, 100, 4},       // scrolled: line 4 follows the fixed line
                                           HitCase{4, 999, 5}, HitCase{4, 1000, -1}));

TEST(GridAxis, StartsOfLinesFollowTheScrollPosition) {
  Axis axis;
  auto scrolled = axis.from(3);
  EXPECT_EQ(scrolled.startOf(0), 0);
  EXPECT_EQ(scrolled.startOf(3), 100);
  EXPECT_EQ(scrolled.startOf(5), 800);
  EXPECT_EQ(scrolled.startOf(1), std::nullopt);  // scrolled out
  EXPECT_EQ(axis.from(0, 0).startOf(2), 300);    // no fixed lines
}

TEST(GridAxis, ScrollsAsLittleAsPossibleToShowALine) {
  Axis axis;
  // 900 twips available: 800 after the fixed line.
  EXPECT_EQ(axis.from(1).firstToShow(3, 900), 1);  // 200+0+300 fits
  EXPECT_EQ(axis.from(1).firstToShow(4, 900), 2);  // 0+300+400 fits, 200+0+300+400 does not
  EXPECT_EQ(axis.from(1).firstToShow(5, 900), 5);  // 400+500 does not fit
  EXPECT_EQ(axis.from(1).firstToShow(5, 400), 5);  // longer than the space: at least its start
  EXPECT_EQ(axis.from(4).firstToShow(1, 900), 1);  // above: it becomes the first
  EXPECT_EQ(axis.from(4).firstToShow(0, 900), 4);  // fixed lines are always shown
}

TEST(GridAxis, CountsTheLinesThatFit) {
  Axis axis;
  EXPECT_EQ(axis.from(1).linesShown(700), 3);   // 200, 0, 300
  EXPECT_EQ(axis.from(5).linesShown(300), 1);   // none fits wholly: still one
}

struct ShownCase {
  Long first, fixed;
  Double available;
  LineSpan fixedShown, scrollableShown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << "first line " << c.first << ", " << c.fixed << " fixed, " << c.available << " available";
}

class AxisShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(AxisShown, SpansTheLinesThatShowSomeOfThemselves) {
  Axis axis;
  auto shown = axis.from(GetParam().first, GetParam().fixed);
  EXPECT_EQ(shown.fixedShown(GetParam().available), GetParam().fixedShown);
  EXPECT_EQ(shown.scrollableShown(GetParam().available), GetParam().scrollableShown);
}

INSTANTIATE_TEST_SUITE_P(
    Extents, AxisShown,
    ::testing::Values(ShownCase{1, 1, 900, {0, 0}, {1, 4}},    // line 5 starts at 1000
                      ShownCase{1, 1, 300, {0, 0}, {1, 1}},    // line 3 starts just at the end
                      ShownCase{1, 1, 301, {0, 0}, {1, 3}},    // the hidden line 2 in between
                      ShownCase{2, 1, 900, {0, 0}, {3, 5}},    // the first visible line is hidden
                      ShownCase{1, 1, 100, {0, 0}, {}},        // only the fixed line fits
                      ShownCase{1, 1, 50, {0, 0}, {}},         // the fixed line in part
                      ShownCase{1, 1, 0, {}, {}},
                      ShownCase{0, 0, 250, {}, {0, 1}},        // no fixed lines
                      ShownCase{5, 1, 1e12, {0, 0}, {5, 5}},
                      ShownCase{1, 3, 400, {0, 1}, {3, 3}}));  // hidden among the fixed lines

TEST(GridAxis, ShownLinesEndBeforeHiddenLastLines) {
  Axis axis;
  axis.sizes.insert(axis.sizes.end(), {0, 0});
  EXPECT_EQ(axis.from(4).scrollableShown(1e6), (LineSpan{4, 5}));
  EXPECT_EQ(axis.from(6).scrollableShown(1e6), LineSpan{});
}

// The same rules read off plain sums made afresh on every call.
struct PlainAxis {
  const std::vector<Long>& sizes;
  Long fixed, first;

  Long count() const { return Long(sizes.size()); }
  LongLong sum(Long from, Long to) const {
    LongLong s = 0;
    for (Long i = from; i < to; ++i) s += sizes[i];
    return s;
  }
  std::optional<LongLong> startOf(Long line) const {
    if (line < fixed) return sum(0, line);
    if (line < first) return std::nullopt;
    return sum(0, fixed) + sum(first, line);
  }
  Long lineAt(Double pos) const {
    for (Long i = 0; i < count(); ++i) {
      std::optional<LongLong> start = startOf(i);
      if (start && pos >= Double(*start) && pos < Double(*start + sizes[i])) return i;
    }
    return -1;
  }
  Long firstToShow(Long line, LongLong available) const {
    if (line < fixed) return first;
    if (line <= first) return line;
    for (Long f = first; f < line; ++f)
      if (sum(f, line + 1) <= available - sum(0, fixed)) return f;
    return line;
  }
  Long linesShown(LongLong available) const {
    Long shown = 0;
    while (first + shown < count() && sum(first, first + shown + 1) <= available - sum(0, fixed)) ++shown;
    return std::max(shown, Long(1));
  }
};

// Sizes change, lines come and go and the ends kept between calls are told so;
// every answer must stay the one plain sums give.
TEST(GridAxis, AgreesWithPlainSumsThroughChanges) {
  std::mt19937 random(9);
  auto pick = [&](Long lo, Long hi) { return std::uniform_int_distribution<Long>(lo, hi)(random); };
  auto newSize = [&] {
    Long kind = pick(0, 5);
    return kind == 0 ? 0 : kind == 1 ? std::numeric_limits<Long>::max() : pick(1, 600);
  };
  std::vector<Long> sizes;
  LineEnds ends;
  for (int step = 0; step < 400; ++step) {
    Long count = Long(sizes.size());
    Long change = pick(0, 2);
    if (change == 0 && count > 0) {  // one line resized
      Long line = pick(0, count - 1);
      sizes[line] = newSize();
      ends.changedFrom(line);
    } else if (change == 1 && count > 0) {  // one line removed
      Long line = pick(0, count - 1);
      sizes.erase(sizes.begin() + line);
      ends.changedFrom(line);
    } else {  // a new count, lines added or dropped at the end
      Long wanted = pick(0, 30);
      ends.changedFrom(std::min(count, wanted));
      sizes.resize(std::size_t(wanted));
      for (Long i = count; i < wanted; ++i) sizes[i] = newSize();
    }
    count = Long(sizes.size());
    Long fixed = pick(0, std::min(count, Long(3)));
    Long first = pick(fixed, count);
    GridAxis axis(count, fixed, first, ends, [&](Long i) { return sizes[i]; });
    PlainAxis plain{sizes, fixed, first};
    SCOPED_TRACE(::testing::Message() << "step " << step << ": " << count << " lines, " << fixed << " fixed, first "
                                      << first);
    const LongLong availables[] = {-5, 0, 450, 5000, LongLong(1) << 40};
    for (Long line = 0; line < count; ++line) {
      ASSERT_EQ(axis.startOf(line), plain.startOf(line)) << "line " << line;
      for (LongLong available : availables)
        ASSERT_EQ(axis.firstToShow(line, available), plain.firstToShow(line, available))
            << "line " << line << " in " << available;
      if (std::optional<LongLong> start = plain.startOf(line)) {
        for (LongLong edge : {*start, *start + sizes[line]})
          for (Double off : {-0.5, 0.0, 0.5})
            ASSERT_EQ(axis.lineAt(Double(edge) + off), plain.lineAt(Double(edge) + off)) << "at " << edge << off;
      }
    }
    for (LongLong available : availables) ASSERT_EQ(axis.linesShown(available), plain.linesShown(available));
  }
}

}  // namespace
}  // namespace korvel

#include "platform/grid_geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvel {
namespace {

// Sizes 100, 200, 0 (hidden), 300, 400, 500; one fixed line.
struct Axis {
  std::vector<Long> sizes{100, 200, 0, 300, 400, 500};
  GridAxis<std::function<Long(Long)>> from(Long first, Long fixed = 1) const {
    return GridAxis<std::function<Long(Long)>>(Long(sizes.size()), fixed, first, [this](Long i) { return sizes[i]; });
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

}  // namespace
}  // namespace korvel

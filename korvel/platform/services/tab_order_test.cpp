/*
 * Checks the tab walk on one fixed ring of five windows, where a set of refused windows stands for
 * the caller's rule on focus. Each test fills that set first, then asks for the next stop from a
 * given window and direction.
 */
#include "korvel/platform/services/tab_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "korvel/platform/controls/controls.h"
#include "testing/idle_window_host.h"

namespace korvel {
namespace {

// Four text boxes with a frame, which takes no keys, between the second and the third.
class TabOrderTest : public ::testing::Test {
 protected:
  TabOrderTest() {
    for (int i = 0; i < 4; ++i) boxes.push_back(std::make_unique<TextBox>(host, ChildDesign{}));
    order = {boxes[0].get(), boxes[1].get(), &frame, boxes[2].get(), boxes[3].get()};
  }
  Window* next(const Window* from, bool backwards) {
    return nextInTabOrder(order, from, backwards, [this](const Window& w) { return !refused.count(&w); });
  }
  // Declared before the windows built on it, so it is constructed first and destroyed after them.
  testing::IdleWindowHost host;
  std::vector<std::unique_ptr<TextBox>> boxes;
  Frame frame{host, ChildDesign{}};
  std::vector<Window*> order;
  std::set<const Window*> refused;  // may not take the focus now
};

TEST_F(TabOrderTest, TabSkipsWhatCannotStopAndGoesRound) {
  refused = {boxes[2].get()};
  EXPECT_EQ(next(boxes[0].get(), false), boxes[1].get());
  EXPECT_EQ(next(boxes[1].get(), false), boxes[3].get()) << "the frame and the refused box are passed over";
  EXPECT_EQ(next(boxes[3].get(), false), boxes[0].get()) << "round from the last to the first";
  EXPECT_EQ(next(boxes[0].get(), true), boxes[3].get());
  // Index 4 steps back over refused index 3 and the frame at 2 to index 1.
  EXPECT_EQ(next(boxes[3].get(), true), boxes[1].get());
  EXPECT_EQ(next(nullptr, false), boxes[0].get()) << "from nowhere, the first";
  EXPECT_EQ(next(nullptr, true), boxes[3].get()) << "and backwards the last";
  EXPECT_EQ(next(&frame, false), boxes[3].get());
}

TEST_F(TabOrderTest, TheOnlyStopKeepsTheFocusAndNoStopGivesNone) {
  refused = {boxes[0].get(), boxes[1].get(), boxes[2].get()};
  // Five steps from index 4 end on index 4 again, so the search includes the starting window.
  EXPECT_EQ(next(boxes[3].get(), false), boxes[3].get());
  refused.insert(boxes[3].get());
  EXPECT_EQ(next(boxes[3].get(), false), nullptr);
  // An empty order runs no step, so no remainder by zero is taken.
  EXPECT_EQ(nextInTabOrder({}, nullptr, false, [](const Window&) { return true; }), nullptr);
}

}  // namespace
}  // namespace korvel

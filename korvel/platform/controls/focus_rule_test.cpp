/*
 * Checks the focus rule on real frames whose nesting exists only in a lookup lambda. Each case
 * builds one frame per entry, the window first, sets its visible and enabled state, and asks
 * whether that first frame may take the focus. The cases range from a lone window to three levels
 * and to chains that loop.
 */
#include "korvel/platform/controls/focus_rule.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "korvel/platform/controls/controls.h"
#include "testing/idle_window_host.h"

namespace korvel {
namespace {

struct Shown {
  bool visible = true, enabled = true;
};

struct ChainCase {
  const char* name;
  std::vector<Shown> chain;  // the window first, then its containers outwards
  bool loops;                // the outermost container's container is the window
  bool mayFocus;
};

class FocusRuleTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FocusRuleTest, TheWholeChainMustBeShownAndEnabled) {
  testing::IdleWindowHost host;
  // The lookup compares addresses, and holding frames by pointer keeps those fixed while the
  // vector grows.
  std::vector<std::unique_ptr<Frame>> chain;
  for (const Shown& s : GetParam().chain) {
    chain.push_back(std::make_unique<Frame>(host, ChildDesign{}));
    chain.back()->put_Visible(Boolean::from(s.visible));
    chain.back()->put_Enabled(Boolean::from(s.enabled));
  }
  auto containerOf = [&](const Window& w) -> const Window* {
    // Stops one short of the end, so the outermost frame falls through to the line that ends the
    // chain or closes the loop. With one entry and loops set, the window contains itself.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
      if (chain[i].get() == &w) return chain[i + 1].get();
    return GetParam().loops ? chain.front().get() : nullptr;
  };
  EXPECT_EQ(mayTakeFocus(*chain.front(), containerOf), GetParam().mayFocus);
}

// The values are visible, then enabled; Fine keeps both defaults, true.
const Shown Hidden{false, true}, Disabled{true, false}, Fine{};

// In loop_with_one_hidden the hidden frame comes last, so the walk must reach it before the loop
// closes.
INSTANTIATE_TEST_SUITE_P(Chains, FocusRuleTest,
                         ::testing::Values(ChainCase{"alone", {Fine}, false, true},
                                           ChainCase{"hidden", {Hidden}, false, false},
                                           ChainCase{"disabled", {Disabled}, false, false},
                                           ChainCase{"in_a_frame", {Fine, Fine}, false, true},
                                           ChainCase{"frame_hidden", {Fine, Hidden}, false, false},
                                           ChainCase{"frame_disabled", {Fine, Disabled}, false, false},
                                           ChainCase{"outermost_of_three_hidden", {Fine, Fine, Hidden}, false, false},
                                           ChainCase{"three_deep", {Fine, Fine, Fine}, false, true},
                                           ChainCase{"loop_all_shown", {Fine, Fine}, true, true},
                                           ChainCase{"loop_with_one_hidden", {Fine, Fine, Hidden}, true, false},
                                           ChainCase{"window_its_own_container", {Fine}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel

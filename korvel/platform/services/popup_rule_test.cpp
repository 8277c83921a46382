#include "korvel/platform/services/popup_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "testing/expect_error.h"

namespace korvel {
namespace {

// A menu whose Click and items' Clicks are logged, beside what the backend
// was asked to show.
struct LoggedMenu {
  Menu menu{u"copy", u"Copy"};
  std::vector<std::string> log;
  LoggedMenu() {
    menu.Click = [this] { log.push_back("copy Click"); };
    for (auto [name, caption] : {std::pair{u"select", u"Select &All"}, {u"sep", u"-"}, {u"salin", u"Copy"}})
      menu.addItem(name, caption).Click = [this, name = toUtf8(name)] { log.push_back(name + " Click"); };
  }
  // The backend's part: shows the menu and answers with the named item.
  std::function<Menu*(Menu&)> answer(StringView name) {
    return [this, name](Menu& shown) {
      log.push_back("shown");
      return name.empty() ? nullptr : shown.item(name);
    };
  }
};

struct PopupCase {
  const char* name;
  const char16_t* chosen;  // empty: dismissed
  void (*change)(Menu& menu);
  std::vector<std::string> log;
};

class PopupRuleTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupRuleTest, TheMenusClickThenTheShowingThenTheChosenItemsClick) {
  LoggedMenu m;
  if (GetParam().change) GetParam().change(m.menu);
  runPopup(m.menu, m.answer(GetParam().chosen));
  EXPECT_EQ(m.log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupRuleTest,
    ::testing::Values(PopupCase{"chosen", u"select", nullptr, {"copy Click", "shown", "select Click"}},
                      PopupCase{"dismissed", u"", nullptr, {"copy Click", "shown"}},
                      PopupCase{"hidden_item", u"select", [](Menu& m) { m.item(u"select")->put_Visible(False); },
                                {"copy Click", "shown"}},
                      PopupCase{"disabled_item", u"salin", [](Menu& m) { m.item(u"salin")->put_Enabled(False); },
                                {"copy Click", "shown"}},
                      PopupCase{"separator", u"sep", nullptr, {"copy Click", "shown"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PopupRuleFailures, AMenuClickThatFailsShowsNothing) {
  LoggedMenu m;
  m.menu.Click = [] { raise(ErrorNumber::ObjectNotSet); };
  EXPECT_KORVEL_ERROR(runPopup(m.menu, m.answer(u"select")), ErrorNumber::ObjectNotSet);
  EXPECT_TRUE(m.log.empty());
}

TEST(PopupRuleFailures, AShowingThatFailsChoosesNothing) {
  LoggedMenu m;
  EXPECT_KORVEL_ERROR(runPopup(m.menu, [](Menu&) -> Menu* { raise(ErrorNumber::InvalidCall); }),
                      ErrorNumber::InvalidCall);
  EXPECT_EQ(m.log, (std::vector<std::string>{"copy Click"}));
}

}  // namespace
}  // namespace korvel

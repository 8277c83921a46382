// The container conformance suite run against the headless form.
#include "korvel/platform/headless/form.h"
#include "korvel/testing/container_conformance.h"

namespace korvel::headless {
namespace {

using testing::ContainerConformance;

// Passes the suite's calls straight to a headless form, so what the suite observes is the form's
// own behaviour. Nothing is cached or translated here.
class HeadlessBackend : public testing::ContainerBackend {
 public:
  testing::ProbeControl& placeProbe(Single width, Single height, const SiteWrapping& wrap,
                                    PropertyBag* saved) override {
    // The backend chooses the control type, and the form creates the control and hands back a
    // reference to it.
    return form_.place<testing::ProbeControl>({.wrap = wrap, .saved = saved}, width, height);
  }
  void resize(UserControl& control, Single width, Single height) override { form_.resize(control, width, height); }
  Window* focused() override { return form_.focused(); }
  std::vector<String> messageBoxes() override { return form_.messageBoxes(); }
  void answerNextPopup(String itemName) override { form_.answerNextPopup(std::move(itemName)); }
  std::vector<String> propertyChanges(const UserControl& control) override {
    return form_.propertyChanges(control);
  }
  std::vector<const Window*> stacking(const UserControl& control) override { return form_.stacking(control); }

 private:
  // Held by value, so the form lives exactly as long as its backend and shares nothing with
  // another backend's form.
  Form form_;
};

// The suite gets a factory rather than a backend: each call of the lambda builds a new one with an
// empty form.
INSTANTIATE_TEST_SUITE_P(Headless, ContainerConformance,
                         testing::onBackend({"Headless", [] { return std::make_unique<HeadlessBackend>(); }}),
                         testing::ContainerConformanceName);

}  // namespace
}  // namespace korvel::headless

// The container conformance suite run against the Qt form.
#include "korvel/platform/qt/form.h"
#include "korvel/testing/container_conformance.h"
#include "korvel/testing/qt/application.h"

namespace korvel::qt {
namespace {

using testing::ContainerConformance;

// Gives the suite the same operations as the headless backend, carried out by a Qt form, so one
// set of expectations holds for both platforms.
class QtBackend : public testing::ContainerBackend {
 public:
  // Set in the constructor, so the form is already unattended when the first control is placed;
  // form_ is constructed before this body runs.
  QtBackend() { form_.setUnattended(true); }

  testing::ProbeControl& placeProbe(Single width, Single height, const SiteWrapping& wrap,
                                    PropertyBag* saved) override {
    return form_.place<testing::ProbeControl>({.wrap = wrap, .saved = saved}, width, height);
  }
  void resize(UserControl& control, Single width, Single height) override { form_.resize(control, width, height); }
  Window* focused() override { return form_.focused(); }
  std::vector<String> messageBoxes() override { return form_.messageBoxes(); }
  // The parameter is this call's own copy, so it can be moved on to the form.
  void answerNextPopup(String itemName) override { form_.answerNextPopup(std::move(itemName)); }
  std::vector<String> propertyChanges(const UserControl& control) override {
    return form_.propertyChanges(control);
  }
  std::vector<const Window*> stacking(const UserControl& control) override { return form_.stacking(control); }

 private:
  // One form per backend: controls placed through one backend are not on another's form.
  Form form_;
};

// The Qt name given here labels this backend's entry, and the lambda makes a separate backend at
// each call.
INSTANTIATE_TEST_SUITE_P(Qt, ContainerConformance,
                         testing::onBackend({"Qt", [] { return std::make_unique<QtBackend>(); }}),
                         testing::ContainerConformanceName);

}  // namespace
}  // namespace korvel::qt

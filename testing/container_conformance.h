// One conformance suite for the container services: every backend that can
// host a control runs the same scripts against its ControlSite. A backend
// supplies a ContainerBackend and instantiates the suite with onBackend().
// The probe sees its site through a fault-injecting wrapper, so the suite
// also checks that the backend routes its windows' requests through one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "korvel/platform/services/container.h"
#include "korvel/platform/services/control_site_wrapper.h"
#include "testing/faulty_container.h"

namespace korvel::testing {

// The control the suite places: a child of each kind, one inside a frame, a
// control array and a popup menu, with what they report kept in order.
class ProbeControl : public UserControl {
 public:
  explicit ProbeControl(ControlSite& site);

  void Initialize() override;
  void Resize() override;
  void ReadProperties(PropertyBag& bag) override;

  TextBox& Text1;
  Frame& Frame1;
  TextBox& Text2;  // inside Frame1
  ControlArray<ComboBox>& Combo1;
  Label& Label1;   // auto-size
  Menu& copy;      // items select, sep, salin

  std::vector<std::string> log;
  // Runs inside Text1's KeyDown, after it is logged.
  std::function<void(Integer& KeyCode)> onText1KeyDown;
};

// What a backend offers beyond the ControlSite: placing the probe, and what a
// person at the screen would observe or arrange.
class ContainerBackend {
 public:
  virtual ~ContainerBackend() = default;
  // Places the probe as the backend places any control (lifecycle.h), seen
  // through the wrapper wrap makes around its site, and loaded from saved
  // settings when saved is not null.
  virtual ProbeControl& placeProbe(Single width, Single height, const SiteWrapping& wrap, PropertyBag* saved) = 0;
  virtual void resize(UserControl& control, Single width, Single height) = 0;
  virtual Window* focused() = 0;
  virtual std::vector<String> messageBoxes() = 0;
  // The item the next popup chooses; empty dismisses it.
  virtual void answerNextPopup(String itemName) = 0;
  virtual std::vector<String> propertyChanges(const UserControl& control) = 0;
  // The site's windows, back to front.
  virtual std::vector<const Window*> stacking(const UserControl& control) = 0;
};

// A form of either backend as the suite sees it: both forms have the same
// shape, so one adapter serves them.
template <class Form>
class FormBackend : public ContainerBackend {
 public:
  ProbeControl& placeProbe(Single width, Single height, const SiteWrapping& wrap, PropertyBag* saved) override {
    return form_.template place<ProbeControl>({.wrap = wrap, .saved = saved}, width, height);
  }
  void resize(UserControl& control, Single width, Single height) override { form_.resize(control, width, height); }
  Window* focused() override { return form_.focused(); }
  std::vector<String> messageBoxes() override { return form_.messageBoxes(); }
  void answerNextPopup(String itemName) override { form_.answerNextPopup(std::move(itemName)); }
  std::vector<String> propertyChanges(const UserControl& control) override { return form_.propertyChanges(control); }
  std::vector<const Window*> stacking(const UserControl& control) override { return form_.stacking(control); }

 protected:
  Form form_;
};

struct ContainerBackendMaker {
  std::string name;
  std::function<std::unique_ptr<ContainerBackend>()> make;
  friend void PrintTo(const ContainerBackendMaker& maker, std::ostream* os) { *os << maker.name; }
};

class ContainerConformance : public ::testing::TestWithParam<ContainerBackendMaker> {
 protected:
  static constexpr Single ProbeWidth = 4800, ProbeHeight = 3600;

  void SetUp() override;
  ControlSite& site() { return probe->site(); }
  ProbeControl& place(Single width, Single height, PropertyBag* saved = nullptr);

  // Declared first, as the faults outlive the controls they are armed for.
  ContainerFaults faults;
  std::unique_ptr<ContainerBackend> backend;
  ProbeControl* probe = nullptr;
};

// The generator to instantiate the suite with, for example
//   INSTANTIATE_TEST_SUITE_P(Headless, ContainerConformance, onBackend({"Headless", make}),
//                            ContainerConformanceName);
// Referring to it also links the suite's tests into the test program.
::testing::internal::ParamGenerator<ContainerBackendMaker> onBackend(ContainerBackendMaker maker);
std::string ContainerConformanceName(const ::testing::TestParamInfo<ContainerBackendMaker>& info);

}  // namespace korvel::testing

// A form hosting one enhanced grid (headless, or Qt: fixture_backend.h),
// with its events recorded.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "korvel/grid/VerazerOvoz.h"
#include "testing/expect_error.h"
#include "testing/faulty_container.h"
#include "testing/headless/fixture_backend.h"

namespace korvel::testing {

// Records every event the enhanced grid raises, by name.
class RecordedVerazerOvozEvents : public VerazerOvozEvents {
 public:
  std::vector<std::string> names;
  void Click() override { names.push_back("Click"); }
  void EnterCell(String&, OLE_COLOR&, OLE_COLOR&, Long&, Long&) override { names.push_back("EnterCell"); }
  void MouseOver(Long&, Long&, String&) override { names.push_back("MouseOver"); }
  void DblClick() override { names.push_back("DblClick"); }
  void LeaveCell(Long&, Long&) override { names.push_back("LeaveCell"); }
  void Scroll() override { names.push_back("Scroll"); }
};

class GridFixture : public ::testing::Test {
 protected:
  GridFixture()
      : control(form.place<VerazerOvoz>({.wrap = faults.wrapping()}, VerazerOvoz::DefaultWidth,
                                        VerazerOvoz::DefaultHeight)) {
    control.setEvents(&events);
  }

  const std::vector<String>& changes() { return form.propertyChanges(control); }

  // Before the form, as the faults outlive the control they are armed for.
  ContainerFaults faults;
  FixtureForm form;
  FixtureDriver driver{form};
  VerazerOvoz& control;
  RecordedVerazerOvozEvents events;
};

}  // namespace korvel::testing

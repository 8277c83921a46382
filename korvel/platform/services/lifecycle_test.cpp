#include "korvel/platform/services/lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/headless/form.h"
#include "testing/expect_error.h"

namespace korvel {
namespace {

using Log = std::vector<std::string>;

// A placement that logs each step it is asked for.
class RecordingPlacement : public ControlPlacement {
 public:
  RecordingPlacement(ControlSite& site, Log& log) : site_(site), log_(log) {}
  ControlSite& site() override { return site_; }
  void setExtent(Single width, Single height) override {
    log_.push_back("extent " + std::to_string(Long(width)) + "x" + std::to_string(Long(height)));
  }
  void adopt(std::unique_ptr<UserControl> control) override {
    log_.push_back("adopt");
    kept = std::move(control);
  }
  std::unique_ptr<UserControl> kept;

 private:
  ControlSite& site_;
  Log& log_;
};

// A control that logs its children's creation and the notifications it gets.
class RecordingControl : public UserControl {
 public:
  RecordingControl(ControlSite& site, Log& log) : UserControl(site), log_(log) {
    ChildDesign text;
    text.name = u"Text1";
    site.AddTextBox(text);
    log_.push_back("children");
  }
  void Initialize() override { log_.push_back("Initialize"); }
  void Resize() override { log_.push_back("Resize"); }
  void ReadProperties(PropertyBag&) override { log_.push_back("ReadProperties"); }

 private:
  Log& log_;
};

struct LifecycleTest : ::testing::Test {
  headless::Form form;
  Log log;
  RecordingPlacement placement{form.siteFor(form.add<UserControl>(0, 0)), log};
};

TEST_F(LifecycleTest, ChildrenThenExtentThenInitializeThenResize) {
  placeControl<RecordingControl>(placement, 4800, 3600, nullptr, log);
  EXPECT_EQ(log, (Log{"children", "extent 4800x3600", "adopt", "Initialize", "Resize"}));
}

TEST_F(LifecycleTest, ALoadedControlReadsItsSettingsLast) {
  PropertyBag saved;
  placeControl<RecordingControl>(placement, 4800, 3600, &saved, log);
  EXPECT_EQ(log, (Log{"children", "extent 4800x3600", "adopt", "Initialize", "Resize", "ReadProperties"}));
}

TEST_F(LifecycleTest, ARefusedExtentEndsThePlacingBeforeInitialize) {
  EXPECT_KORVEL_ERROR(placeControl<RecordingControl>(placement, -1, 3600, nullptr, log),
                      ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(log, (Log{"children"}));
  EXPECT_FALSE(placement.kept);
}

TEST_F(LifecycleTest, EverySetExtentIsFollowedByResize) {
  UserControl& control = placeControl<RecordingControl>(placement, 4800, 3600, nullptr, log);
  log.clear();
  resizeControl(placement, control, 100, 200);
  resizeControl(placement, control, 100, 200);
  EXPECT_EQ(log, (Log{"extent 100x200", "Resize", "extent 100x200", "Resize"}));
  EXPECT_KORVEL_ERROR(resizeControl(placement, control, 100, -1), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(log, (Log{"extent 100x200", "Resize", "extent 100x200", "Resize"})) << "a refused extent sends no Resize";
}

}  // namespace
}  // namespace korvel

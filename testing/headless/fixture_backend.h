// The backend the control fixtures place their control on: the headless form
// and its driver, or, in the test programs built with KORVEL_FIXTURES_ON_QT
// (testing/qt/CMakeLists.txt), the Qt form with nobody at the screen and a
// driver acting through Qt's events. The same tests then run on both.
#pragma once

#ifdef KORVEL_FIXTURES_ON_QT
#include "testing/qt/application.h"
#include "testing/qt/driver.h"
#else
#include "korvel/platform/headless/form.h"
#endif

namespace korvel::testing {

#ifdef KORVEL_FIXTURES_ON_QT
class FixtureForm : public qt::Form {
 public:
  FixtureForm() { setUnattended(true); }
};
using FixtureDriver = qt::Driver;
#else
using FixtureForm = headless::Form;
using FixtureDriver = headless::Driver;
#endif

}  // namespace korvel::testing

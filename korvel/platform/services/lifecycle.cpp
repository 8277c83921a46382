#include "korvel/platform/services/lifecycle.h"

#include "korvel/platform/base/error.h"

namespace korvel {

namespace {
// Refused before the backend sees it, as a form refuses a negative size.
void takeExtent(ControlPlacement& placement, Single width, Single height) {
  if (width < 0 || height < 0) raise(ErrorNumber::InvalidPropertyValue);
  placement.setExtent(width, height);
}
}  // namespace

void startControl(ControlPlacement& placement, std::unique_ptr<UserControl> control, Single width, Single height,
                  PropertyBag* saved) {
  UserControl& started = *control;
  takeExtent(placement, width, height);
  placement.adopt(std::move(control));
  started.Initialize();
  started.Resize();
  if (saved) started.ReadProperties(*saved);
}

void resizeControl(ControlPlacement& placement, UserControl& control, Single width, Single height) {
  takeExtent(placement, width, height);
  control.Resize();
}

}  // namespace korvel

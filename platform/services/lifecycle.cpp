/*
 * Starts and resizes controls in a fixed order: the extent is set before Resize runs, and saved
 * properties are read last, over what Initialize set.
 */
#include "platform/services/lifecycle.h"

namespace korvel {

void startControl(ControlPlacement& placement, std::unique_ptr<UserControl> control, Single width, Single height,
                  PropertyBag* saved) {
  // Bound before the move below, which leaves control null.
  UserControl& started = *control;
  placement.setExtent(width, height);
  placement.adopt(std::move(control));
  started.Initialize();
  started.Resize();
  if (saved) started.ReadProperties(*saved);
}

void resizeControl(ControlPlacement& placement, UserControl& control, Single width, Single height) {
  placement.setExtent(width, height);
  control.Resize();
}

}  // namespace korvel

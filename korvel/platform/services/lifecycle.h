// The order in which a container brings up a control, the same on every
// backend: the control's constructor creates its children on the site, the
// site takes the extent, then Initialize, then Resize, and last, for a
// control loaded from a saved form, ReadProperties with the saved settings.
// The extent is known from Initialize on, as a form's design size would be.
#pragma once

#include <memory>
#include <utility>

#include "korvel/platform/services/container.h"

namespace korvel {

// The backend's part of placing a control: the mechanism of each step.
class ControlPlacement {
 public:
  ControlPlacement() = default;
  ControlPlacement(const ControlPlacement&) = delete;
  ControlPlacement& operator=(const ControlPlacement&) = delete;
  virtual ~ControlPlacement() = default;

  // The site the control is given (a wrapper around the backend's own, if a
  // test put one there).
  virtual ControlSite& site() = 0;
  // Takes the control's outer size in twips, never negative (the steps below
  // refuse that first).
  virtual void setExtent(Single width, Single height) = 0;
  // Keeps the control for as long as the site lives.
  virtual void adopt(std::unique_ptr<UserControl> control) = 0;
};

// The steps after the constructor. A step that fails ends the placing there:
// a negative extent raises InvalidPropertyValue (380) and the control is not
// kept.
void startControl(ControlPlacement& placement, std::unique_ptr<UserControl> control, Single width, Single height,
                  PropertyBag* saved);

// Places a control of type C, built from the site and args, in the order above;
// saved is null for a control that is not loaded from a form.
template <class C, class... Args>
C& placeControl(ControlPlacement& placement, Single width, Single height, PropertyBag* saved, Args&&... args) {
  auto control = std::make_unique<C>(placement.site(), std::forward<Args>(args)...);
  C& placed = *control;
  startControl(placement, std::move(control), width, height, saved);
  return placed;
}

// A new extent for a placed control: the site takes it, then Resize, every
// time it is set, changed or not. A negative one raises 380 and keeps the old.
void resizeControl(ControlPlacement& placement, UserControl& control, Single width, Single height);

}  // namespace korvel

// The component's classes as hosts create them: by class id or programmatic
// identifier, on a container site the host provides, each reached late-bound.
// The one global of the component: the list of its classes.
#pragma once

#include <memory>
#include <vector>

#include "korvel/library/late_bound.h"
#include "korvel/platform/services/lifecycle.h"

namespace korvel::server {

// A control the registry made: its late-bound object, and the control itself
// and its grid for a host that also drives it as a user would.
struct CreatedControl {
  // The late-bound object a host calls, the control, and the control's grid.
  library::LateBoundRef object;
  UserControl& control;
  FlexGrid& grid;
};

// A class the registry can make: its identity, its default extent and how to place it.
struct RegisteredClass {
  // The class's identity.
  const library::ClassInfo& identity;
  Single defaultWidth;   // the width it is placed at, in twips
  Single defaultHeight;  // the height it is placed at, in twips
  // Places the control on the site in the container's order, at its default
  // extent, and makes its late-bound object, which keeps owner alive.
  CreatedControl (*create)(ControlPlacement& site, std::shared_ptr<void> owner);
};

// The component's classes, VerazerOvoz first.
const std::vector<RegisteredClass>& Classes();

// The class of a class id ("{D3EC88B5-...}") or a programmatic identifier
// ("Korvel.Tessel"), either in any case; 429 for one the component lacks.
const RegisteredClass& FindClass(StringView classIdOrProgId);

// FindClass, then its create.
CreatedControl CreateControl(StringView classIdOrProgId, ControlPlacement& site, std::shared_ptr<void> owner = {});

// The runtime's number for a class it cannot create.
inline constexpr Long CannotCreateObject = 429;

}  // namespace korvel::server

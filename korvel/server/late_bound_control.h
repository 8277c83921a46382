// A control instance as late-bound hosts reach it: its member table by name
// and id, and its events delivered to advised sinks (library/late_bound.h).
#pragma once

#include <memory>

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/library/late_bound.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel::server {

// The late-bound object of a placed control. It takes the control's event
// slot (setEvents) for as long as it lives, so its sinks hear every event;
// a host that reaches a control late-bound advises sinks instead of setting
// a typed one. owner is kept alive by the object: the container that holds
// the control, so that the control lives as long as the object does; without
// one the host keeps the control alive for the object's lifetime.
library::LateBoundRef LateBoundFor(VerazerOvoz& control, std::shared_ptr<void> owner = {});
library::LateBoundRef LateBoundFor(Tessel& control, std::shared_ptr<void> owner = {});

// The control behind an object LateBoundFor made, or null for another object.
template <class Control>
Control* controlBehind(const library::LateBoundRef& object);
template <>
VerazerOvoz* controlBehind<VerazerOvoz>(const library::LateBoundRef& object);
template <>
Tessel* controlBehind<Tessel>(const library::LateBoundRef& object);

}  // namespace korvel::server

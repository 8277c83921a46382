// The virtual rows of a control as late-bound hosts reach them: an interface
// of its own beside the control's, so the control's interface and dispatch
// ids stay as they are. ShowVirtual (dispid 1) shows a query's records in
// virtual mode: (Database, SQLCommand) on VerazerOvoz, (SQLCommand) on
// Tessel, which reads DataName.
#pragma once

#include "korvel/library/late_bound.h"

namespace korvel::server {

// The interface of the control behind a control's late-bound object (from
// LateBoundFor or the class registry); it keeps that object alive. An object
// of another kind raises MemberNotFound (438).
library::LateBoundRef VirtualRowsOf(const library::LateBoundRef& control);

}  // namespace korvel::server

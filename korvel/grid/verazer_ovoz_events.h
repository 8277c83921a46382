// The event interface of the enhanced grid. A host derives from it and
// overrides what it handles; every argument is passed by reference.
#pragma once

#include "korvel/platform/base/types.h"

namespace korvel {

// The enhanced grid's events, to a host that derives from this and overrides what it hears.
// Every argument is by reference: what the host leaves there reaches the control.
class VerazerOvozEvents {
 public:
  virtual ~VerazerOvozEvents() = default;
  // The events in interface order; each default does nothing.
  virtual void Click() {}     // declared, never raised
  virtual void EnterCell(String& /*Text*/, OLE_COLOR& /*CellBackColor*/, OLE_COLOR& /*CellForeColor*/,
                         Long& /*row*/, Long& /*Column*/) {}
  virtual void MouseOver(Long& /*row*/, Long& /*col*/, String& /*Text*/) {}
  virtual void DblClick() {}  // declared, never raised
  virtual void LeaveCell(Long& /*PreviousRow*/, Long& /*PreviousCol*/) {}
  virtual void Scroll() {}    // declared, never raised
};

}  // namespace korvel

// The event interface of the record grid. A host derives from it and
// overrides what it handles; every argument is passed by reference and the
// control reads none of them back.
#pragma once

#include "korvel/platform/base/types.h"

namespace korvel {

// The record grid's events, to a host that derives from this and overrides
// what it hears. Every argument is by reference: what the host leaves there
// reaches the control.
class TesselEvents {
 public:
  virtual ~TesselEvents() = default;
  // The events in interface order; each default does nothing.
  virtual void Click() {}
  virtual void EnterCell(Long& /*Rowsel*/, Long& /*Colsel*/, String& /*value*/) {}
  virtual void DblClick() {}
  virtual void LeaveCell() {}
  virtual void RowColChange() {}
  virtual void CellComboBoxClick(Long& /*ColIndex*/, String& /*value*/) {}
  virtual void CellComboBoxChange(Long& /*ColIndex*/) {}
  virtual void CellCheckBoxClick(Long& /*ColIndex*/, Integer& /*value*/) {}
};

}  // namespace korvel

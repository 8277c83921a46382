// The event interface of the record grid. A host derives from it and
// overrides what it handles; every argument is passed by reference and the
// control reads none of them back.
#pragma once

#include "korvel/platform/base/types.h"

namespace korvel {

class TesselEvents {
 public:
  virtual ~TesselEvents() = default;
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

// Host controls embedded in columns: registered, placed over the entered
// cell, hidden again on exit and scroll. Reached late-bound by member name.
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/checked_math.h"

namespace korvel {

void VerazerOvoz::AddControl(const Long& Column, const ObjectRef& NewControl) {
  EmbeddedControls.push_back({Column, NewControl});
  ++EmbeddedCount;
}

void VerazerOvoz::ClearAllControl() {
  // The references are let go only once the table is empty: a host object's
  // code run as it is released may register or clear controls again.
  std::vector<EmbeddedControl> released;
  released.swap(EmbeddedControls);
  EmbeddedCount = 0;
}

void VerazerOvoz::placeEmbeddedControl(const ObjectRef& control) {
  const FlexGrid& grid = MSHFlexGrid1;
  putProperty(control, u"Left", addChecked(addChecked(grid.get_CellLeft(), PositionLeft), BorderOffset));
  putProperty(control, u"Top", addChecked(addChecked(grid.get_CellTop(), PositionTop), BorderOffset));
  putProperty(control, u"Height", grid.get_CellHeight());
  putProperty(control, u"Width", grid.get_CellWidth());
  const Variant front[] = {Integer(0)};
  call(control, u"ZOrder", front);
  putProperty(control, u"Visible", True);
}

void VerazerOvoz::hideEmbeddedControls(bool skipFailures) {
  // A copy: a host control's code may clear the table while it is walked.
  const std::vector<EmbeddedControl> entries = EmbeddedControls;
  for (const auto& entry : entries) {
    try {
      putProperty(entry.Control, u"Visible", False);
    } catch (const Error&) {
      // A scroll passes over a control that refuses and hides the rest.
      if (!skipFailures) throw;
    }
  }
}

}  // namespace korvel

// Sorting: at once through Sort, or armed to run on every header click. The
// grid sorts its own selection; the setting is handed over unchanged.
#include "korvel/recordgrid/Tessel.h"

namespace korvel {

// An open edit is dropped, not written: the sort would move its cell.
void Tessel::put_Sort(Long v) {
  resetEditors();
  MSFlexGrid1.put_Sort(narrow(v));
}

void Tessel::SortOnHeaderClick(Boolean SortOn, Long newvalue) {
  HeaderSortOn = SortOn;
  HeaderSortValue = newvalue;
}

// A header click has made the clicked column the selection over the data
// rows, so the data rows are ordered by that column. Runs whatever the state
// of editing, during a load too.
void Tessel::sortOnHeaderClick() {
  if (MSFlexGrid1.get_MouseRow() == 0 && HeaderSortOn.isExactlyTrue()) MSFlexGrid1.put_Sort(narrow(HeaderSortValue));
}

}  // namespace korvel

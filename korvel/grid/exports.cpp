// The enhanced grid's exports: thin calls into the export folder with the grid
// and the container's file channels.
#include "korvel/export/html_export.h"
#include "korvel/export/spreadsheet_export.h"
#include "korvel/grid/VerazerOvoz.h"

namespace korvel {

void VerazerOvoz::SaveAllToExcel(const String& FileName) {
  korvel::SaveAllToExcel(MSHFlexGrid1, site().files(), FileName);
}

void VerazerOvoz::SaveSelectionToExcel(const String& FileName, const Long& StartRow, const Long& StartCol,
                                       const Long& EndRow, const Long& EndCol) {
  korvel::SaveSelectionToExcel(MSHFlexGrid1, site().files(), FileName, StartRow, StartCol, EndRow, EndCol);
}

void VerazerOvoz::SaveAllToHtml(const String& FileName) {
  korvel::SaveAllToHtml(MSHFlexGrid1, site().files(), FileName);
}

void VerazerOvoz::SaveSelectionToHtml(const String& FileName, const Long& StartRow, const Long& StartCol,
                                      const Long& EndRow, const Long& EndCol) {
  korvel::SaveSelectionToHtml(MSHFlexGrid1, site().files(), FileName, StartRow, StartCol, EndRow, EndCol);
}

}  // namespace korvel

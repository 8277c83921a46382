// The enhanced grid's exports: thin calls into the export folder with the grid
// and the container's file channels.
#include "korvel/export/html_export.h"
#include "korvel/export/spreadsheet_export.h"
#include "korvel/grid/VerazerOvoz.h"

namespace korvel {

void VerazerOvoz::SaveAllToExcel(String& FileName) { korvel::SaveAllToExcel(MSHFlexGrid1, site().files(), FileName); }

void VerazerOvoz::SaveSelectionToExcel(String& FileName, Long& StartRow, Long& StartCol, Long& EndRow, Long& EndCol) {
  korvel::SaveSelectionToExcel(MSHFlexGrid1, site().files(), FileName, StartRow, StartCol, EndRow, EndCol);
}

void VerazerOvoz::SaveAllToHtml(String& FileName) { korvel::SaveAllToHtml(MSHFlexGrid1, site().files(), FileName); }

void VerazerOvoz::SaveSelectionToHtml(String& FileName, Long& StartRow, Long& StartCol, Long& EndRow, Long& EndCol) {
  korvel::SaveSelectionToHtml(MSHFlexGrid1, site().files(), FileName, StartRow, StartCol, EndRow, EndCol);
}

}  // namespace korvel

/*
 * Refuses a query result too large for one .xlsx worksheet, checking fields before records, with
 * both the count and the limit in the message.
 */
#include "apps/korvel/result_size.h"

#include <string>

#include "apps/korvel/progress_line.h"
#include "korvel/export/xlsx_export.h"
#include "korvel/platform/base/error.h"

namespace korvel::cli {

void checkFitsXlsx(Long records, Long fields) {
  if (fields > Xlsx::LastColumn)
    raise(ErrorNumber::Overflow, "the query gives " + groupedDigits(fields) +
                                     " fields; an .xlsx worksheet holds at most " +
                                     groupedDigits(Xlsx::LastColumn) + " columns");
  // The heading takes a row, so LastRow - 1 records still pass; LongLong keeps the + 1 from
  // overflowing at the largest Long.
  if (LongLong(records) + 1 > Xlsx::LastRow)
    raise(ErrorNumber::Overflow, "the query gives " + groupedDigits(records) +
                                     " records; an .xlsx worksheet holds at most " +
                                     groupedDigits(Xlsx::LastRow - 1) + " below its heading row");
}

}  // namespace korvel::cli

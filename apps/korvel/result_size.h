// The formats a query's result is too large for, told from its size, which
// is known before its records are read.
#pragma once

#include "korvel/platform/data/database.h"

namespace korvel::cli {

// Raises Overflow (6) when a heading row over records rows of fields columns
// is more than an .xlsx worksheet holds.
void checkFitsXlsx(Long records, Long fields);

}  // namespace korvel::cli

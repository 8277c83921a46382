// The size of a query's result, known before its records are loaded, and the
// formats it is too large for.
#pragma once

#include "korvel/platform/data/database.h"

namespace korvel::cli {

// The records a recordset on its first record holds, counted by moving to the
// last and back (a count query on SQLite, MOVE ALL on PostgreSQL: no record is copied).
Long countRecords(Recordset& records);

// Raises Overflow (6) when a heading row over records rows of fields columns
// is more than an .xlsx worksheet holds.
void checkFitsXlsx(Long records, Long fields);

}  // namespace korvel::cli

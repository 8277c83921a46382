// A small, realistic database for trying the record grid: the command-line
// tool and the README load it.
#pragma once

#include "korvel/platform/base/types.h"

namespace korvel {

// Writes a database with one table, customers(id, name, city, balance,
// joined, notes): 20 rows, some names accented, some notes Null. The file is
// new or empty; one that holds anything raises FileAlreadyExists (58) and
// stays as it was.
void CreateSampleDatabase(StringView path);

}  // namespace korvel

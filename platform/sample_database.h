// A small, realistic database for trying the record grid: the command-line
// tool and the README load it.
#pragma once

#include "platform/types.h"

namespace korvel {

// Writes the file anew (replacing any file of that name) with one table,
// customers(id, name, city, balance, joined, notes): 20 rows, some names
// accented, some notes Null.
void CreateSampleDatabase(StringView path);

}  // namespace korvel

// A database of mixed-type records shared by the loading benchmarks.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/database.h"

namespace korvel::bench {

// 8 columns: integers, short and long text, reals and some Nulls.
inline constexpr const char16_t* kMixedQuery = u"SELECT id, name, city, amount, qty, code, note, flag FROM records";

// Creates (once per process) a database file with the given number of records
// and returns its path.
std::string mixedRecordsDatabase(int records);

// The limit the loaders are measured against: the same query stepped with
// sqlite3_step, every value copied as text into a vector.
std::vector<std::string> stepAsText(const std::string& path, const char* sql);

}  // namespace korvel::bench

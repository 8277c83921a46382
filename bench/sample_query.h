// A database of mixed-type records shared by the loading benchmarks.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "korvel/platform/data/database.h"

namespace korvel::bench {

// 8 columns: integers, short and long text, reals and some Nulls.
inline constexpr const char16_t* kMixedQuery = u"SELECT id, name, city, amount, qty, code, note, flag FROM records";

// Creates (once per process) a database file with the given number of records
// and returns its path.
std::string mixedRecordsDatabase(int records);

// The limit the loaders are measured against: the same query stepped with
// sqlite3_step, every value copied as text into a vector.
std::vector<std::string> stepAsText(const std::string& path, const char* sql);

// Sort keys: numbers ("-12.5", "407"), words in either case ("item kQa") and
// repeats, so that every sort setting has work to do and ties to keep in order.
std::vector<String> mixedSortKeys(std::size_t count);

}  // namespace korvel::bench

// Show_Record of the mixed query timed against a limit that reads the same
// query as texts, and the heap each takes at its peak: shared by the loads
// from either database.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "korvel/bench/bench_support.h"
#include "korvel/platform/data/database.h"

namespace korvel::bench {

// The limit returns every value of kMixedQuery as text; fitting sets
// AutoFixCol (with an AddWidth of 50). Reports vs_limit and mem_vs_limit.
void showRecordAgainstLimit(benchmark::State& state, DatabaseRef database, int records,
                            const std::function<std::vector<std::string>()>& limit, bool fitting);

}  // namespace korvel::bench

// Show_Record of the mixed query timed against a limit that reads the same
// query as texts, and the heap each takes at its peak: shared by the loads
// from either database.
#pragma once

#include <functional>

#include "bench/bench_support.h"
#include "korvel/platform/data/database.h"

namespace korvel::bench {

// A limit reads every value of kMixedQuery as text into storage of its own.
// The maker makes one, reserving that storage outside the timing; calling
// the limit does the timed reading.
using Limit = std::function<void()>;
using LimitMaker = std::function<Limit()>;

// fitting sets AutoFixCol (with an AddWidth of 50). Reports vs_limit and
// mem_vs_limit.
void showRecordAgainstLimit(benchmark::State& state, DatabaseRef database, int records, const LimitMaker& makeLimit,
                            bool fitting);

}  // namespace korvel::bench

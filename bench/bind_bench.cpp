// Binding a query's records to the enhanced grid through RecordSet.
#include "korvel/bench/bench_support.h"
#include "korvel/bench/sample_query.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel::bench {
namespace {

// Both sides run the same query over 100,000 records; opening the recordset is part of the timed
// subject.
void BM_BindRecordset(benchmark::State& state) {
  releaseFreedMemory();
  const std::string path = mixedRecordsDatabase(100000);
  const std::string sql = toUtf8(kMixedQuery);
  DatabaseRef db = OpenSqliteDatabase(fromUtf8(path));
  headless::Form form;
  auto& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  // The one set-up runs before limit and subject alike; cutting the grid to 2 rows makes each bind
  // grow it again.
  againstLimit(
      state, [&] { control.put_Rows(2); },
      [&] { benchmark::DoNotOptimize(stepAsText(path, sql.c_str())); },
      [&] { control.putref_RecordSet(db->OpenRecordset(kMixedQuery)); });
  // The 100,000 records and one heading row, checked once after the last iteration.
  if (control.get_Rows() != 100001) state.SkipWithError("the grid did not load every record");
}
BENCHMARK(BM_BindRecordset)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace korvel::bench

// Binding a query's records to the enhanced grid through RecordSet.
#include "bench/bench_support.h"
#include "bench/sample_query.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel::bench {
namespace {

void BM_BindRecordset(benchmark::State& state) {
  releaseFreedMemory();
  const std::string path = mixedRecordsDatabase(100000);
  const std::string sql = toUtf8(kMixedQuery);
  DatabaseRef db = OpenSqliteDatabase(fromUtf8(path));
  headless::Form form;
  auto& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  // Made once, outside the clock, and reused by each run of the limit.
  SteppedTexts stepped = reservedFor(path, sql.c_str());
  // The grid is cut back to 2 rows before the limit and again before the subject, untimed, so no
  // binding starts from a grid that is already full.
  againstLimit(
      state, [&] { control.put_Rows(2); },
      [&] {
        stepAsText(path, sql.c_str(), stepped);
        benchmark::DoNotOptimize(stepped.bytes.data());
      },
      [&] { control.putref_RecordSet(db->OpenRecordset(kMixedQuery)); });
  // 100000 records and one heading row, checked after the last binding.
  if (control.get_Rows() != 100001) state.SkipWithError("the grid did not load every record");
}
BENCHMARK(BM_BindRecordset)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace korvel::bench

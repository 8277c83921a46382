// Starting a headless form as a tool does: the form, an enhanced grid on it
// and a 20-record query bound to the grid, against opening the same query
// with SQLite and stepping it. Before each start fontconfig is shut down, so
// every start finds it as a new process does.
#include <fontconfig/fontconfig.h>

#include <optional>

#include "bench/bench_support.h"
#include "bench/sample_query.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel::bench {
namespace {

void BM_FormStartup(benchmark::State& state) {
  const std::string path = mixedRecordsDatabase(20);
  const std::string sql = toUtf8(kMixedQuery);
  const String name = fromUtf8(path);
  SteppedTexts stepped = reservedFor(path, sql.c_str());
  std::optional<headless::Form> form;
  againstLimit(
      state, [&] { form.reset(); },
      [&] {
        stepAsText(path, sql.c_str(), stepped);
        benchmark::DoNotOptimize(stepped.bytes.data());
      },
      [&] {
        form.reset();
        FcFini();
      },
      [&] {
        form.emplace();
        auto& control = form->add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
        control.putref_RecordSet(OpenSqliteDatabase(name)->OpenRecordset(kMixedQuery));
        if (control.get_Rows() != 21) state.SkipWithError("the grid did not load every record");
      });
  form.reset();
  // Left running, as the benchmarks after this one expect to find it.
  FcInit();
}
BENCHMARK(BM_FormStartup)->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace
}  // namespace korvel::bench

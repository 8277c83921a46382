// The record grid: loading a 100,000-record query through Show_Record, with
// and without column fitting, and the header-click sort of 100,000 rows.
#include <algorithm>
#include <vector>

#include "bench/bench_support.h"
#include "bench/sample_query.h"
#include "bench/show_record_measure.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "korvel/platform/surface/grid_sort.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel::bench {
namespace {

constexpr int kRecords = 100000;

// Times Show_Record of the mixed query against stepping the same query into
// one reserved buffer of texts, then measures the heap each leaves behind at
// its peak.
void showRecordAgainstStepping(benchmark::State& state, bool fitting) {
  releaseFreedMemory();
  const std::string path = mixedRecordsDatabase(kRecords);
  const std::string sql = toUtf8(kMixedQuery);
  showRecordAgainstLimit(state, OpenSqliteDatabase(fromUtf8(path)), kRecords, [&]() -> Limit {
    auto stepped = std::make_shared<SteppedTexts>(reservedFor(path, sql.c_str()));
    return [&, stepped] {
      stepAsText(path, sql.c_str(), *stepped);
      benchmark::DoNotOptimize(stepped->bytes.data());
    };
  }, fitting);
}

void BM_ShowRecord(benchmark::State& state) { showRecordAgainstStepping(state, false); }
BENCHMARK(BM_ShowRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShowRecordFit(benchmark::State& state) { showRecordAgainstStepping(state, true); }
BENCHMARK(BM_ShowRecordFit)->Unit(benchmark::kMillisecond)->Iterations(3);

SortRule ruleOf(Long setting) {
  switch (setting) {
    case SortSetting::NumericAscending:
    case SortSetting::NumericDescending: return SortRule::Numeric;
    case SortSetting::StringNoCaseAscending:
    case SortSetting::StringNoCaseDescending: return SortRule::TextNoCase;
    case SortSetting::StringAscending:
    case SortSetting::StringDescending: return SortRule::Text;
    default: return SortRule::Generic;
  }
}

struct Keyed {
  SortKey key;
  std::uint32_t row;
};

template <SortRule R>
void stableSortKeys(std::vector<Keyed>& keys, bool descending) {
  if (descending)
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyed& a, const Keyed& b) { return compareSortKeys<R>(b.key, a.key) < 0; });
  else
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyed& a, const Keyed& b) { return compareSortKeys<R>(a.key, b.key) < 0; });
}

// The limit: the same keys, made beforehand, stable-sorted by the setting's
// comparison. SortNone orders nothing; its limit is a stable sort that finds
// every pair in order.
void sortLimit(std::vector<Keyed>& keys, Long setting) {
  bool descending = setting % 2 == 0;
  switch (ruleOf(setting)) {
    case SortRule::Generic:
      if (setting == SortSetting::None)
        std::stable_sort(keys.begin(), keys.end(), [](const Keyed&, const Keyed&) { return false; });
      else
        stableSortKeys<SortRule::Generic>(keys, descending);
      break;
    case SortRule::Numeric: stableSortKeys<SortRule::Numeric>(keys, descending); break;
    case SortRule::TextNoCase: stableSortKeys<SortRule::TextNoCase>(keys, descending); break;
    case SortRule::Text: stableSortKeys<SortRule::Text>(keys, descending); break;
  }
}

// A user's click on the header of the key column, with SortOnHeaderClick
// armed for the setting, against the limit above.
void BM_TesselHeaderSort(benchmark::State& state) {
  releaseFreedMemory();
  const Long setting = Long(state.range(0));
  constexpr std::size_t n = 100000;
  const std::vector<String> keys = mixedSortKeys(n);
  headless::Form form;
  headless::Driver driver(form);
  Tessel& control = form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
  control.put_Rows(Long(n) + 1);
  control.SortOnHeaderClick(True, setting);

  std::vector<CellText> cells;
  for (const String& k : keys) cells.emplace_back(k);
  std::vector<Keyed> madeKeys, sorting;
  for (std::size_t i = 0; i < n; ++i) madeKeys.push_back({sortKeyOf(cells[i], ruleOf(setting)), std::uint32_t(i)});

  againstLimit(
      state,
      [&] {
        for (std::size_t i = 0; i < n; ++i) control.put_TextMatrix(Long(i) + 1, 1, keys[i]);
        control.put_row(1);
        sorting = madeKeys;
      },
      [&] { sortLimit(sorting, setting); }, [&] { driver.clickCell(control.grid(), 0, 1); });

  sortLimit(sorting, setting);
  for (std::size_t i = 0; i < n; ++i)
    if (control.get_TextMatrix(Long(i) + 1, 1) != keys[sorting[i].row])
      return state.SkipWithError("the grid and the limit disagree on the order");
}
BENCHMARK(BM_TesselHeaderSort)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace korvel::bench

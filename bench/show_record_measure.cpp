#include "bench/show_record_measure.h"

#include <algorithm>

#include "bench/sample_query.h"
#include "korvel/platform/headless/form.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel::bench {
namespace {

// Keeps the largest heap seen while a load runs, sampled every so many cell
// entries so that sampling costs little.
class HeapWatch : public TesselEvents {
 public:
  explicit HeapWatch(std::size_t before) : before_(before), peak_(before) {}
  void EnterCell(Long&, Long&, String&) override {
    if (++entries_ % 4096 == 0) sample();
  }
  void sample() { peak_ = std::max(peak_, heapInUse()); }
  std::size_t growth() const { return peak_ - before_; }

 private:
  std::size_t before_, peak_;
  std::size_t entries_ = 0;
};

}  // namespace

// Times the load against the limit, then measures the heap each leaves
// behind at its peak.
void showRecordAgainstLimit(benchmark::State& state, DatabaseRef database, int records, const LimitMaker& makeLimit,
                            bool fitting) {
  headless::Form form;
  Tessel& control = form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
  control.put_DataName(std::move(database));
  control.put_AutoFixCol(Boolean::from(fitting));
  control.put_AddWidth(fitting ? 50 : 0);
  auto emptyGrid = [&] { control.put_Rows(2); };
  {
    Limit limit = makeLimit();
    againstLimit(state, emptyGrid, limit, [&] { control.Show_Record(kMixedQuery); });
  }
  if (control.get_Rows() != records + 1 || control.get_Cols() != 9)
    return state.SkipWithError("the grid did not load every record");

  emptyGrid();
  std::size_t limitBefore = heapInUse();
  std::size_t limitGrowth;
  {
    Limit limit = makeLimit();
    limit();
    limitGrowth = heapInUse() - limitBefore;
  }

  HeapWatch watch(heapInUse());
  control.setEvents(&watch);
  control.Show_Record(kMixedQuery);
  watch.sample();
  control.setEvents(nullptr);
  state.counters["mem_vs_limit"] = double(watch.growth()) / double(limitGrowth);
  state.counters["grid_MB"] = double(watch.growth()) / 1e6;
  state.counters["limit_MB"] = double(limitGrowth) / 1e6;
}

}  // namespace korvel::bench

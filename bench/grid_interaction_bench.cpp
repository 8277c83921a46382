// The enhanced grid's interactive paths: the mouse-over scan and column fitting.
#include <cmath>
#include <vector>

#include "bench/bench_support.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel::bench {
namespace {

// Moves over the visible cells of a 1,000,000 × 20 grid scrolled far down,
// against the same moves at the top: the scan's cost follows what is visible.
void BM_MouseOverScan(benchmark::State& state) {
  releaseFreedMemory();
  headless::Form form;
  auto& control = form.add<VerazerOvoz>(12000, 9000);
  control.put_Cols(20);
  control.put_Rows(1000000);
  control.put_ShowGridToolTip(True);
  FlexGrid& grid = control.grid();
  std::vector<std::pair<Single, Single>> points;
  for (Single y = 250; y < 9000; y += 97)
    for (Single x = 1010; x < 12000; x += 733) points.emplace_back(x, y);
  auto moves = [&] {
    for (auto [x, y] : points) grid.inputMouseMove(0, 0, x, y);
  };
  againstLimit(
      state, [] {},
      [&] {
        grid.put_TopRow(1);
        moves();
      },
      [&] {
        grid.put_TopRow(900000);
        moves();
      });
}
BENCHMARK(BM_MouseOverScan)->Unit(benchmark::kMillisecond)->Iterations(60);

// FitBoth over 100,000 × 8 cells of mixed text, against measuring the same
// texts directly with the font engine.
void BM_AutoFitBoth(benchmark::State& state) {
  releaseFreedMemory();
  headless::Form form;
  auto& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  const Long rows = 100000, cols = 8;
  control.put_Cols(cols);
  control.put_Rows(rows);
  std::vector<String> texts;
  texts.reserve(std::size_t(rows) * cols);
  const String words[] = {u"Zoë", u"Customer", u"1234.5", u"Lisboa", u"K000042", u"", u"Ångström & Co.", u"-7"};
  for (Long r = 0; r < rows; ++r)
    for (Long c = 0; c < cols; ++c) {
      String t = words[(r + c) % 8] + integerText(r % 1000);
      control.put_TextMatrix(r, c, t);
      texts.push_back(std::move(t));
    }
  TextMeasurer& measurer = form.measurer();
  const Font labelFont;
  double sink = 0;
  againstLimit(
      state, [] {},
      [&] {
        for (const String& t : texts) sink += std::nearbyint(measurer.textWidth(t, labelFont));
      },
      [&] { control.AutoFit(3); });
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_AutoFitBoth)->Unit(benchmark::kMillisecond)->Iterations(16);

// FitBoth over 1,000,000 × 8 cells after a generic sort has put the rows in an
// order other than the one they were filled in, against the same fit right
// after a fresh fill.
void BM_AutoFitScattered(benchmark::State& state) {
  releaseFreedMemory();
  headless::Form form;
  auto& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  FlexGrid& grid = control.grid();
  const Long rows = 1000000, cols = 8;
  control.put_Cols(cols);
  const String words[] = {u"Zoë", u"Customer", u"1234.5", u"Lisboa", u"K000042", u"", u"Ångström & Co.", u"-7"};
  auto fill = [&] {
    control.put_Rows(grid.get_FixedRows());
    releaseFreedMemory();
    control.put_Rows(rows);
    for (Long r = 0; r < rows; ++r)
      for (Long c = 0; c < cols; ++c) control.put_TextMatrix(r, c, words[(r + c) % 8] + integerText(r));
  };
  againstLimit(
      state, fill, [&] { control.AutoFit(3); },
      [&] {
        fill();
        grid.put_Sort(SortSetting::GenericAscending);
      },
      [&] { control.AutoFit(3); });
}
BENCHMARK(BM_AutoFitScattered)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace korvel::bench

// The grid surface's own storage, sorting and geometry: filling and reading a
// million cells, with and without a view listening, the generic sort of 100,000
// rows, a walk over every column.
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "bench/sample_query.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/grid_sort.h"

namespace korvel::bench {
namespace {

class QuietHost : public WindowHost {
 public:
  void requestFocus(Window&) override {}
  void reorder(Window&, Integer) override {}
};

std::unique_ptr<FlexGrid> newGrid(WindowHost& host) {
  ChildDesign design;
  design.name = u"MSFlexGrid1";
  design.width = 12000;
  design.height = 9000;
  return std::make_unique<FlexGrid>(host, design);
}

// 1000 distinct 8-character texts, one per column.
std::vector<String> cellTexts() {
  std::vector<String> texts;
  for (int i = 0; i < 1000; ++i) {
    String t = integerText(10000000 + i * 7919);
    t[0] = u'k';
    texts.push_back(t);
  }
  return texts;
}

// Sets 1000 x 1000 cells through TextMatrix and reads them all back, against
// the same texts stored in and copied out of a vector of strings.
void BM_GridFill(benchmark::State& state) {
  releaseFreedMemory();
  constexpr Long n = 1000;
  const std::vector<String> texts = cellTexts();
  QuietHost host;
  std::unique_ptr<FlexGrid> grid;
  std::vector<String> plain;
  std::size_t sink = 0;
  againstLimit(
      state,
      [&] {
        grid = newGrid(host);
        plain = std::vector<String>();
      },
      [&] {
        plain.resize(std::size_t(n) * n);
        for (Long r = 0; r < n; ++r)
          for (Long c = 0; c < n; ++c) plain[std::size_t(r) * n + c] = texts[c];
        for (Long r = 0; r < n; ++r)
          for (Long c = 0; c < n; ++c) {
            String s = plain[std::size_t(r) * n + c];
            sink += s.size();
          }
      },
      [&] {
        grid->put_Rows(n);
        grid->put_Cols(n);
        for (Long r = 0; r < n; ++r)
          for (Long c = 0; c < n; ++c) grid->put_TextMatrix(r, c, texts[c]);
        for (Long r = 0; r < n; ++r)
          for (Long c = 0; c < n; ++c) {
            String s = grid->get_TextMatrix(r, c);
            sink += s.size();
          }
      });
  benchmark::DoNotOptimize(sink);

  grid.reset();
  std::size_t before = heapInUse();
  grid = newGrid(host);
  grid->put_Rows(n);
  grid->put_Cols(n);
  for (Long r = 0; r < n; ++r)
    for (Long c = 0; c < n; ++c) grid->put_TextMatrix(r, c, texts[c]);
  state.counters["bytes_per_cell"] = double(heapInUse() - before) / double(n * n);
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond)->Iterations(5);

// A view that gathers what it has to repaint, as one block.
class DirtyBlock : public FlexGridObserver {
 public:
  void changed(const GridChange& change) noexcept override {
    const CellRange& r = change.range;
    dirty = {std::min(dirty.row1, r.row1), std::min(dirty.col1, r.col1), std::max(dirty.row2, r.row2),
             std::max(dirty.col2, r.col2)};
  }
  CellRange dirty;
};

// Sets 1000 x 1000 cells through TextMatrix with a view listening to every
// notice, against the same fill with none.
void BM_GridFillObserved(benchmark::State& state) {
  releaseFreedMemory();
  constexpr Long n = 1000;
  const std::vector<String> texts = cellTexts();
  QuietHost host;
  std::unique_ptr<FlexGrid> grid;
  DirtyBlock view;
  auto fill = [&] {
    grid->put_Rows(n);
    grid->put_Cols(n);
    for (Long r = 0; r < n; ++r)
      for (Long c = 0; c < n; ++c) grid->put_TextMatrix(r, c, texts[c]);
  };
  againstLimit(
      state, [&] { grid = newGrid(host); }, fill,
      [&] {
        grid = newGrid(host);
        grid->addObserver(view);
      },
      fill);
  benchmark::DoNotOptimize(view.dirty);
  grid->removeObserver(view);
}
BENCHMARK(BM_GridFillObserved)->Unit(benchmark::kMillisecond)->Iterations(5);


// Sort 1 over 100,000 data rows by one column, against stable-sorting the
// same keys, made beforehand and tagged with their rows, by the same comparison.
void BM_GridSort(benchmark::State& state) {
  releaseFreedMemory();
  constexpr std::size_t n = 100000;
  const std::vector<String> keys = mixedSortKeys(n);
  QuietHost host;
  std::unique_ptr<FlexGrid> grid = newGrid(host);
  grid->put_Rows(Long(n) + 1);
  grid->put_Cols(2);

  struct Keyed {
    SortKey key;
    std::uint32_t row;
  };
  std::vector<CellText> cells;
  for (const String& k : keys) cells.emplace_back(k);
  std::vector<Keyed> madeKeys, sorting;
  for (std::size_t i = 0; i < n; ++i) madeKeys.push_back({sortKeyOf(cells[i], SortRule::Generic), std::uint32_t(i)});

  auto sortKeys = [&] {
    std::stable_sort(sorting.begin(), sorting.end(), [](const Keyed& a, const Keyed& b) {
      return compareSortKeys<SortRule::Generic>(a.key, b.key) < 0;
    });
  };
  againstLimit(
      state,
      [&] {
        for (std::size_t i = 0; i < n; ++i) grid->put_TextMatrix(Long(i) + 1, 1, keys[i]);
        sorting = madeKeys;
      },
      sortKeys, [&] { grid->put_Sort(SortSetting::GenericAscending); });

  sortKeys();
  for (std::size_t i = 0; i < n; ++i)
    if (grid->get_TextMatrix(Long(i) + 1, 1) != keys[sorting[i].row])
      return state.SkipWithError("the grid and the limit disagree on the order");
}
BENCHMARK(BM_GridSort)->Unit(benchmark::kMillisecond)->Iterations(15);

// Each of 32,767 columns made current in turn and its left edge read, right
// after a width changed at the start, against the same walk reading the edges
// from an array made beforehand.
void BM_CellLeftWalk(benchmark::State& state) {
  constexpr Long n = 32767;
  QuietHost host;
  std::unique_ptr<FlexGrid> grid = newGrid(host);
  grid->put_Rows(2);
  grid->put_Cols(n);
  std::vector<Long> lefts;
  Long left = 0;
  for (Long c = 0; c < n; ++c) {
    Long width = c % 5 == 0 ? -1 : c % 11 == 0 ? 0 : 100 + c % 400;  // never sized, hidden, sized
    grid->put_ColWidth(c, width);
    lefts.push_back(left);
    left += width == -1 ? FlexGrid::DefaultColWidth : width;
  }
  LongLong fromGrid = 0, fromArray = 0;
  bool neverSized = true;
  againstLimit(
      state,
      [&] {
        // The same width either way, but every edge after it is to be worked out again.
        neverSized = !neverSized;
        grid->put_ColWidth(0, neverSized ? -1 : FlexGrid::DefaultColWidth);
      },
      [&] {
        // The same walk, with every edge ready in an array: what the edges cost is the difference.
        fromArray = 0;
        for (Long c = 0; c < n; ++c) {
          grid->put_Col(c);
          fromArray += lefts[std::size_t(c)];
        }
        benchmark::DoNotOptimize(fromArray);
      },
      [&] {
        fromGrid = 0;
        for (Long c = 0; c < n; ++c) {
          grid->put_Col(c);
          fromGrid += grid->get_CellLeft();
        }
        benchmark::DoNotOptimize(fromGrid);
      });
  if (fromGrid != fromArray) state.SkipWithError("the grid and the array disagree on the left edges");
}
BENCHMARK(BM_CellLeftWalk)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace korvel::bench

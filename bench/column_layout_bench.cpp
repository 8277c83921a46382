// Restoring a saved column layout, against reading the same file whole.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/bench_support.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel::bench {
namespace {

void BM_RestoreColLayout(benchmark::State& state) {
  releaseFreedMemory();
  const Long cols = 10000;
  const std::string path = (std::filesystem::temp_directory_path() / "korvel-bench-columns.lay").string();
  // Clears a file left by an interrupted run, so that what is measured is this run's layout.
  std::filesystem::remove(path);
  String fileName = fromUtf8(path);
  headless::Form form;
  auto& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  control.put_Cols(cols);
  // Widths run from 300 to 1299 and then repeat: columns 0 and 1000 both get 300, column 9999 gets
  // 1299.
  for (Long c = 0; c < cols; ++c) control.grid().put_ColWidth(c, 300 + c % 1000);
  control.SaveColLayout(fileName);
  // Made beforehand, so the limit is the reading alone.
  std::vector<char> whole(std::filesystem::file_size(path));
  // Column 0 is set to 1 before each run, a width the saved layout does not hold, so the check
  // after the loop fails if the restore did nothing.
  againstLimit(
      state, [&] { control.grid().put_ColWidth(0, 1); },
      [&] {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(whole.data(), 1, whole.size(), file));
        std::fclose(file);
      },
      [&] { control.RestoreColLayout(fileName); });
  // Looks at the first and last columns only, which should be 300 and 1299.
  if (control.grid().get_ColWidth(0) != 300 || control.grid().get_ColWidth(cols - 1) != 300 + (cols - 1) % 1000)
    state.SkipWithError("the layout did not restore every width");
  std::filesystem::remove(path);
}
BENCHMARK(BM_RestoreColLayout)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace korvel::bench

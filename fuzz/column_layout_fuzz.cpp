// Column layout files of any bytes, read by the enhanced grid. Against a
// model of the file (record k's first 4 bytes are column k-1's width; a
// trailing piece shorter than a width is no record): LayoutChanged says
// whether a width differs, RestoreColLayout applies the widths in order and
// stops at the first the grid refuses, then LayoutChanged says unchanged; the
// readers leave the file as it was; a saved layout holds the widths; and
// every column's left edge is where the widths before it put it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_files.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/headless/form.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

constexpr std::size_t kRecord = 128;

Long widthAt(std::string_view file, std::size_t record) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i)
    u |= std::uint32_t(static_cast<unsigned char>(file[record * kRecord + i])) << (8 * i);
  return static_cast<Long>(u);
}

std::size_t recordsIn(std::string_view file) { return file.size() < 4 ? 0 : (file.size() - 4) / kRecord + 1; }

std::vector<Long> widths(const FlexGrid& grid) {
  std::vector<Long> w;
  for (Long c = 0; c < grid.get_Cols(); ++c) w.push_back(grid.get_ColWidth(c));
  return w;
}

Long drawn(Long width) { return width < 0 ? FlexGrid::DefaultColWidth : width; }

// Each column made current in turn: its CellLeft is the sum of the widths
// drawn before it (the fixed columns, then the scrollable ones from LeftCol),
// 0 when it is scrolled out, and never a wrapped value.
void checkLeftEdges(FlexGrid& grid) {
  for (Long c = 0; c < grid.get_Cols(); ++c) {
    if (!completes([&] { grid.put_Col(c); })) continue;
    const Long fixedCols = grid.get_FixedCols(), leftCol = grid.get_LeftCol();
    LongLong expected = 0;
    if (c >= fixedCols && c < leftCol) {
      expected = 0;
    } else {
      for (Long k = 0; k < std::min(c, fixedCols); ++k) expected += drawn(grid.get_ColWidth(k));
      for (Long k = std::max(leftCol, fixedCols); k < c; ++k) expected += drawn(grid.get_ColWidth(k));
    }
    Long left = 0, raised = 0;
    const bool answered = completes([&] { left = grid.get_CellLeft(); }, &raised);
    if (expected <= std::numeric_limits<Long>::max()) {
      expect(answered && left == expected, "CellLeft of column " + std::to_string(c) + " is not the widths before it");
    } else {
      expect(answered ? left >= 0 : raised == ErrorNumber::Overflow,
             "CellLeft past the range of a Long wraps instead of raising 6 or clamping");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const Long cols = in.inRange(1, 40);
  std::vector<Long> initial(static_cast<std::size_t>(cols));
  for (Long& w : initial) w = in.inRange(-1, 3000);
  const Long fixedCols = in.inRange(0, cols - 1);
  const Long leftCol = in.inRange(fixedCols, cols - 1);
  const std::string_view file = in.rest();

  const std::filesystem::path layout = scratch() / "layout.dat", saved = scratch() / "saved.dat";
  writeFile(layout, file);
  std::filesystem::remove(saved);

  headless::Form form;
  auto& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  FlexGrid& grid = control.grid();
  control.put_Cols(cols);
  grid.put_FixedCols(fixedCols);
  for (Long c = 0; c < cols; ++c) grid.put_ColWidth(c, initial[c]);
  grid.put_LeftCol(leftCol);

  // The model: a width differs among the records the grid has columns for;
  // a restore applies them up to the first the grid refuses (below -1).
  const std::size_t shared = std::min(recordsIn(file), std::size_t(cols));
  bool differs = false;
  for (std::size_t k = 0; k < shared; ++k) differs |= widthAt(file, k) != initial[k];
  std::vector<Long> restored = initial;
  bool refused = false;
  for (std::size_t k = 0; k < shared && !refused; ++k) {
    refused = widthAt(file, k) < -1;
    if (!refused) restored[k] = widthAt(file, k);
  }

  String path = layout.u16string();
  Boolean changed = False;
  mustComplete([&] { changed = control.LayoutChanged(path); }, "LayoutChanged on any bytes");
  expect(bool(changed) == differs, "LayoutChanged does not tell whether a width differs");

  Long raised = 0;
  const bool applied = completes([&] { control.RestoreColLayout(path); }, &raised);
  expect(applied == !refused, "RestoreColLayout fails on other records than the grid refuses");
  if (!applied) expect(raised == ErrorNumber::InvalidPropertyValue, "a refused width raises 380");
  expect(widths(grid) == restored, "RestoreColLayout applies other widths than the file holds");
  expect(readFile(layout) == file, "reading a layout changes the file");
  if (applied) {
    mustComplete([&] { changed = control.LayoutChanged(path); }, "LayoutChanged after a restore");
    expect(!changed, "LayoutChanged after RestoreColLayout says changed");
  }

  String savedPath = saved.u16string();
  mustComplete([&] { control.SaveColLayout(savedPath); }, "SaveColLayout");
  const std::string savedFile = readFile(saved);
  expect(savedFile.size() == std::size_t(cols) * kRecord, "a saved layout is not one record a column");
  for (Long c = 0; c < cols; ++c) expect(widthAt(savedFile, std::size_t(c)) == restored[c], "a saved width differs");
  mustComplete([&] { changed = control.LayoutChanged(savedPath); }, "LayoutChanged on a saved layout");
  expect(!changed, "LayoutChanged on the layout just saved says changed");

  checkLeftEdges(grid);
  return 0;
}

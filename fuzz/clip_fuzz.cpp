// Clip against a model of the selection as clipboard text: setting it fills
// the selected cells line by line (a carriage return, or "\r\n", ends a line;
// a tab ends a cell; a trailing line break adds no line), leaves every other
// cell as it was, and reading it back joins exactly the selected cells.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/grid_shape.h"
#include "testing/flex_grid_checks.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

using Cells = std::vector<std::vector<String>>;

Cells contents(const FlexGrid& grid) {
  Cells cells(std::size_t(grid.get_Rows()));
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) cells[r].push_back(grid.get_TextMatrix(r, c));
  return cells;
}

std::vector<StringView> split(StringView text, char16_t separator) {
  std::vector<StringView> pieces;
  for (std::size_t pos = 0;;) {
    std::size_t end = text.find(separator, pos);
    pieces.push_back(text.substr(pos, end == StringView::npos ? StringView::npos : end - pos));
    if (end == StringView::npos) return pieces;
    pos = end + 1;
  }
}

// The lines of clipboard text, each break one carriage return with the line
// feed that may follow it.
std::vector<StringView> linesOf(StringView text) {
  std::vector<StringView> lines;
  for (std::size_t pos = 0;;) {
    std::size_t end = text.find(u'\r', pos);
    if (end == StringView::npos) {
      lines.push_back(text.substr(pos));
      return lines;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
    if (pos < text.size() && text[pos] == u'\n') ++pos;
    if (pos == text.size()) return lines;
  }
}

struct Selection {
  Long r0, r1, c0, c1;
};

String joined(const Cells& cells, const Selection& s) {
  String clip;
  for (Long r = s.r0; r <= s.r1; ++r)
    for (Long c = s.c0; c <= s.c1; ++c) {
      if (c > s.c0) clip += u'\t';
      else if (r > s.r0) clip += u'\r';
      clip += cells[r][c];
    }
  return clip;
}

// Whether the selection's own text reads back as the same cells.
bool clipReadsBack(const Cells& cells, const Selection& s) {
  for (Long r = s.r0; r <= s.r1; ++r)
    for (Long c = s.c0; c <= s.c1; ++c) {
      const String& text = cells[r][c];
      if (text.find_first_of(u"\t\r") != String::npos) return false;
      if (c == s.c0 && r > s.r0 && text.starts_with(u'\n')) return false;
    }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  korvel::testing::GridOnHost host(2, 2);
  FlexGrid& grid = host.grid;
  const auto shape = shapeGrid(in, grid, 8, 5);
  const Long rows = shape.first, cols = shape.second;
  for (Long r = 0; r < rows; ++r)
    for (Long c = 0; c < cols; ++c) grid.put_TextMatrix(r, c, in.text(6));
  const String clip = in.text(80);

  Cells expected = contents(grid);
  const Selection s{std::min(grid.get_Row(), grid.get_RowSel()), std::max(grid.get_Row(), grid.get_RowSel()),
                    std::min(grid.get_Col(), grid.get_ColSel()), std::max(grid.get_Col(), grid.get_ColSel())};
  const bool anyCell = rows > 0 && cols > 0;
  if (anyCell) {
    const std::vector<StringView> lines = linesOf(clip);
    for (Long r = s.r0; r <= s.r1 && std::size_t(r - s.r0) < lines.size(); ++r) {
      const std::vector<StringView> fields = split(lines[std::size_t(r - s.r0)], u'\t');
      for (Long c = s.c0; c <= s.c1 && std::size_t(c - s.c0) < fields.size(); ++c)
        expected[r][c] = String(fields[std::size_t(c - s.c0)]);
    }
  }

  mustComplete([&] { grid.put_Clip(clip); }, "setting Clip");
  expect(contents(grid) == expected, "Clip fills other cells than the selection's text names");
  const String readBack = grid.get_Clip();
  expect(readBack == (anyCell ? joined(expected, s) : String()), "Clip reads other text than the selection holds");

  if (anyCell && clipReadsBack(expected, s)) {
    mustComplete([&] { grid.put_Clip(readBack); }, "setting Clip to its own text");
    expect(contents(grid) == expected, "the selection's own Clip text changes its cells");
  }
  return 0;
}

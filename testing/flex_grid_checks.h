// Test helpers for the grid surface: a container that counts repaints, a
// listener that records each notification with the current cell at that
// moment, an observer that records the change notices, and a grid of a given
// size on them.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/flex_grid.h"
#include "testing/expect_error.h"

namespace korvel {

inline void PrintTo(const GridChange& change, std::ostream* os) {
  static constexpr const char* kinds[] = {"Cells",     "RowSizes",   "ColSizes", "Scroll",
                                          "Selection", "Appearance", "Counts",   "Everything"};
  const CellRange& r = change.range;
  *os << kinds[int(change.kind)] << " (" << r.row1 << "," << r.col1 << ")-(" << r.row2 << "," << r.col2 << ")";
  if (change.oldSize != -1 || change.newSize != -1) *os << " " << change.oldSize << "->" << change.newSize;
}

}  // namespace korvel

namespace korvel::testing {

class CountingWindowHost : public WindowHost {
 public:
  void requestFocus(Window&) override {}
  void reorder(Window&, Integer) override {}
  void changed(Window&) override { ++repaints; }
  int repaints = 0;
};

// Each entry is "Name row,col" with the grid's Row and Col when it was raised.
class RecordingGridEvents : public FlexGridEvents {
 public:
  explicit RecordingGridEvents(FlexGrid& grid) : grid_(grid) { grid.setEvents(this); }

  std::vector<std::string> entries;
  // Runs after an entry is recorded, with the notification's name; may re-enter the grid.
  std::function<void(const std::string&)> react;
  bool swallowKeys = false;

  void LeaveCell() override { note("LeaveCell"); }
  void RowColChange() override { note("RowColChange"); }
  void EnterCell() override { note("EnterCell"); }
  void SelChange() override { note("SelChange"); }
  void Scroll() override { note("Scroll"); }
  void Click() override { note("Click"); }
  void DblClick() override { note("DblClick"); }
  void MouseDown(Integer, Integer, Single, Single) override { note("MouseDown"); }
  void MouseMove(Integer, Integer, Single, Single) override { note("MouseMove"); }
  void MouseUp(Integer, Integer, Single, Single) override { note("MouseUp"); }
  void KeyDown(Integer& keyCode, Integer) override {
    note("KeyDown");
    if (swallowKeys) keyCode = 0;
  }

  std::vector<std::string> take() { return std::exchange(entries, {}); }

 private:
  void note(const std::string& name) {
    entries.push_back(name + " " + std::to_string(grid_.get_Row()) + "," + std::to_string(grid_.get_Col()));
    if (react) react(name);
  }
  FlexGrid& grid_;
};

// Records every change notice of a grid while it lives.
class RecordingGridObserver : public FlexGridObserver {
 public:
  explicit RecordingGridObserver(FlexGrid& grid) : grid_(grid) { grid.addObserver(*this); }
  ~RecordingGridObserver() override { grid_.removeObserver(*this); }

  std::vector<GridChange> seen;
  // Runs after a notice is recorded; may re-enter the grid.
  std::function<void(const GridChange&)> react;

  void changed(const GridChange& change) noexcept override {
    seen.push_back(change);
    if (react) react(change);
  }
  std::vector<GridChange> take() { return std::exchange(seen, {}); }

 private:
  FlexGrid& grid_;
};

// A grid of rows x cols (one fixed row and column) on a window of the given extent.
struct GridOnHost {
  GridOnHost(Long rows, Long cols, Single width = 4000, Single height = 2000)
      : grid(host, [&] {
          ChildDesign d;
          d.name = u"MSFlexGrid1";
          d.width = width;
          d.height = height;
          return d;
        }()) {
    grid.put_Rows(rows);
    grid.put_Cols(cols);
  }
  CountingWindowHost host;
  FlexGrid grid;
};

// Every cell's rectangle as views read it, and the grid's hit tests, against
// sums of the sizes the grid reports (a never-sized column drawn at its default).
inline void expectPlacesFollowSizes(const FlexGrid& grid) {
  auto starts = [](Long count, Long fixed, Long first, auto sizeOf) {
    std::vector<std::optional<LongLong>> out;
    LongLong pos = 0;
    for (Long i = 0; i < count; ++i) {
      bool scrolledOut = i >= fixed && i < first;
      out.push_back(scrolledOut ? std::nullopt : std::optional(pos));
      if (!scrolledOut) pos += sizeOf(i);
    }
    return out;
  };
  auto width = [&](Long c) {
    Long w = grid.get_ColWidth(c);
    return w == -1 ? FlexGrid::DefaultColWidth : w;
  };
  auto height = [&](Long r) { return grid.get_RowHeight(r); };
  auto lefts = starts(grid.get_Cols(), grid.get_FixedCols(), grid.get_LeftCol(), width);
  auto tops = starts(grid.get_Rows(), grid.get_FixedRows(), grid.get_TopRow(), height);
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) {
      std::optional<FlexGrid::CellBounds> b = grid.cellBounds(r, c);
      ASSERT_EQ(b.has_value(), lefts[c] && tops[r]) << "cell " << r << "," << c;
      if (!b) continue;
      EXPECT_EQ(LongLong(b->left), *lefts[c]) << "cell " << r << "," << c;
      EXPECT_EQ(LongLong(b->top), *tops[r]) << "cell " << r << "," << c;
      EXPECT_EQ(b->width, width(c)) << "cell " << r << "," << c;
      EXPECT_EQ(b->height, height(r)) << "cell " << r << "," << c;
      if (b->width > 0) {
        EXPECT_EQ(grid.colAt(Single(b->left) + Single(b->width) / 2), c);
      }
      if (b->height > 0) {
        EXPECT_EQ(grid.rowAt(Single(b->top) + Single(b->height) / 2), r);
      }
    }
}

}  // namespace korvel::testing

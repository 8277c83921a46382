// Test helpers for the grid surface: a container that counts repaints, a
// listener that records each notification with the current cell at that
// moment, and a grid of a given size on them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/expect_error.h"
#include "platform/error.h"
#include "platform/flex_grid.h"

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

}  // namespace korvel::testing

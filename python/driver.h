// The headless driver for scripts: clicks, keys, scrolling and popups as a
// person gives them, on the controls of one form.
#pragma once

#include <memory>
#include <utility>

#include "python/control.h"

namespace korvel::python {

class DriverHandle {
 public:
  explicit DriverHandle(std::shared_ptr<headless::Form> form) : form_(std::move(form)), driver_(*form_) {}

  void moveMouse(const Control& c, Single x, Single y, Integer button) { driver_.moveMouse(grid(c), x, y, button); }
  void clickAt(const Control& c, Single x, Single y, Integer button) { driver_.clickAt(grid(c), x, y, button); }
  void clickCell(const Control& c, Long row, Long col, Integer button) {
    driver_.clickCell(grid(c), row, col, button);
  }
  void doubleClickCell(const Control& c, Long row, Long col) { driver_.doubleClickCell(grid(c), row, col); }
  std::pair<Single, Single> cellCenter(const Control& c, Long row, Long col) const {
    return headless::Driver::cellCenter(grid(c), row, col);
  }
  // Into the focused window, or into the control's grid, which takes the focus.
  void pressKey(Integer keyCode, Integer shift, const Control* c) {
    if (c) driver_.pressKey(grid(*c), keyCode, shift);
    else driver_.pressKey(keyCode, shift);
  }
  void type(StringView text) { driver_.type(text); }
  void scroll(const Control& c, Long topRow, Long leftCol) { driver_.scroll(grid(c), topRow, leftCol); }
  void resizeCol(const Control& c, Long col, Long width) { driver_.resizeCol(grid(c), col, width); }
  void resizeRow(const Control& c, Long row, Long height) { driver_.resizeRow(grid(c), row, height); }
  void chooseNextPopupItem(String itemName) { driver_.chooseNextPopupItem(std::move(itemName)); }
  void dismissNextPopup() { driver_.dismissNextPopup(); }
  void pumpMessages() { driver_.pumpMessages(); }

 private:
  FlexGrid& grid(const Control& c) const { return c.gridOn(*form_); }

  std::shared_ptr<headless::Form> form_;
  headless::Driver driver_;
};

}  // namespace korvel::python

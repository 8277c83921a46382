/*
 * Plays a user's mouse, keyboard and scroll actions on a form by calling the input methods of its
 * grids and windows. A click on a cell goes through cellCenter, which turns the cell into a point,
 * and then clickAt, which focuses the grid and sends the mouse events. Handlers run by either pump
 * may change focus, visibility or layout, so the methods look these up after pumping.
 */
#include <optional>
#include <string>

#include "korvel/platform/base/error.h"
#include "korvel/platform/headless/form.h"
#include "korvel/platform/headless/form_state.h"

namespace korvel::headless {

namespace {

[[noreturn]] void notOnScreen(Long row, Long col) {
  raise(ErrorNumber::InvalidPropertyArrayIndex,
        "Cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is not on screen");
}

}  // namespace

std::pair<Single, Single> Driver::cellCenter(const FlexGrid& grid, Long row, Long col) {
  if (row < 0 || row >= grid.get_Rows() || col < 0 || col >= grid.get_Cols()) notOnScreen(row, col);
  std::optional<FlexGrid::CellBounds> cell = grid.cellBounds(row, col);
  if (!cell) notOnScreen(row, col);
  // Sums in Single, so half twips survive: top 240 and height 255 give y 367.5.
  Single x = Single(cell->left) + Single(cell->width) / 2, y = Single(cell->top) + Single(cell->height) / 2;
  // The middle must show and hit the cell itself, or the click would land elsewhere.
  if (grid.cellAt(x, y) != CellPosition{row, col}) notOnScreen(row, col);
  return {x, y};
}

void Driver::moveMouse(FlexGrid& grid, Single x, Single y, Integer button) {
  form_.pumpMessages();
  if (form_.state().canFocus(grid)) grid.inputMouseMove(button, 0, x, y);
  form_.pumpMessages();
}

// Pressing a button on a window gives it the focus, as a user's click does;
// it is not a focus request by code, so injected focus failures do not apply.
void Driver::clickAt(FlexGrid& grid, Single x, Single y, Integer button) {
  form_.pumpMessages();
  if (form_.state().canFocus(grid)) {
    // Set before the mouse events, so their handlers already find the grid focused.
    form_.state().focus = &grid;
    grid.inputMouseMove(0, 0, x, y);
    grid.inputMouseDown(button, 0, x, y);
    grid.inputMouseUp(button, 0, x, y);
  }
  form_.pumpMessages();
}

void Driver::clickCell(FlexGrid& grid, Long row, Long col, Integer button) {
  form_.pumpMessages();
  // Measured after the pump, since pending work may scroll or resize the grid.
  auto [x, y] = cellCenter(grid, row, col);
  clickAt(grid, x, y, button);
}

void Driver::doubleClickCell(FlexGrid& grid, Long row, Long col) {
  form_.pumpMessages();
  auto [x, y] = cellCenter(grid, row, col);
  clickAt(grid, x, y, MouseButton::Left);
  // Asked again because the click's own handlers may have hidden or disabled the grid.
  if (form_.state().canFocus(grid)) grid.inputDblClick(x, y);
  form_.pumpMessages();
}

void Driver::pressKey(Integer keyCode, Integer shift) {
  form_.pumpMessages();
  if (Window* target = form_.focused()) target->inputKeyDown(keyCode, shift);
  form_.pumpMessages();
}

void Driver::pressKey(Window& window, Integer keyCode, Integer shift) {
  form_.pumpMessages();
  // If this raises, the key is not sent.
  window.SetFocus();
  window.inputKeyDown(keyCode, shift);
  form_.pumpMessages();
}

void Driver::type(StringView text) {
  for (char16_t ch : text) {
    // Pumping before each character lets one key's queued work, even a focus change, take effect
    // before the next.
    form_.pumpMessages();
    if (Window* target = form_.focused()) target->inputChar(ch);
  }
  form_.pumpMessages();
}

void Driver::scroll(FlexGrid& grid, Long topRow, Long leftCol) {
  form_.pumpMessages();
  grid.inputScroll(topRow, leftCol);
  form_.pumpMessages();
}

void Driver::resizeCol(FlexGrid& grid, Long col, Long width) {
  form_.pumpMessages();
  grid.inputResizeCol(col, width);
  form_.pumpMessages();
}

void Driver::resizeRow(FlexGrid& grid, Long row, Long height) {
  form_.pumpMessages();
  grid.inputResizeRow(row, height);
  form_.pumpMessages();
}

}  // namespace korvel::headless

// Drives a Qt form the way a person at the screen would, through Qt's own
// events: the form is shown and active, the pointer's clicks land on the
// grid view's pixels and keys on the focused widget. It offers what the
// headless driver offers, so the controls' tests run on either.
#pragma once

#include <utility>

#include "korvel/platform/qt/form.h"

namespace korvel::qt {

class Driver {
 public:
  // Shows the form and makes its window the active one.
  explicit Driver(Form& form);

  // Moves the pointer over the grid, at twips relative to its top-left corner.
  void moveMouse(FlexGrid& grid, Single x, Single y, Integer button = 0);
  // Moves there, then presses and releases a button; the grid takes the focus
  // as from a person's click. Hidden or disabled grids take no mouse input.
  void clickAt(FlexGrid& grid, Single x, Single y, Integer button = MouseButton::Left);
  // Clicks the middle pixel of a visible cell; raises 381 for a cell not on screen.
  void clickCell(FlexGrid& grid, Long row, Long col, Integer button = MouseButton::Left);
  // A click, then the second press that Qt reports as a double click.
  void doubleClickCell(FlexGrid& grid, Long row, Long col);

  // A key pressed in the focused window, or in the given one (which takes the focus).
  void pressKey(Integer keyCode, Integer shift = 0);
  void pressKey(Window& window, Integer keyCode, Integer shift = 0);
  // Characters typed into the focused window, one key each.
  void type(StringView text);

  // The scroll bars and the lines' edges are the view's; these move the grid
  // as the view does when a person drags them.
  void scroll(FlexGrid& grid, Long topRow, Long leftCol);
  void resizeCol(FlexGrid& grid, Long col, Long width);
  void resizeRow(FlexGrid& grid, Long row, Long height);

  void resize(UserControl& control, Single width, Single height) { form_.resize(control, width, height); }

  void chooseNextPopupItem(String itemName) { form_.answerNextPopup(std::move(itemName)); }
  void dismissNextPopup() { form_.answerNextPopup(String()); }

  void pumpMessages() { form_.pumpMessages(); }

 private:
  // The grid's view widget, where it could take a person's input, else null.
  QWidget* inputWidget(const FlexGrid& grid) const;
  // The pixel of the grid's view at the twip point.
  QPoint pixelAt(const QWidget& view, Single x, Single y) const;
  void click(QWidget& view, QPoint at, Integer button);
  void keyToFocused(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

  Form& form_;
};

}  // namespace korvel::qt

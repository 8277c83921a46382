/*
 * Turns mouse and keyboard calls in twips, cells and key codes into Qt events sent to the form's
 * widgets. Mouse input goes from a twip point or cell to a view pixel and then to the view's
 * viewport; keys go to whichever widget shows the form's focused window. Events are sent inside
 * form_.handle, with pumpMessages run before and after, so work posted by one input is done before
 * the next looks at focus or visibility. Scrolling and line resizing skip Qt events and call the
 * grid directly.
 */
#include "testing/qt/driver.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <string>

#include "korvel/platform/base/error.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/key_codes.h"

namespace korvel::qt {

namespace {

[[noreturn]] void notOnScreen(Long row, Long col) {
  raise(ErrorNumber::InvalidPropertyArrayIndex,
        "Cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is not on screen");
}

// Any value other than Right or Middle counts as Left, zero included, so a caller that means "no
// button" has to test for zero first, as moveMouse does.
Qt::MouseButton qtButtonOf(Integer button) {
  switch (button) {
    case MouseButton::Right: return Qt::RightButton;
    case MouseButton::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

// The mask adds up: 1 is Shift, 2 is Control, 4 is Alt, so 5 gives Shift and Alt together. Higher
// bits are ignored.
Qt::KeyboardModifiers modifiersOf(Integer shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & 1) modifiers |= Qt::ShiftModifier;
  if (shift & 2) modifiers |= Qt::ControlModifier;
  if (shift & 4) modifiers |= Qt::AltModifier;
  return modifiers;
}

// The view's mouse input arrives on its viewport, as on a scroll area.
QWidget& mouseTarget(QWidget& view) {
  auto* area = qobject_cast<QAbstractScrollArea*>(&view);
  return area ? *area->viewport() : view;
}

}  // namespace

// Keeps only a reference, so the form must outlive the driver. Construction raises if the window
// is not active once Qt's wait times out.
Driver::Driver(Form& form) : form_(form) {
  QWidget& window = form_.widget();
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) raise(ErrorNumber::InvalidCall, "The form's window did not become active");
}

// Looked up anew for each input, since an earlier one may have hidden or disabled the grid.
// Callers treat null as input that goes nowhere, not as an error.
QWidget* Driver::inputWidget(const FlexGrid& grid) const {
  QWidget* view = form_.widgetOf(grid);
  return view && view->isVisible() && view->isEnabled() ? view : nullptr;
}

QPoint Driver::pixelAt(const QWidget& view, Single x, Single y) const {
  return {pixelsOf(x, view.logicalDpiX()), pixelsOf(y, view.logicalDpiY())};
}

void Driver::moveMouse(FlexGrid& grid, Single x, Single y, Integer button) {
  form_.pumpMessages();
  if (QWidget* view = inputWidget(grid)) {
    QWidget& target = mouseTarget(*view);
    QPoint at = pixelAt(*view, x, y);
    // A held button goes in the event's button state; the move itself names no button, because
    // none changes during it.
    Qt::MouseButtons held = button ? Qt::MouseButtons(qtButtonOf(button)) : Qt::NoButton;
    form_.handle([&] {
      QMouseEvent move(QEvent::MouseMove, at, target.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
      QApplication::sendEvent(&target, &move);
    });
  }
  form_.pumpMessages();
}

void Driver::click(QWidget& view, QPoint at, Integer button) {
  QWidget& target = mouseTarget(view);
  // The pointer first arrives with no button held, so the grid has seen it at this point before
  // the press comes.
  form_.handle([&] {
    QMouseEvent move(QEvent::MouseMove, at, target.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    QTest::mouseClick(&target, qtButtonOf(button), Qt::NoModifier, at);
  });
}

void Driver::clickAt(FlexGrid& grid, Single x, Single y, Integer button) {
  form_.pumpMessages();
  if (QWidget* view = inputWidget(grid)) click(*view, pixelAt(*view, x, y), button);
  form_.pumpMessages();
}

// The middle pixel of the cell's pixels must itself show the cell, or the
// click would land elsewhere.
void Driver::clickCell(FlexGrid& grid, Long row, Long col, Integer button) {
  form_.pumpMessages();
  // Range is checked before cellBounds is asked, so a row or column outside the grid raises the
  // same error as a cell scrolled out of view.
  if (row < 0 || row >= grid.get_Rows() || col < 0 || col >= grid.get_Cols()) notOnScreen(row, col);
  std::optional<FlexGrid::CellBounds> cell = grid.cellBounds(row, col);
  QWidget* view = form_.widgetOf(grid);
  if (!cell || !view) notOnScreen(row, col);
  QPoint topLeft = pixelAt(*view, Single(cell->left), Single(cell->top));
  QPoint bottomRight = pixelAt(*view, Single(cell->left + cell->width), Single(cell->top + cell->height));
  // Both edges are converted to pixels before halving: edges at pixels 40 and 100 give 70. Turning
  // that pixel back into twips and asking cellAt catches a cell whose middle shows another one.
  QPoint middle = (topLeft + bottomRight) / 2;
  if (grid.cellAt(twipsOf(middle.x(), view->logicalDpiX()), twipsOf(middle.y(), view->logicalDpiY())) !=
      CellPosition{row, col})
    notOnScreen(row, col);
  // A cell on screen in a hidden or disabled grid raises nothing; the click is just dropped.
  if ((view = inputWidget(grid))) click(*view, middle, button);
  form_.pumpMessages();
}

void Driver::doubleClickCell(FlexGrid& grid, Long row, Long col) {
  clickCell(grid, row, col);
  // View and bounds are fetched again because the first click's handlers may have hidden, scrolled
  // or resized the grid.
  if (QWidget* view = inputWidget(grid)) {
    std::optional<FlexGrid::CellBounds> cell = grid.cellBounds(row, col);
    QPoint at =
        pixelAt(*view, Single(cell->left) + Single(cell->width) / 2, Single(cell->top) + Single(cell->height) / 2);
    form_.handle([&] {
      QTest::mouseDClick(&mouseTarget(*view), Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseRelease(&mouseTarget(*view), Qt::LeftButton, Qt::NoModifier, at);
    });
  }
  form_.pumpMessages();
}

void Driver::keyToFocused(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  // The widget is taken once, so the release goes where the press went even when the press moves
  // the focus. With nothing focused the key is lost silently.
  Window* focused = form_.focused();
  QWidget* widget = focused ? form_.widgetOf(*focused) : nullptr;
  if (!widget) return;
  form_.handle([&] {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(qtKey), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(qtKey), text, modifiers);
  });
}

// Qt gives a key the character it types as its text; the named keys type
// the control characters the runtime gives them too.
void Driver::pressKey(Integer keyCode, Integer shift) {
  form_.pumpMessages();
  int key = qtKeyOf(keyCode);
  QString text;
  // For these four the key code is also the character code, so it is cast straight to the text;
  // other keys pressed this way carry empty text.
  if (keyCode == KeyCode::Return || keyCode == KeyCode::Escape || keyCode == KeyCode::Back || keyCode == KeyCode::Tab)
    text = QChar(char16_t(keyCode));
  keyToFocused(key, modifiersOf(shift), text);
  form_.pumpMessages();
}

void Driver::pressKey(Window& window, Integer keyCode, Integer shift) {
  form_.pumpMessages();
  // Focus moves first; the other overload then pumps before it looks up the focused widget.
  window.SetFocus();
  pressKey(keyCode, shift);
}

void Driver::type(StringView text) {
  for (char16_t ch : text) {
    // Pumping before each character lets a focus change caused by one key, such as an editor
    // opening, send the next key to the new widget.
    form_.pumpMessages();
    // Only ASCII has a key to look up; other characters arrive as an unknown key whose text
    // carries them. Capitals come without Shift, told apart by the text alone.
    int key = ch < 0x80 ? QTest::asciiToKey(char(ch)) : Qt::Key_unknown;
    keyToFocused(key, Qt::NoModifier, QString(QChar(ch)));
  }
  form_.pumpMessages();
}

void Driver::scroll(FlexGrid& grid, Long topRow, Long leftCol) {
  form_.pumpMessages();
  form_.handle([&] { grid.inputScroll(topRow, leftCol); });
  form_.pumpMessages();
}

void Driver::resizeCol(FlexGrid& grid, Long col, Long width) {
  form_.pumpMessages();
  form_.handle([&] { grid.inputResizeCol(col, width); });
  form_.pumpMessages();
}

void Driver::resizeRow(FlexGrid& grid, Long row, Long height) {
  form_.pumpMessages();
  form_.handle([&] { grid.inputResizeRow(row, height); });
  form_.pumpMessages();
}

}  // namespace korvel::qt

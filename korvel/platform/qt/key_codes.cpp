/*
 * Translates keys, modifiers and mouse buttons between Qt's values and the numeric codes and masks
 * used on the grid's side. Keys go both ways: letters, digits and function keys by offset within a
 * run, the rest by a linear search of two constant tables that both directions share. Several Qt
 * keys can share one code, so a trip there and back may end at a different key. Modifiers and
 * buttons are translated only from Qt. The functions keep no state.
 */
#include "korvel/platform/qt/key_codes.h"

#include "korvel/platform/controls/window.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel::qt {

namespace {

// One row of the tables, searched by either member; neither has to be unique, so the order of rows
// decides which match wins.
struct KeyPair {
  int qtKey;
  Integer virtualKey;
};

// Keys whose codes do not follow from a run of letters, digits or F keys.
// The first pair naming a virtual key is the one qtKeyOf gives back.
constexpr KeyPair namedKeys[] = {
    {Qt::Key_Backspace, KeyCode::Back},
    {Qt::Key_Tab, KeyCode::Tab},
    {Qt::Key_Backtab, KeyCode::Tab},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, KeyCode::Return},
    {Qt::Key_Enter, KeyCode::Return},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, KeyCode::Escape},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, KeyCode::PageUp},
    {Qt::Key_PageDown, KeyCode::PageDown},
    {Qt::Key_End, KeyCode::End},
    {Qt::Key_Home, KeyCode::Home},
    {Qt::Key_Left, KeyCode::Left},
    {Qt::Key_Up, KeyCode::Up},
    {Qt::Key_Right, KeyCode::Right},
    {Qt::Key_Down, KeyCode::Down},
    {Qt::Key_Select, 41},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, KeyCode::Delete},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// The numeric keypad: digits 96..105, then * + separator - . / at 106..111.
constexpr KeyPair keypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Comma, 108},
    {Qt::Key_Minus, 109},    {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
};

// Within each run both sides count up by one, so an offset is enough: F5 is 112 + 4 = 116.
constexpr Integer firstDigit = 48, firstLetter = 65, firstKeypadDigit = 96, firstFunctionKey = 112;
constexpr int functionKeys = 24;

}  // namespace

Integer virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // Qt reports the same key for both sets of digits and only the modifier tells them apart: 5
  // gives 53, or 101 from the keypad.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return Integer((keypad ? firstKeypadDigit : firstDigit) + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return Integer(firstLetter + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + functionKeys)
    return Integer(firstFunctionKey + (qtKey - Qt::Key_F1));
  // This must come before the named keys, which also hold plus, comma, minus, period and slash:
  // keypad plus is 107, the other 187. A keypad key not listed here, such as Enter, falls through
  // to them.
  if (keypad)
    for (const KeyPair& k : keypadKeys)
      if (k.qtKey == qtKey) return k.virtualKey;
  for (const KeyPair& k : namedKeys)
    if (k.qtKey == qtKey) return k.virtualKey;
  return 0;
}

// The keypad modifier is not given back: 53 and 101 both return Qt::Key_5.
int qtKeyOf(Integer virtualKey) {
  if (virtualKey >= firstDigit && virtualKey < firstDigit + 10) return Qt::Key_0 + (virtualKey - firstDigit);
  if (virtualKey >= firstLetter && virtualKey < firstLetter + 26) return Qt::Key_A + (virtualKey - firstLetter);
  if (virtualKey >= firstKeypadDigit && virtualKey < firstKeypadDigit + 10)
    return Qt::Key_0 + (virtualKey - firstKeypadDigit);
  if (virtualKey >= firstFunctionKey && virtualKey < firstFunctionKey + functionKeys)
    return Qt::Key_F1 + (virtualKey - firstFunctionKey);
  for (const KeyPair& k : keypadKeys)
    if (k.virtualKey == virtualKey) return k.qtKey;
  for (const KeyPair& k : namedKeys)
    if (k.virtualKey == virtualKey) return k.qtKey;
  // A code with no match gives Key_unknown, whereas virtualKeyOf answers 0 for such a key.
  return Qt::Key_unknown;
}

// Bits add up, so Shift with Alt gives 5; other modifiers, such as Meta or the keypad's, leave no
// trace.
Integer shiftMaskOf(Qt::KeyboardModifiers modifiers) {
  Integer mask = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) mask |= 1;
  if (modifiers.testFlag(Qt::ControlModifier)) mask |= 2;
  if (modifiers.testFlag(Qt::AltModifier)) mask |= 4;
  return mask;
}

// Takes a set, so buttons held together are combined; buttons other than these three are dropped,
// and none gives 0.
Integer mouseButtonsOf(Qt::MouseButtons buttons) {
  Integer mask = 0;
  if (buttons.testFlag(Qt::LeftButton)) mask |= MouseButton::Left;
  if (buttons.testFlag(Qt::RightButton)) mask |= MouseButton::Right;
  if (buttons.testFlag(Qt::MiddleButton)) mask |= MouseButton::Middle;
  return mask;
}

}  // namespace korvel::qt

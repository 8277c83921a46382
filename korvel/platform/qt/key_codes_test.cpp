/*
 * Pins the key, modifier and mouse-button conversions to the runtime's numbers. A table checks the
 * way from Qt to virtual key codes, a round trip checks the way back, and the last test checks
 * that combined flags add up in one mask.
 */
#include "korvel/platform/qt/key_codes.h"

#include <gtest/gtest.h>

#include "korvel/platform/controls/window.h"

namespace korvel::qt {
namespace {

struct KeyCase {
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  Integer virtualKey;
};

TEST(KeyCodes, QtKeysMapToVirtualKeyCodes) {
  // The same Qt key has two codes, told apart by KeypadModifier: Key_0 gives 48 or 96, Key_Minus
  // 189 or 109. Shift and Ctrl leave the code alone.
  const KeyCase cases[] = {
      {Qt::Key_A, Qt::NoModifier, 65},           {Qt::Key_Z, Qt::ShiftModifier, 90},
      {Qt::Key_0, Qt::NoModifier, 48},           {Qt::Key_9, Qt::NoModifier, 57},
      {Qt::Key_0, Qt::KeypadModifier, 96},       {Qt::Key_9, Qt::KeypadModifier, 105},
      {Qt::Key_F1, Qt::NoModifier, 112},         {Qt::Key_F12, Qt::NoModifier, 123},
      {Qt::Key_Return, Qt::NoModifier, KeyCode::Return},
      {Qt::Key_Enter, Qt::KeypadModifier, KeyCode::Return},
      {Qt::Key_Escape, Qt::NoModifier, KeyCode::Escape},
      {Qt::Key_Up, Qt::NoModifier, KeyCode::Up}, {Qt::Key_End, Qt::ControlModifier, KeyCode::End},
      {Qt::Key_Delete, Qt::NoModifier, KeyCode::Delete},
      {Qt::Key_Minus, Qt::NoModifier, 189},      {Qt::Key_Minus, Qt::KeypadModifier, 109},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
      {Qt::Key_Eacute, Qt::NoModifier, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(virtualKeyOf(c.qtKey, c.modifiers), c.virtualKey) << std::hex << c.qtKey;
}

TEST(KeyCodes, VirtualKeyCodesNameTheirQtKeys) {
  // These go out without modifiers, since qtKeyOf reverses the mapping only for keys off the
  // keypad.
  for (int qtKey : {int(Qt::Key_A), int(Qt::Key_5), int(Qt::Key_F7), int(Qt::Key_Home), int(Qt::Key_Return),
                    int(Qt::Key_Space), int(Qt::Key_Backspace), int(Qt::Key_Comma)})
    EXPECT_EQ(qtKeyOf(virtualKeyOf(qtKey)), qtKey) << std::hex << qtKey;
  EXPECT_EQ(qtKeyOf(0), Qt::Key_unknown);
}

TEST(KeyCodes, ModifiersAndButtonsBecomeMasks) {
  EXPECT_EQ(shiftMaskOf(Qt::ShiftModifier | Qt::AltModifier), 5);
  // The keypad flag has no bit in the mask, so Ctrl alone counts.
  EXPECT_EQ(shiftMaskOf(Qt::ControlModifier | Qt::KeypadModifier), 2);
  EXPECT_EQ(mouseButtonsOf(Qt::RightButton | Qt::MiddleButton), 6);
}

}  // namespace
}  // namespace korvel::qt

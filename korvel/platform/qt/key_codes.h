// Qt's keys and modifiers in the runtime's terms: virtual key codes and the
// shift mask (1 Shift, 2 Ctrl, 4 Alt) that KeyDown handlers receive.
#pragma once

#include <Qt>

#include "korvel/platform/base/types.h"

namespace korvel::qt {

// The virtual key code of a Qt key, or 0 for a key the runtime has no code
// for. Keypad keys (KeypadModifier set) get the numeric keypad's codes.
Integer virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The Qt key that a virtual key code names, the reverse of virtualKeyOf for
// keys off the keypad; Qt::Key_unknown for a code with no key.
int qtKeyOf(Integer virtualKey);

// Shift 1, Ctrl 2, Alt 4, as KeyDown and the mouse notifications report them.
Integer shiftMaskOf(Qt::KeyboardModifiers modifiers);

// Left 1, right 2, middle 4, as the mouse notifications report them.
Integer mouseButtonsOf(Qt::MouseButtons buttons);

}  // namespace korvel::qt

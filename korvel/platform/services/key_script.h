// The keystroke language of SendKeys: named keys in braces ("{END}", "{LEFT 3}"),
// "~" for Enter, "+", "^" and "%" holding Shift, Ctrl and Alt for the next key
// or parenthesised group, braces around a character that is otherwise special
// ("{+}", "{{}"), and plain characters.
#pragma once

#include <vector>

#include "korvel/platform/base/types.h"
#include "korvel/platform/controls/window.h"

namespace korvel {

// One keystroke: a key down when keyCode is non-zero, else a typed character.
// Named keys arrive as key downs only, plain characters as typed characters
// only, so a script never types a character for a key or the reverse.
struct Keystroke {
  Integer keyCode = 0;  // the key's virtual key code, or 0 for a typed character
  Integer shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
  char16_t ch = 0;  // the typed character
  // Two keystrokes are the same when all three fields are.
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// Raises InvalidCall (5) for a script it cannot read (an unknown key name, an
// unclosed brace or group) and then delivers nothing.
std::vector<Keystroke> parseKeys(StringView keys);

// Gives one keystroke to the window it has reached: a key down, or a typed
// character.
void deliver(const Keystroke& key, Window& target);

}  // namespace korvel

// The system clipboard, plain text only.
#pragma once

#include "korvel/platform/base/types.h"

namespace korvel {

// The clipboard a container gives its controls: plain text only.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empties the clipboard, and puts text on it in place of what it held.
  virtual void Clear() = 0;
  virtual void SetText(StringView text) = 0;
  virtual String GetText() = 0;  // "" when the clipboard holds no text
};

}  // namespace korvel

// The system clipboard, plain text only.
#pragma once

#include "korvel/platform/base/types.h"

namespace korvel {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void Clear() = 0;
  virtual void SetText(StringView text) = 0;
  virtual String GetText() = 0;  // "" when the clipboard holds no text
};

}  // namespace korvel

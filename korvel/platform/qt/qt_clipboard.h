// The system clipboard through Qt, plain text only.
#pragma once

#include "korvel/platform/services/clipboard.h"

namespace korvel::qt {

class QtClipboard final : public Clipboard {
 public:
  void Clear() override;
  void SetText(StringView text) override;
  String GetText() override;
};

}  // namespace korvel::qt

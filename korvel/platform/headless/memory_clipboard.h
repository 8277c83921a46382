// The headless clipboard: one plain text shared by the controls of a form.
#pragma once

#include "korvel/platform/services/clipboard.h"

namespace korvel::headless {

// A clipboard that holds its text in memory, for every control of one form.
class MemoryClipboard final : public Clipboard {
 public:
  void Clear() override { text_.clear(); }
  void SetText(StringView text) override { text_ = String(text); }
  String GetText() override { return text_; }

 private:
  String text_;
};

}  // namespace korvel::headless

// The system clipboard through Qt, plain text only. The controls write their
// rows with the runtime's line ends; other programs read the platform's.
#pragma once

#include <QString>

#include "korvel/platform/services/clipboard.h"

namespace korvel::qt {

// The clipboard the controls of a Qt form share.
class QtClipboard final : public Clipboard {
 public:
  void Clear() override;
  // CR LF and a lone CR (the grid's row separator) go out as LF.
  void SetText(StringView text) override;
  // The text set here comes back as it was set while the clipboard still
  // holds it; another program's LF comes back as CR LF, the controls' line end.
  String GetText() override;

 private:
  String set_;
  QString shown_;
};

// The conversions themselves, for the clipboard and for what is pasted.
QString platformLineEnds(StringView text);
String runtimeLineEnds(const QString& text);

}  // namespace korvel::qt

// The editable text of a text box or of a combo box's edit field: the text,
// the caret and selection, and the editing keys both boxes share.
#pragma once

#include "korvel/platform/base/types.h"

namespace korvel {

// The editing state text and combo boxes share: the text, the caret and the selection.
class EditBuffer {
 public:
  // The whole text.
  const String& text() const { return text_; }
  // Replaces the whole text; the caret goes to the start with nothing selected.
  void setText(String v);

  // Where the selection starts, and how long it is.
  Long selStart() const { return selStart_; }
  Long selLength() const { return selLength_; }
  // Past the end clamps to the end and clears the selection; negative raises 380.
  void setSelStart(Long v);
  // Clamps to the text after SelStart; negative raises 380.
  void setSelLength(Long v);
  String selText() const;
  // Puts v in place of the selection and leaves the caret after it.
  void replaceSelection(StringView v);

  // Types a character over the selection. Enter is a line break ("\r\n") in
  // a multi-line field and ignored elsewhere; other control characters are
  // ignored; maxLength > 0 refuses what would make the text longer. Returns
  // true when the text changed.
  bool typeChar(char16_t ch, Long maxLength, bool multiLine);

  // Pastes text over the selection: a one-line field takes its first line
  // only, and maxLength > 0 cuts what would make the text longer. Returns true
  // when the text changed.
  bool paste(StringView text, Long maxLength, bool multiLine);

  // Caret and deletion keys: End, Home, Left, Right, Back, Delete. Returns
  // true when the key changed the text; other keys do nothing.
  bool editKey(Integer keyCode);

 private:
  Long length() const { return Long(text_.size()); }
  Long lengthAfterReplacing(Long inserted) const { return length() - selLength_ + inserted; }
  void collapseTo(Long caret);
  bool erase(Long from, Long count);

  String text_;
  Long selStart_ = 0, selLength_ = 0;
};

}  // namespace korvel

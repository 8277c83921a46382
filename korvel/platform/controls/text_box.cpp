/*
 * Passes text, selection and typing to one edit model, edit_, and reports the outcome. Altered
 * text goes through raiseChange, which tells the host before it fires Change; selection, colour
 * and font changes tell the host alone.
 */
#include "korvel/platform/controls/controls.h"
#include "korvel/platform/base/error.h"

namespace korvel {

TextBox::TextBox(WindowHost& host, const ChildDesign& design)
    : Window(host, design), multiLine_(design.multiLine) {
  edit_.setText(design.text);
}

void TextBox::put_Text(String v) {
  edit_.setText(std::move(v));
  raiseChange();
}

void TextBox::put_SelStart(Long v) {
  edit_.setSelStart(v);
  notifyChanged();
}

void TextBox::put_SelLength(Long v) {
  edit_.setSelLength(v);
  notifyChanged();
}

void TextBox::put_SelText(StringView v) {
  edit_.replaceSelection(v);
  raiseChange();
}

void TextBox::put_MaxLength(Long v) {
  if (v < 0) raise(ErrorNumber::InvalidPropertyValue);
  // Reaches edit_ with typed and pasted text only; Text and SelText go in without it.
  maxLength_ = v;
}

void TextBox::put_BackColor(OLE_COLOR v) {
  backColor_ = v;
  notifyChanged();
}

void TextBox::put_ForeColor(OLE_COLOR v) {
  foreColor_ = v;
  notifyChanged();
}

void TextBox::putref_Font(FontRef v) {
  if (!v) raise(ErrorNumber::ObjectNotSet);
  font_ = std::move(v);
  notifyChanged();
}

void TextBox::inputKeyDown(Integer keyCode, Integer shift) {
  if (KeyDown) KeyDown(keyCode, shift);
  // Tested after the handler has run, so a code of 0 never reaches the edit model.
  if (keyCode == 0) return;
  if (edit_.editKey(keyCode)) raiseChange();
  else notifyChanged();
}

void TextBox::inputChar(char16_t ch) {
  if (edit_.typeChar(ch, maxLength_, multiLine_)) raiseChange();
}

void TextBox::inputPaste(StringView text) {
  if (edit_.paste(text, maxLength_, multiLine_)) raiseChange();
}

void TextBox::raiseChange() {
  notifyChanged();
  if (Change) Change();
}

}  // namespace korvel

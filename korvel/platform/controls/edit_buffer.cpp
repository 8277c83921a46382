/*
 * Keeps a text, its caret and its selection consistent under assignment, typing, pasting and
 * editing keys. Every change of the text ends in collapseTo, so no selection outlives it, and the
 * setters clamp both values to the text, which the substr, replace and erase calls rely on.
 */
#include "korvel/platform/controls/edit_buffer.h"

#include <algorithm>

#include "korvel/platform/base/error.h"
#include "korvel/platform/controls/window.h"

namespace korvel {

void EditBuffer::setText(String v) {
  text_ = std::move(v);
  collapseTo(0);
}

void EditBuffer::setSelStart(Long v) {
  if (v < 0) raise(ErrorNumber::InvalidPropertyValue);
  collapseTo(std::min(v, length()));
}

void EditBuffer::setSelLength(Long v) {
  if (v < 0) raise(ErrorNumber::InvalidPropertyValue);
  // Depends on the current start, so set that first: in "Hello" from 2, a length of 99 becomes 3.
  selLength_ = std::min(v, length() - selStart_);
}

String EditBuffer::selText() const { return text_.substr(selStart_, selLength_); }

void EditBuffer::replaceSelection(StringView v) {
  text_.replace(selStart_, selLength_, v);
  collapseTo(selStart_ + Long(v.size()));
}

bool EditBuffer::typeChar(char16_t ch, Long maxLength, bool multiLine) {
  StringView typed;
  if (ch == u'\r') {
    if (!multiLine) return false;
    typed = u"\r\n";
  } else if (ch < u' ' || ch == u'\x7F') {
    return false;
  } else {
    typed = StringView(&ch, 1);
  }
  // Selected characters are subtracted first, so a full field still accepts typing over a
  // selection.
  if (maxLength > 0 && lengthAfterReplacing(Long(typed.size())) > maxLength) return false;
  replaceSelection(typed);
  return true;
}

bool EditBuffer::paste(StringView text, Long maxLength, bool multiLine) {
  // A missing character gives npos, the largest value, so the smaller result is the first line
  // end, or keeps everything.
  if (!multiLine) text = text.substr(0, std::min(text.find(u'\r'), text.find(u'\n')));
  if (maxLength > 0) {
    // Text already beyond the limit would make the room negative; at 0 the paste still removes the
    // selection.
    Long room = std::max<Long>(0, maxLength - lengthAfterReplacing(0));
    if (Long(text.size()) > room) {
      text = text.substr(0, std::size_t(room));
      // Half a line break would be no line end at all.
      if (!text.empty() && text.back() == u'\r') text.remove_suffix(1);
    }
  }
  if (text.empty() && selLength_ == 0) return false;
  replaceSelection(text);
  return true;
}

bool EditBuffer::editKey(Integer keyCode) {
  // With a selection, Left and Right only collapse it to its near end, as an
  // edit field does; Back and Delete remove it.
  switch (keyCode) {
    case KeyCode::End: collapseTo(length()); return false;
    case KeyCode::Home: collapseTo(0); return false;
    case KeyCode::Left: collapseTo(selLength_ > 0 ? selStart_ : std::max(selStart_ - 1, 0)); return false;
    case KeyCode::Right:
      collapseTo(selLength_ > 0 ? selStart_ + selLength_ : std::min(selStart_ + 1, length()));
      return false;
    case KeyCode::Back:
      if (selLength_ > 0) return erase(selStart_, selLength_);
      // At position 0 the test short-circuits, so erase never sees -1.
      return selStart_ > 0 && erase(selStart_ - 1, 1);
    case KeyCode::Delete:
      if (selLength_ > 0) return erase(selStart_, selLength_);
      return selStart_ < length() && erase(selStart_, 1);
    default: return false;
  }
}

void EditBuffer::collapseTo(Long caret) {
  selStart_ = caret;
  selLength_ = 0;
}

bool EditBuffer::erase(Long from, Long count) {
  text_.erase(from, count);
  collapseTo(from);
  return true;
}

}  // namespace korvel

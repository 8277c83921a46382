#include "korvel/platform/qt/child_input.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "korvel/platform/controls/controls.h"
#include "korvel/platform/qt/form_state.h"
#include "korvel/platform/qt/key_codes.h"

namespace korvel::qt {

ChildInput::ChildInput(Window& window, Form::State& form, Keys keys, QObject* parent)
    : QObject(parent), window_(window), form_(form), keys_(keys) {}

// Only a click counts as the person's choice of focus: Qt also moves its
// focus on its own (to the next widget when one is hidden), which the
// container's focus does not follow.
bool ChildInput::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
      form_.run([this] { form_.takeFocus(window_); });
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Tab moves through the form's controls, as the runtime's forms move it:
  // the window it leaves sees no key.
  if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    form_.run([this, backwards] { form_.tab(&window_, backwards); });
    return true;
  }
  form_.run([this, key] {
    form_.takeFocus(window_);
    if (keys_ == Keys::ToWidget) return;
    if (Integer code = virtualKeyOf(key->key(), key->modifiers()))
      window_.inputKeyDown(code, shiftMaskOf(key->modifiers()));
    // The platform's paste keys, which a text box answers by itself.
    if (key->matches(QKeySequence::Paste)) {
      if (auto* box = dynamic_cast<TextBox*>(form_.focus)) box->inputPaste(form_.clipboard->GetText());
      return;
    }
    for (QChar ch : key->text())
      if (Window* focused = form_.focus) focused->inputChar(ch.unicode());
  });
  return keys_ == Keys::ToModel;
}

}  // namespace korvel::qt

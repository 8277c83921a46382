// A person's input on a child's widget, given to its model: a click or a key
// gives the window the focus (when it may take it), and a key reaches the
// model as the runtime sends it, KeyDown with the virtual key code and then
// each character the key typed, to the window focused once KeyDown has run
// (a KeyDown handler may have moved the focus).
#pragma once

#include <QObject>

#include "korvel/platform/controls/window.h"
#include "korvel/platform/qt/form.h"

namespace korvel::qt {

// A filter on one child's widget that hands its focus and keys to the model.
class ChildInput final : public QObject {
 public:
  // Keys::ToWidget leaves the keys to a widget that feeds its model itself.
  enum class Keys { ToModel, ToWidget };
  ChildInput(Window& window, Form::State& form, Keys keys, QObject* parent);

 protected:
  // Takes a click's focus and the keys, Tab moving through the form's controls.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Window& window_;
  Form::State& form_;
  Keys keys_;
};

}  // namespace korvel::qt

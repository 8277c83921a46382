// A person's input on a child's widget, given to its model: a click or a key
// gives the window the focus (when it may take it), and a key reaches the
// model as the runtime sends it, KeyDown with the virtual key code and then
// each character the key typed.
#pragma once

#include <functional>

#include <QObject>

#include "platform/controls/window.h"
#include "platform/qt/input_entry.h"

namespace korvel::qt {

class ChildInput final : public QObject {
 public:
  // Keys::ToWidget leaves the keys to a widget that feeds its model itself.
  enum class Keys { ToModel, ToWidget };
  // takeFocus moves the focus to the window as a person's action does.
  ChildInput(Window& window, InputEntry& entry, std::function<void(Window&)> takeFocus, Keys keys,
             QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Window& window_;
  InputEntry& entry_;
  std::function<void(Window&)> takeFocus_;
  Keys keys_;
};

}  // namespace korvel::qt

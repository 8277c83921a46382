// A form in a real window, on the Qt backend, for scripts: the class registry
// places controls on it as on the headless form, side by side, and the script
// shows the window, runs or pumps its event loop and takes its picture.
// Built where the Qt backend is.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include <pybind11/pybind11.h>

#include "korvel/platform/qt/form.h"
#include "python/control.h"

class QEventLoop;

namespace korvel::python {

namespace py = pybind11;

class WindowForm : public std::enable_shared_from_this<WindowForm> {
 public:
  // Makes the process's QApplication when there is none yet (on Qt's
  // offscreen platform where no display is present and no platform named). Unattended, message
  // boxes answer themselves and unanswered popups close.
  explicit WindowForm(bool unattended);

  qt::Form& form() { return form_; }

  // A control of that class to the right of those already placed; the window
  // grows to hold it.
  std::shared_ptr<Control> create(const std::string& classIdOrProgId);

  void show() { form_.widget().show(); }
  void close() { form_.widget().close(); }
  // Shows the window and runs the event loop until it closes, or until
  // posted work raises: the loop is left and run raises that exception once
  // it has unwound. An error no handler trapped in a person's input shows in
  // a message box, as a program's would.
  void run();
  // Processes pending events, then raises what posted work raised, else an
  // error no handler trapped in them.
  void pumpMessages();
  // Calls fn from the event loop once pending events are processed; what it
  // raises never passes through Qt's event handling (see run). TypeError at
  // once for fn not callable.
  void post(py::object fn);
  // Writes the window as it shows now as a PNG file; 75 when it cannot.
  void screenshot(py::handle path);

 private:
  // Keeps the exception being handled, the first one only, and leaves the
  // running loop.
  void escape();
  // Raises what escaped, once.
  void raiseEscaped();

  // Before the form, which needs the QApplication.
  struct Application {
    Application();
  } application_;
  qt::Form form_;
  int right_ = 0;  // pixels: where the next control goes
  QEventLoop* loop_ = nullptr;  // run's, while it runs
  std::exception_ptr escaped_;
};

void bindWindowForm(py::module_& m);

}  // namespace korvel::python

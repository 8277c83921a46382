/*
 * Runs a form in a Qt window for a script and brings exceptions from posted Python calls back to
 * the script's own call. An exception must not unwind through Qt's event handling, so it is caught
 * where it arises, kept by escape, which also quits the running loop, and thrown again by
 * raiseEscaped once Qt has returned. run, pumpMessages and screenshot end with that step, and
 * escaped_ and loop_ are the state they share.
 */
#include "python/window_form.h"

#include <QApplication>
#include <QEventLoop>

#include <algorithm>
#include <utility>

#include "python/form_observations.h"
#include "python/values.h"

namespace korvel::python {

namespace {

// Ends a loop when the window it watches closes; Qt stops the watch when it ends.
class CloseWatch final : public QObject {
 public:
  CloseWatch(QWidget& window, QEventLoop& loop) : loop_(loop) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) loop_.quit();
    // False lets the event go on to the window, which handles the close as usual.
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

// Qt allows one QApplication in a process. It is never ended: windows a
// script still holds may outlive anything that could end it.
WindowForm::Application::Application() {
  // An application made earlier in the process is used as it stands.
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because QApplication keeps references to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "korvel";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

WindowForm::WindowForm(bool unattended) { form_.setUnattended(unattended); }

std::shared_ptr<Control> WindowForm::create(const std::string& classIdOrProgId) {
  // shared_from_this needs a shared_ptr to own this object already, as the binding's holder does.
  Created made = createOn(form_.newPlacement(), shared_from_this(), py::cast(shared_from_this()), classIdOrProgId);
  QWidget& surface = form_.widgetOf(made.control);
  surface.move(right_, 0);
  // Controls 200 and 150 pixels wide land at 0 and 200 and leave right_ at 350. The window below
  // then grows from 300 to 350, while one 640 wide stays as it is.
  right_ += surface.width();
  QWidget& window = form_.widget();
  window.resize(std::max(window.width(), right_), std::max(window.height(), surface.height()));
  return made.handle;
}

void WindowForm::run() {
  QEventLoop loop;
  CloseWatch watch(form_.widget(), loop);
  // A posted call may itself call run, so the outer loop is remembered while escape quits the
  // inner one.
  QEventLoop* outer = std::exchange(loop_, &loop);
  show();
  loop.exec();
  // Restored before the exception is raised: from a nested run it lands in the posted call's
  // catch, and escape must then quit the outer loop.
  loop_ = outer;
  raiseEscaped();
}

void WindowForm::pumpMessages() {
  try {
    // An error thrown here after a posted call has failed is dropped, since escape keeps the
    // first.
    form_.pumpMessages();
  } catch (...) {
    escape();
  }
  raiseEscaped();
}

void WindowForm::post(py::object fn) {
  if (!PyCallable_Check(fn.ptr()))
    throw py::type_error("post() takes a callable, not " + typeName(fn));
  // The form ends its queue with it, so no posted call outlives this object.
  form_.post([this, fn = std::move(fn)] {
    try {
      fn();
    } catch (...) {
      escape();
    }
  });
}

void WindowForm::escape() {
  if (!escaped_) escaped_ = std::current_exception();
  if (loop_) loop_->quit();
}

void WindowForm::raiseEscaped() {
  // Emptied before the throw, so a later run or pump does not raise the same exception again.
  if (std::exception_ptr escaped = std::exchange(escaped_, nullptr)) std::rethrow_exception(escaped);
}

void WindowForm::screenshot(py::handle path) {
  try {
    // A bad path and a failed write take the same route as a posted call's exception, and one
    // already kept is the one raised.
    form_.writeScreenshot(pathOf(path, "path"));
  } catch (...) {
    escape();
  }
  raiseEscaped();
}

void bindWindowForm(py::module_& m) {
  py::class_<WindowForm, std::shared_ptr<WindowForm>> form(
      m, "WindowForm",
      "A form in a window on the Qt backend: controls created on it sit side by side. The first one makes the "
      "process's QApplication.");
  form.def(py::init<bool>(), py::arg("unattended") = false,
           "Unattended, message boxes answer OK by themselves and popups nobody answered close.")
      .def("show", &WindowForm::show, "Shows the window.")
      .def("close", &WindowForm::close, "Closes the window, which ends run.")
      .def("run", &WindowForm::run,
           "Shows the window and runs the event loop until it closes, or until posted work raises: then the "
           "loop is left and that exception raised here.")
      .def("pump_messages", &WindowForm::pumpMessages,
           "Processes pending events; what posted work raised, else an error no handler trapped in them, is raised "
           "here.")
      .def("post", &WindowForm::post, py::arg("fn"),
           "Calls fn from the event loop, once pending events are done; what it raises ends run() or "
           "pump_messages() and is raised there.")
      .def("screenshot", &WindowForm::screenshot, py::arg("path"),
           "Writes the window as it shows, once pending events are processed, as a PNG file.");
  bindObservations(form, [](WindowForm& f) -> qt::Form& { return f.form(); });
  m.def("create", [](const std::string& id, WindowForm& form) { return form.create(id); },
        py::arg("class_id_or_prog_id"), py::arg("form"), "Creates a control in the window form's window.");
}

}  // namespace korvel::python

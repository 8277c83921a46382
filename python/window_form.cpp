#include "python/window_form.h"

#include <QApplication>
#include <QEventLoop>

#include <algorithm>

#include "python/errors.h"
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
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

// Qt allows one QApplication in a process. It is never ended: windows a
// script still holds may outlive anything that could end it.
WindowForm::Application::Application() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "korvel";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

WindowForm::WindowForm(bool unattended) { form_.setUnattended(unattended); }

std::shared_ptr<Control> WindowForm::create(const std::string& classIdOrProgId) {
  Created made = createOn(form_.newPlacement(), shared_from_this(), py::cast(shared_from_this()), classIdOrProgId);
  QWidget& surface = form_.widgetOf(made.control);
  surface.move(right_, 0);
  right_ += surface.width();
  QWidget& window = form_.widget();
  window.resize(std::max(window.width(), right_), std::max(window.height(), surface.height()));
  return made.handle;
}

void WindowForm::run() {
  QEventLoop loop;
  CloseWatch watch(form_.widget(), loop);
  show();
  loop.exec();
}

void WindowForm::post(py::object fn) {
  form_.post([fn = std::move(fn)] {
    try {
      fn();
    } catch (py::error_already_set& error) {
      rethrowPythonError(error);
    }
  });
}

void WindowForm::screenshot(py::handle path) {
  form_.writeScreenshot(stringOf(py::module_::import("os").attr("fspath")(path)));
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
      .def("run", &WindowForm::run, "Shows the window and runs the event loop until it closes.")
      .def("pump_messages", [](WindowForm& f) { f.form().pumpMessages(); },
           "Processes pending events; an error no handler trapped in them is raised here.")
      .def("post", &WindowForm::post, py::arg("fn"), "Calls fn from the event loop, once pending events are done.")
      .def("screenshot", &WindowForm::screenshot, py::arg("path"),
           "Writes the window as it shows, once pending events are processed, as a PNG file.");
  bindObservations(form, [](WindowForm& f) -> qt::Form& { return f.form(); });
  m.def("create", [](const std::string& id, WindowForm& form) { return form.create(id); },
        py::arg("class_id_or_prog_id"), py::arg("form"), "Creates a control in the window form's window.");
}

}  // namespace korvel::python

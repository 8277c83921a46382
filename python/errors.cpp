/*
 * Carries failures across the border between Python and a control, both ways. An exception raised
 * in a sink is wrapped as a PythonException, which the control handles like any other Error; if it
 * comes back to Python untrapped, the original is restored. Other Errors become new instances of
 * the package's classes.
 */
#include "python/errors.h"

#include "python/values.h"

namespace korvel::python {

namespace {

// The package's own classes (korvel/__init__.py).
py::object packageClass(const char* name) { return py::module_::import("korvel").attr(name); }

}  // namespace

void PythonException::restore() const {
  // Restoring can give up the exception held, and this method is const, so a copy is restored.
  py::error_already_set original = original_;
  original.restore();
}

void translateErrors() {
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      // PythonException derives from Error, so its handler must stay first, or the original
      // exception would be replaced by a new one.
      if (thrown) std::rethrow_exception(thrown);
    } catch (const PythonException& e) {
      e.restore();
    } catch (const Error& e) {
      const py::object cls = packageClass(e.number() == ErrorNumber::MemberNotFound ? "MemberNotFound" : "Error");
      const py::object error = cls(e.number(), py::str(e.description()));
      PyErr_SetObject(cls.ptr(), error.ptr());
    }
  });
}

void rethrowFromSink(py::error_already_set& error, const std::string& event) {
  // The runtime's number for a failure of an automation object it called.
  constexpr Long kAutomationError = 440;
  const py::object value = error.value();
  if (error.matches(packageClass("Error")))
    throw PythonException(error, value.attr("number").cast<Long>(),
                          py::str(value.attr("description")).cast<std::string>());
  const std::string type = typeName(value);
  const std::string text = py::str(value).cast<std::string>();
  throw PythonException(error, kAutomationError,
                        "The event sink of " + event + " raised " + type + (text.empty() ? "" : ": " + text));
}

}  // namespace korvel::python

#include "python/errors.h"

#include "korvel/platform/base/error.h"

namespace korvel::python {

namespace {

// The package's own classes (korvel/__init__.py).
py::object packageClass(const char* name) { return py::module_::import("korvel").attr(name); }

}  // namespace

void translateErrors() {
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const Error& e) {
      const py::object cls = packageClass(e.number() == ErrorNumber::MemberNotFound ? "MemberNotFound" : "Error");
      const py::object error = cls(e.number(), py::str(e.description()));
      PyErr_SetObject(cls.ptr(), error.ptr());
    }
  });
}

void rethrowPythonError(py::error_already_set& error) {
  if (!error.matches(packageClass("Error"))) throw;
  const py::object value = error.value();
  throw Error(value.attr("number").cast<Long>(), py::str(value.attr("description")).cast<std::string>());
}

}  // namespace korvel::python

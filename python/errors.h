// The platform's errors as Python's korvel.Error, both ways.
#pragma once

#include <pybind11/pybind11.h>

namespace korvel::python {

namespace py = pybind11;

// Raises each korvel::Error that reaches Python as korvel.Error with its
// number and description (korvel.MemberNotFound for 438).
void translateErrors();

// Inside a catch of a Python exception: rethrows a korvel.Error as the
// platform's error with its number and description, any other as it is.
[[noreturn]] void rethrowPythonError(py::error_already_set& error);

}  // namespace korvel::python

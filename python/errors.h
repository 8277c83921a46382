// The platform's errors as Python's korvel.Error, both ways, and a Python
// exception carried through a control as the platform's error.
#pragma once

#include <string>

#include <pybind11/pybind11.h>

#include "korvel/platform/base/error.h"

namespace korvel::python {

namespace py = pybind11;

// A Python exception that left a sink, as the control sees it: a
// korvel.Error with its number and description, any other as error 440 with
// its type and text, as a failing C sink's is. Where no handler traps it, the
// script's call raises the original again, with its traceback.
class PythonException final : public Error {
 public:
  PythonException(const py::error_already_set& original, Long number, const std::string& description)
      : Error(number, description), original_(original) {}
  // Sets the original as Python's current exception.
  void restore() const;

 private:
  py::error_already_set original_;
};

// Raises each korvel::Error that reaches Python as korvel.Error with its
// number and description (korvel.MemberNotFound for 438), and a
// PythonException as its original.
void translateErrors();

// Inside a catch of a Python exception a sink raised for the event named:
// rethrows it as a PythonException.
[[noreturn]] void rethrowFromSink(py::error_already_set& error, const std::string& event);

}  // namespace korvel::python

// A Python object as an event sink: each event calls the sink's method of the
// event's name, if it has one, with every argument in a Ref.
#pragma once

#include <pybind11/pybind11.h>

#include "korvel/library/late_bound.h"

namespace korvel::python {

namespace py = pybind11;

class PythonSink final : public library::EventSink {
 public:
  explicit PythonSink(py::object sink) : sink_(std::move(sink)) {}

  // The Refs' values go back to the control when the method returns. A
  // korvel.Error the method raises reaches the control as the platform's
  // error; any other Python exception passes through the control to the
  // script's call that raised the event, unchanged.
  void Invoke(Long dispid, StringView name, library::Arguments& args) override;

 private:
  py::object sink_;
};

}  // namespace korvel::python

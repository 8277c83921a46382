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

  // The Refs' values go back to the control when the method returns. What
  // the method raises enters the control as an error: a korvel.Error with its
  // number, any other exception as 440 (errors.h), so the control's own
  // handling treats both alike.
  void Invoke(Long dispid, StringView name, library::Arguments& args) override;

 private:
  py::object sink_;
};

}  // namespace korvel::python

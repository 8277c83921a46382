// Values between Python and the library: Variants as Python's own types both
// ways, and Ref, the box a by-reference argument travels in.
#pragma once

#include <pybind11/pybind11.h>

#include "korvel/library/late_bound.h"

namespace korvel::python {

namespace py = pybind11;

// A by-reference argument: what a member or a sink leaves in it is its value
// afterwards.
struct Ref {
  py::object value = py::none();
};

// Empty and Null give None, numbers int or float, Boolean bool, String str,
// Bytes bytes, an object its Python wrapper (None for Nothing).
py::object toPython(const Variant& value);

// None gives Empty, bool Boolean, int Long (LongLong past its range; 6 past
// that), float Double, str String, bytes Bytes, a wrapper its object, a Ref
// its value; anything else raises 13.
Variant fromPython(py::handle value);

// A call's Python arguments in order, and back: each Ref among them takes
// what the call left in its place.
library::Arguments argumentsOf(const py::args& args);
void writeBack(const py::args& args, const library::Arguments& values);

// The Variant text of a Python str.
String stringOf(py::handle text);

}  // namespace korvel::python

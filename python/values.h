// Values between Python and the library: Variants as Python's own types both
// ways, and Ref, the box a by-reference argument travels in.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "korvel/library/late_bound.h"

namespace korvel::python {

namespace py = pybind11;

// A by-reference argument: what a member or a sink leaves in it is its value
// afterwards. It holds a plain value, never another Ref, so no conversion of
// one recurses.
struct Ref {
  py::object value = py::none();
};

// The name of a Python object's type, for a message: "int", "NoneType".
std::string typeName(py::handle value);

// The value a Ref may hold: any but a Ref (TypeError).
py::object refValue(py::object value);

// Empty and Null give None, numbers int or float, Boolean bool, String str,
// Bytes bytes, an object its Python wrapper (None for Nothing).
py::object toPython(const Variant& value);

// None gives Empty, bool Boolean, int Long (LongLong past its range; 6 past
// that), float Double, str String, a path-like its path's String, bytes
// Bytes, a wrapper its object, a Ref its value; anything else raises 13.
// argument names where the value goes ("argument 1 of SaveAllToExcel") in
// the UnicodeEncodeError of a str no text can hold (a lone surrogate).
Variant fromPython(py::handle value, const std::string& argument);

// A call's Python arguments in order, and back: each Ref among them takes
// what the call left in its place.
library::Arguments argumentsOf(const py::args& args, StringView member);
void writeBack(const py::args& args, const library::Arguments& values);

// The Variant text of a Python str; UnicodeEncodeError naming the argument
// for one with a lone surrogate.
String stringOf(py::handle text, const std::string& argument);
// The same of a file name: a str or any path-like object.
String pathOf(py::handle path, const std::string& argument);

}  // namespace korvel::python

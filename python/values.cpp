/*
 * Converts values between Python objects and the library's Variants, and carries by-reference
 * results back to the script. For a call, argumentsOf converts the arguments through fromPython,
 * and afterwards writeBack fills each Ref through toPython from the value at the same position.
 * Python text goes in through stringOf, which reports a str that has no UTF-8 form together with
 * the argument it was meant for.
 */
#include "python/values.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "python/object_handle.h"

namespace korvel::python {

py::object toPython(const Variant& value) {
  switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
      return py::none();
    case Variant::Type::Integer:
      return py::int_(*value.get_if<Integer>());
    case Variant::Type::Long:
      return py::int_(*value.get_if<Long>());
    case Variant::Type::LongLong:
      return py::int_(*value.get_if<LongLong>());
    case Variant::Type::Single:
      return py::float_(*value.get_if<Single>());
    case Variant::Type::Double:
      return py::float_(*value.get_if<Double>());
    case Variant::Type::Boolean:
      return py::bool_(static_cast<bool>(*value.get_if<Boolean>()));
    case Variant::Type::String:
      return py::str(toUtf8(*value.get_if<String>()));
    case Variant::Type::Bytes: {
      // The size is passed along, so zero bytes inside the data are kept.
      const Bytes& bytes = *value.get_if<Bytes>();
      return py::bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case Variant::Type::Object: {
      std::shared_ptr<ObjectHandle> handle = wrap(*value.get_if<ObjectRef>());
      return handle ? py::cast(handle) : py::none();
    }
  }
  // Reached when the type matches none of the cases above.
  raise(ErrorNumber::TypeMismatch);
}

namespace {

Variant integerOf(py::handle value) {
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
  // A number too large for long long sets overflow without a Python exception, so this test has to
  // come before the one for a pending error.
  if (overflow != 0) raise(ErrorNumber::Overflow);
  // -1 is also a valid result, so it means failure only with a Python error pending.
  if (n == -1 && PyErr_Occurred()) throw py::error_already_set();
  // 2147483647 still goes out as a Long; 2147483648 becomes a LongLong.
  if (n >= INT32_MIN && n <= INT32_MAX) return Variant(Long(n));
  return Variant(LongLong(n));
}

}  // namespace

std::string typeName(py::handle value) { return py::type::handle_of(value).attr("__name__").cast<std::string>(); }

py::object refValue(py::object value) {
  if (py::isinstance<Ref>(value)) throw py::type_error("a Ref holds a plain value, never another Ref");
  return value;
}

String stringOf(py::handle text, const std::string& argument) {
  if (!py::isinstance<py::str>(text))
    throw py::type_error(argument + " must be a str, not " + typeName(text));
  Py_ssize_t size = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (utf8) return fromUtf8(std::string_view(utf8, std::size_t(size)));
  // Takes over the pending Python error and clears it, so that it can be examined and replaced
  // below.
  py::error_already_set error;
  if (!error.matches(PyExc_UnicodeEncodeError)) throw error;
  // Python's own error, with where the text was going.
  const py::object raised = error.value();
  // The new error keeps the encoding, the text and the failing range, and only its reason grows:
  // "surrogates not allowed in argument 1 of SaveAllToExcel".
  const py::object named = py::reinterpret_borrow<py::object>(PyExc_UnicodeEncodeError)(
      raised.attr("encoding"), raised.attr("object"), raised.attr("start"), raised.attr("end"),
      raised.attr("reason").cast<std::string>() + " in " + argument);
  // Made pending again because error_already_set picks up whatever error Python has set.
  PyErr_SetObject(PyExc_UnicodeEncodeError, named.ptr());
  throw py::error_already_set();
}

String pathOf(py::handle path, const std::string& argument) {
  if (py::isinstance<py::str>(path)) return stringOf(path, argument);
  // Looked up on the type, as Python does for its own protocols, so an attribute set on one
  // instance does not count.
  if (!py::hasattr(py::type::handle_of(path), "__fspath__"))
    throw py::type_error(argument + " must be a str or a path-like object, not " +
                         typeName(path));
  // fsdecode also takes a path-like whose __fspath__ gives bytes, and returns a str that stringOf
  // then checks like any other.
  return stringOf(py::module_::import("os").attr("fsdecode")(path), argument);
}

Variant fromPython(py::handle value, const std::string& argument) {
  if (value.is_none()) return Variant();
  if (py::isinstance<Ref>(value)) return fromPython(value.cast<Ref&>().value, argument);
  // bool first: Python's bool is an int.
  if (py::isinstance<py::bool_>(value)) return Variant(Boolean::from(value.cast<bool>()));
  if (py::isinstance<py::int_>(value)) return integerOf(value);
  if (py::isinstance<py::float_>(value)) return Variant(value.cast<Double>());
  if (py::isinstance<py::str>(value)) return Variant(stringOf(value, argument));
  if (py::hasattr(py::type::handle_of(value), "__fspath__")) return Variant(pathOf(value, argument));
  if (py::isinstance<py::bytes>(value)) {
    const std::string raw = value.cast<std::string>();
    return Variant(Bytes(raw.begin(), raw.end()));
  }
  if (py::isinstance<ObjectHandle>(value)) return Variant(value.cast<ObjectHandle&>().object());
  raise(ErrorNumber::TypeMismatch,
        "Type mismatch: a Python " + py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>() +
            " has no automation value");
}

library::Arguments argumentsOf(const py::args& args, StringView member) {
  library::Arguments values;
  values.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i)
    values.push_back(fromPython(args[i], "argument " + std::to_string(i + 1) + " of " + toUtf8(member)));
  // One value for each argument, in the same order, which writeBack relies on to find a Ref's
  // result.
  return values;
}

void writeBack(const py::args& args, const library::Arguments& values) {
  // Stops at the shorter of the two lists; a Ref beyond it keeps the value it had.
  for (std::size_t i = 0; i < args.size() && i < values.size(); ++i)
    if (py::isinstance<Ref>(args[i])) args[i].cast<Ref&>().value = toPython(values[i]);
}

}  // namespace korvel::python

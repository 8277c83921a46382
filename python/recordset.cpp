/*
 * Gives scripts a cursor over a recordset, its fields by position or name, and Python iteration
 * over its records. The handles share one recordset, and a field handle keeps a position and no
 * value, so what it reads changes as the cursor moves. Reading a record needs a current one, so
 * the code checks EOF and BOF first. bindRecordset names ObjectHandle as a base class, which
 * pybind11 must already know by then.
 */
#include "python/recordset.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "python/values.h"

namespace korvel::python {

namespace {

// The runtime's number for a field name the recordset has not.
constexpr Long kItemNotFound = 3265;

}  // namespace

py::str FieldHandle::name() const { return py::str(toUtf8(records_->get_Fields()(index_).get_Name())); }

py::object FieldHandle::value() const {
  if (records_->get_EOF() || records_->get_BOF()) raise(ErrorNumber::NoCurrentRecord);
  return toPython(records_->get_Fields()(index_).get_Value());
}

std::string FieldHandle::repr() const { return "<korvel.Field " + name().cast<std::string>() + ">"; }

FieldHandle FieldsHandle::at(py::handle key) const {
  Fields& fields = records_->get_Fields();
  if (py::isinstance<py::str>(key)) {
    // Both sides are casefolded, which goes further than lower case: a field Straße is found as
    // STRASSE. Of two fields whose names fold alike, the one at the lower position is returned.
    const py::object wanted = key.attr("casefold")();
    for (Long i = 0; i < fields.get_Count(); ++i)
      if (py::str(toUtf8(fields(i).get_Name())).attr("casefold")().equal(wanted)) return FieldHandle(records_, i);
    raise(kItemNotFound, "Item not found in this collection: " + key.cast<std::string>());
  }
  const Long index = key.cast<Long>();
  // Called for its error alone. Without it a handle with a bad position would be handed out and
  // fail only when its name or value was read.
  fields(index);  // 9 outside the fields
  return FieldHandle(records_, index);
}

py::tuple RecordsetHandle::current() const {
  if (records_->get_EOF() || records_->get_BOF()) raise(ErrorNumber::NoCurrentRecord);
  Fields& fields = records_->get_Fields();
  py::tuple values(fields.get_Count());
  for (Long i = 0; i < fields.get_Count(); ++i) values[i] = toPython(fields(i).get_Value());
  return values;
}

// Over three records, three calls give three tuples and the fourth finds EOF and stops. Only EOF
// ends the iteration; at BOF, with EOF false, current raises 3021.
py::tuple RecordsetHandle::next() {
  if (records_->get_EOF()) throw py::stop_iteration();
  // Read before the move, since afterwards the same fields hold the next record's values.
  py::tuple values = current();
  records_->MoveNext();
  return values;
}

void bindRecordset(py::module_& m) {
  py::class_<FieldHandle>(m, "Field", "A field of a recordset: Name, and Value in the current record.")
      .def_property_readonly("Name", &FieldHandle::name)
      .def_property_readonly("Value", &FieldHandle::value, "The current record's value (3021 with none).")
      .def("__repr__", &FieldHandle::repr);
  py::class_<FieldsHandle>(m, "Fields", "A recordset's fields: fields[0] or fields[\"name\"], len() and iteration.")
      .def_property_readonly("Count", &FieldsHandle::count)
      .def("__len__", &FieldsHandle::count)
      .def("__getitem__", &FieldsHandle::at)
      .def("__call__", &FieldsHandle::at)
      .def("__iter__", [](const FieldsHandle& f) {
        // The handles are collected up front, so iterating the fields leaves the cursor alone.
        py::list fields;
        for (Long i = 0; i < f.count(); ++i) fields.append(f.at(py::int_(i)));
        return py::iter(fields);
      });
  // The recordset is its own iterator: a second for loop goes on where the first stopped, and
  // after a full pass gives nothing until the cursor is moved back.
  py::class_<RecordsetHandle, ObjectHandle, std::shared_ptr<RecordsetHandle>>(
      m, "Recordset",
      "A read-only cursor over a query's result, on its first record. Iterating it gives each record from the "
      "current one on as a tuple of its values, moving past it.")
      .def_property_readonly("RecordCount", [](const RecordsetHandle& r) { return r.records()->get_RecordCount(); },
                             "The records visited so far; all of them after MoveLast.")
      .def_property_readonly("EOF", [](const RecordsetHandle& r) { return r.records()->get_EOF(); })
      .def_property_readonly("BOF", [](const RecordsetHandle& r) { return r.records()->get_BOF(); })
      .def_property_readonly("AbsolutePosition",
                             [](const RecordsetHandle& r) { return r.records()->get_AbsolutePosition(); })
      .def_property_readonly("Fields", &RecordsetHandle::fields)
      .def("MoveNext", [](RecordsetHandle& r) { r.records()->MoveNext(); }, "The next record; at EOF 3021.")
      .def("MoveFirst", [](RecordsetHandle& r) { r.records()->MoveFirst(); })
      .def("MoveLast", [](RecordsetHandle& r) { r.records()->MoveLast(); })
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &RecordsetHandle::next);
}

}  // namespace korvel::python

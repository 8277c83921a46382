// A recordset as scripts use one: its count, position and fields, stepped
// with MoveNext, and iterated over as tuples of its records' values.
#pragma once

#include <pybind11/pybind11.h>

#include "korvel/platform/data/database.h"
#include "python/object_handle.h"

namespace korvel::python {

// One field of a recordset: its name, and its value in the current record.
class FieldHandle {
 public:
  FieldHandle(RecordsetRef records, Long index) : records_(std::move(records)), index_(index) {}
  py::str name() const;
  // 3021 with no current record.
  py::object value() const;
  std::string repr() const;

 private:
  RecordsetRef records_;
  Long index_;
};

// The recordset's fields in query order, by position or by name in any case.
class FieldsHandle {
 public:
  explicit FieldsHandle(RecordsetRef records) : records_(std::move(records)) {}
  Long count() const { return records_->get_Fields().get_Count(); }
  // An int is a position (9 outside them), a str a name (3265 for none).
  FieldHandle at(py::handle key) const;

 private:
  RecordsetRef records_;
};

class RecordsetHandle final : public ObjectHandle {
 public:
  explicit RecordsetHandle(RecordsetRef records) : ObjectHandle(records), records_(std::move(records)) {}
  const RecordsetRef& records() const { return records_; }
  FieldsHandle fields() const { return FieldsHandle(records_); }
  // The current record's values in field order; 3021 at EOF or BOF.
  py::tuple current() const;
  // The current record as a tuple, moving past it; StopIteration at EOF.
  py::tuple next();

 private:
  RecordsetRef records_;
};

void bindRecordset(py::module_& m);

}  // namespace korvel::python

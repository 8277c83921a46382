// The library's objects as a script holds them: a wrapper that keeps the
// object alive and reaches it by name. Fonts, pictures and recordsets come as
// plain objects, controls and databases with more of their own.
#pragma once

#include <memory>
#include <string>

#include <pybind11/pybind11.h>

#include "korvel/platform/data/database.h"

namespace korvel::python {

namespace py = pybind11;

class ObjectHandle {
 public:
  explicit ObjectHandle(ObjectRef object) : object_(std::move(object)) {}
  virtual ~ObjectHandle() = default;
  const ObjectRef& object() const { return object_; }

  // A property by name, through the object's own late binding.
  virtual py::object getAttribute(const std::string& name);
  virtual void setAttribute(const std::string& name, py::handle value);

 private:
  ObjectRef object_;
};

class RecordsetHandle;

// A database the script opened, to hand to a record grid's DataName, or to
// open a recordset from for an enhanced grid's RecordSet.
class DatabaseHandle final : public ObjectHandle {
 public:
  explicit DatabaseHandle(DatabaseRef database) : ObjectHandle(database), database_(std::move(database)) {}
  void Execute(py::handle sql);
  std::shared_ptr<RecordsetHandle> OpenRecordset(py::handle sql);

 private:
  DatabaseRef database_;
};

// The wrapper a Variant's object comes out in: a control for a late-bound
// object, a database for a database, a recordset for a recordset, a plain
// one otherwise; null for Nothing.
std::shared_ptr<ObjectHandle> wrap(const ObjectRef& object);

// Opens an SQLite file (a str or a path-like); create false: it must exist.
std::shared_ptr<DatabaseHandle> openDatabase(py::handle path, bool create);

// Python's own attribute names (__class__, __len__) are never members: they
// raise AttributeError, so Python's protocols find them missing.
void refusePythonName(const std::string& name);

}  // namespace korvel::python

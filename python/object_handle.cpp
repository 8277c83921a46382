/*
 * Turns library objects into the wrappers a script holds, and passes property access by name
 * through to the object inside. Names go in as UTF-8, and values cross through the Variant
 * conversions of python/values in both directions. wrap chooses the wrapper by the type the object
 * can be cast to.
 */
#include "python/object_handle.h"

#include "korvel/platform/base/text.h"
#include "python/control.h"
#include "python/recordset.h"
#include "python/values.h"

namespace korvel::python {

void refusePythonName(const std::string& name) {
  // A test of the prefix alone: __len__ and __x are both refused, while _x goes on to the object.
  if (name.starts_with("__")) throw py::attribute_error(name);
}

py::object ObjectHandle::getAttribute(const std::string& name) {
  refusePythonName(name);
  return toPython(object_->getProperty(fromUtf8(name)));
}

void ObjectHandle::setAttribute(const std::string& name, py::handle value) {
  refusePythonName(name);
  object_->putProperty(fromUtf8(name), fromPython(value, "the value of " + name));
}

void DatabaseHandle::Execute(py::handle sql) { database_->Execute(stringOf(sql, "sql")); }

std::shared_ptr<RecordsetHandle> DatabaseHandle::OpenRecordset(py::handle sql) {
  return std::make_shared<RecordsetHandle>(database_->OpenRecordset(stringOf(sql, "sql")));
}

std::shared_ptr<ObjectHandle> wrap(const ObjectRef& object) {
  if (!object) return nullptr;
  // The first cast that succeeds decides, so an object that is both late-bound and a database
  // becomes a Control.
  if (auto late = std::dynamic_pointer_cast<library::LateBound>(object))
    return std::make_shared<Control>(std::move(late), py::none(), nullptr, String());
  if (auto database = std::dynamic_pointer_cast<Database>(object)) return std::make_shared<DatabaseHandle>(database);
  if (auto records = std::dynamic_pointer_cast<Recordset>(object)) return std::make_shared<RecordsetHandle>(records);
  return std::make_shared<ObjectHandle>(object);
}

std::shared_ptr<DatabaseHandle> openDatabase(py::handle path, bool create) {
  return std::make_shared<DatabaseHandle>(OpenSqliteDatabase(pathOf(path, "path"), create));
}

}  // namespace korvel::python

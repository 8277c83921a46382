#include "python/object_handle.h"

#include "korvel/platform/base/text.h"
#include "python/control.h"
#include "python/values.h"

namespace korvel::python {

void refusePythonName(const std::string& name) {
  if (name.starts_with("__")) throw py::attribute_error(name);
}

py::object ObjectHandle::getAttribute(const std::string& name) {
  refusePythonName(name);
  return toPython(object_->getProperty(fromUtf8(name)));
}

void ObjectHandle::setAttribute(const std::string& name, py::handle value) {
  refusePythonName(name);
  object_->putProperty(fromUtf8(name), fromPython(value));
}

void DatabaseHandle::Execute(py::handle sql) { database_->Execute(stringOf(sql)); }

std::shared_ptr<ObjectHandle> DatabaseHandle::OpenRecordset(py::handle sql) {
  return std::make_shared<ObjectHandle>(database_->OpenRecordset(stringOf(sql)));
}

std::shared_ptr<ObjectHandle> wrap(const ObjectRef& object) {
  if (!object) return nullptr;
  if (auto late = std::dynamic_pointer_cast<library::LateBound>(object))
    return std::make_shared<Control>(std::move(late), py::none(), nullptr, String());
  if (auto database = std::dynamic_pointer_cast<Database>(object)) return std::make_shared<DatabaseHandle>(database);
  return std::make_shared<ObjectHandle>(object);
}

std::shared_ptr<DatabaseHandle> openDatabase(py::handle path, bool create) {
  const py::object text = py::module_::import("os").attr("fspath")(path);
  return std::make_shared<DatabaseHandle>(OpenSqliteDatabase(stringOf(text), create));
}

}  // namespace korvel::python

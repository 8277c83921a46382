#include "python/control.h"

#include "korvel/platform/base/text.h"
#include "python/event_sink.h"
#include "python/values.h"
#include "korvel/server/class_registry.h"

namespace korvel::python {

namespace {

enum class Kind { Plain, Indexed, Method };

Kind kindOf(const library::LateBound& late, Long dispid) {
  Kind kind = Kind::Plain;
  for (const auto& m : late.Members()) {
    if (m.dispid != dispid) continue;
    if (m.access == library::Access::Method) return Kind::Method;
    if (!m.params.empty()) kind = Kind::Indexed;
  }
  return kind;
}

// None sets Nothing where the property takes an object by reference, Empty
// elsewhere.
Variant propertyValue(const library::LateBound& late, StringView name, py::handle value) {
  if (!value.is_none()) return fromPython(value);
  const Long dispid = late.GetIdOfName(name);
  for (const auto& m : late.Members())
    if (m.dispid == dispid && m.access == library::Access::PropertySetRef) return Variant(ObjectRef());
  return Variant();
}

// control.X[i] indexes with i, control.X[i, j] with i and j.
library::Arguments indexesOf(py::handle key) {
  if (!py::isinstance<py::tuple>(key)) return {fromPython(key)};
  library::Arguments indexes;
  for (py::handle k : key.cast<py::tuple>()) indexes.push_back(fromPython(k));
  return indexes;
}

}  // namespace

Control::Control(library::LateBoundRef late, py::object form, FlexGrid* grid, String className)
    : ObjectHandle(late),
      form_(std::move(form)),
      late_(std::move(late)),
      grid_(grid),
      className_(std::move(className)) {}

py::object Control::getAttribute(const std::string& name) {
  refusePythonName(name);
  const String member = fromUtf8(name);
  switch (kindOf(*late_, late_->GetIdOfName(member))) {
    case Kind::Method:
      return py::cast(BoundMethod(late_, member));
    case Kind::Indexed:
      return py::cast(IndexedProperty(late_, member));
    case Kind::Plain:
      break;
  }
  return toPython(late_->get(member));
}

void Control::setAttribute(const std::string& name, py::handle value) {
  refusePythonName(name);
  const String member = fromUtf8(name);
  late_->put(member, {}, propertyValue(*late_, member, value));
}

std::vector<std::string> Control::memberNames() const {
  std::vector<std::string> names;
  for (const auto& m : late_->Members()) {
    std::string name = toUtf8(m.name);
    if (names.empty() || names.back() != name) names.push_back(std::move(name));
  }
  return names;
}

Long Control::advise(py::object sink) { return late_->Advise(std::make_shared<PythonSink>(std::move(sink))); }

void Control::unadvise(Long cookie) { late_->Unadvise(cookie); }

FlexGrid& Control::gridOn(const headless::Form& form) const {
  if (!grid_ || !py::isinstance<headless::Form>(form_) || &form_.cast<const headless::Form&>() != &form)
    raise(ErrorNumber::InvalidCall, "The control is not on this driver's form");
  return *grid_;
}

std::string Control::repr() const {
  return "<korvel.Control " + (className_.empty() ? std::string("object") : toUtf8(className_)) + ">";
}

py::object IndexedProperty::get(py::handle key) { return toPython(late_->get(name_, indexesOf(key))); }

void IndexedProperty::set(py::handle key, py::handle value) {
  late_->put(name_, indexesOf(key), propertyValue(*late_, name_, value));
}

py::object BoundMethod::call(const py::args& args) {
  library::Arguments values = argumentsOf(args);
  const Variant result = late_->method(name_, values);
  writeBack(args, values);
  return toPython(result);
}

Created createOn(ControlPlacement& site, std::shared_ptr<void> owner, py::object form,
                 const std::string& classIdOrProgId) {
  const server::RegisteredClass& cls = server::FindClass(fromUtf8(classIdOrProgId));
  server::CreatedControl made = cls.create(site, std::move(owner));
  return {std::make_shared<Control>(std::move(made.object), std::move(form), &made.grid,
                                    library::progId(cls.identity)),
          made.control};
}

std::shared_ptr<Control> create(const std::string& classIdOrProgId, std::shared_ptr<headless::Form> form) {
  if (!form) form = std::make_shared<headless::Form>();
  return createOn(form->newPlacement(), form, py::cast(form), classIdOrProgId).handle;
}

}  // namespace korvel::python

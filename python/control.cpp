/*
 * Turns attribute reads, attribute writes, indexing and calls from Python into get, put and method
 * calls on a control's late-bound object, converting values both ways. Reading an attribute looks
 * its name up among the members and either returns the value at once or hands back an
 * IndexedProperty or BoundMethod, which shares the late-bound object and does its work when
 * indexed or called. Events travel the other way: advise wraps a Python object in a PythonSink and
 * registers it with the same object. createOn makes the Control from what the registered class
 * creates, and that is where its grid pointer comes from.
 */
#include "python/control.h"

#include "korvel/platform/base/text.h"
#include "python/event_sink.h"
#include "python/values.h"
#include "korvel/server/class_registry.h"

namespace korvel::python {

namespace {

enum class Kind { Plain, Indexed, Method };

// One dispid may have several entries, so the scan goes on after a match: a method entry settles
// the kind at once, while one entry with parameters is enough to make a property indexed. A dispid
// without entries counts as plain.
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
  if (!value.is_none()) return fromPython(value, "the value of " + toUtf8(name));
  const Long dispid = late.GetIdOfName(name);
  for (const auto& m : late.Members())
    if (m.dispid == dispid && m.access == library::Access::PropertySetRef) return Variant(ObjectRef());
  return Variant();
}

// control.X[i] indexes with i, control.X[i, j] with i and j.
library::Arguments indexesOf(py::handle key, StringView name) {
  const auto where = [&name](std::size_t i) { return "index " + std::to_string(i + 1) + " of " + toUtf8(name); };
  // Python passes p[1, 2] as one tuple, which becomes two values labelled "index 1" and "index 2";
  // p[1] arrives bare and becomes a list of one.
  if (!py::isinstance<py::tuple>(key)) return {fromPython(key, where(0))};
  library::Arguments indexes;
  const py::tuple keys = key.cast<py::tuple>();
  for (std::size_t i = 0; i < keys.size(); ++i) indexes.push_back(fromPython(keys[i], where(i)));
  return indexes;
}

// A sink hears only through methods named after the control's events: one
// with none of them (None, a number) is a mistake, refused at once.
void checkSink(const library::LateBound& late, py::handle sink) {
  const auto& events = late.Events();
  for (const auto& e : events)
    if (py::hasattr(sink, py::str(toUtf8(e.name)))) return;
  // Without declared events there is no name to check against, so any sink but None is accepted.
  if (events.empty() && !sink.is_none()) return;
  throw py::type_error("advise() takes an object with a method named after an event of the control (" +
                       (events.empty() ? std::string() : toUtf8(events.front().name)) + ", ...), not " +
                       typeName(sink));
}

}  // namespace

// The base is initialised first and takes a copy of late; only then may late_ move from it. grid
// is kept as a bare pointer and is not owned.
Control::Control(library::LateBoundRef late, py::object form, FlexGrid* grid, String className)
    : ObjectHandle(late),
      form_(std::move(form)),
      late_(std::move(late)),
      grid_(grid),
      className_(std::move(className)) {}

// Reading control.X runs nothing when X is a method or an indexed property: the object returned
// only remembers the name.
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
  // The braces are an empty index list; IndexedProperty::set passes its indexes in that place.
  late_->put(member, {}, propertyValue(*late_, member, value));
}

std::vector<std::string> Control::memberNames() const {
  std::vector<std::string> names;
  for (const auto& m : late_->Members()) {
    std::string name = toUtf8(m.name);
    // Only the name before is compared, so this relies on a member's entries standing side by
    // side: A, A, B gives A, B.
    if (names.empty() || names.back() != name) names.push_back(std::move(name));
  }
  return names;
}

Long Control::advise(py::object sink) {
  checkSink(*late_, sink);
  return late_->Advise(std::make_shared<PythonSink>(std::move(sink)));
}

void Control::unadvise(Long cookie) { late_->Unadvise(cookie); }

FlexGrid& Control::grid() const {
  if (!grid_) raise(ErrorNumber::InvalidCall, "The control was not created by this module, so its grid is not reachable");
  return *grid_;
}

FlexGrid& Control::gridOn(const headless::Form& form) const {
  // Forms are compared by address, not by content. The isinstance test must come before the cast,
  // which would throw for None or another kind of form.
  if (!grid_ || !py::isinstance<headless::Form>(form_) || &form_.cast<const headless::Form&>() != &form)
    raise(ErrorNumber::InvalidCall, "The control is not on this driver's form");
  return *grid_;
}

std::string Control::repr() const {
  return "<korvel.Control " + (className_.empty() ? std::string("object") : toUtf8(className_)) + ">";
}

py::object IndexedProperty::get(py::handle key) { return toPython(late_->get(name_, indexesOf(key, name_))); }

void IndexedProperty::set(py::handle key, py::handle value) {
  late_->put(name_, indexesOf(key, name_), propertyValue(*late_, name_, value));
}

void IndexedProperty::iterate() const {
  const std::string name = toUtf8(name_);
  throw py::type_error(name + " is an indexed property, not iterable: read its values as " + name + "[i] or " + name +
                       "[i, j]");
}

py::object BoundMethod::call(const py::args& args, const py::kwargs& keywords) {
  if (!keywords.empty())
    throw py::type_error(toUtf8(name_) + "() takes its arguments by position, not by keyword (" +
                         py::str(keywords.begin()->first).cast<std::string>() + "=)");
  library::Arguments values = argumentsOf(args, name_);
  const Variant result = late_->method(name_, values);
  // The call may have changed values, and this hands them back to the caller's arguments. When the
  // method raises, this step is skipped.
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
  // One form plays three parts: it provides the placement, is the owner handed to the class's
  // create, and is the object the script reads as control.form.
  return createOn(form->newPlacement(), form, py::cast(form), classIdOrProgId).handle;
}

}  // namespace korvel::python

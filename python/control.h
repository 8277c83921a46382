// A control as a script reaches it: its members by name with attribute
// syntax, indexed properties through square brackets, methods as callables,
// and its events to Python sinks; all through the control's late-bound object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/library/late_bound.h"
#include "korvel/platform/headless/form.h"
#include "korvel/python/object_handle.h"

namespace korvel::python {

class Control final : public ObjectHandle {
 public:
  // form and grid are null for a control the script did not create.
  Control(library::LateBoundRef late, std::shared_ptr<headless::Form> form, FlexGrid* grid, String className);

  // A plain property's value, an indexed property to index, or a method to call.
  py::object getAttribute(const std::string& name) override;
  // Lets a property, or sets it by reference when the value is an object and
  // the property takes one.
  void setAttribute(const std::string& name, py::handle value) override;
  // The members' names in interface order, each once.
  std::vector<std::string> memberNames() const;

  // The sink's methods named after the events hear them (library/late_bound.h).
  Long advise(py::object sink);
  void unadvise(Long cookie);

  const std::shared_ptr<headless::Form>& form() const { return form_; }
  // The control's grid, for a driver of the form it is on; 5 otherwise.
  FlexGrid& gridOn(const headless::Form& form) const;
  std::string repr() const;

 private:
  std::shared_ptr<headless::Form> form_;
  library::LateBoundRef late_;
  FlexGrid* grid_;
  String className_;
};

// A property with indexes: control.TextMatrix[1, 2].
class IndexedProperty {
 public:
  IndexedProperty(library::LateBoundRef late, String name) : late_(std::move(late)), name_(std::move(name)) {}
  py::object get(py::handle key);
  void set(py::handle key, py::handle value);

 private:
  library::LateBoundRef late_;
  String name_;
};

// A method of a control: control.SaveAllToExcel(path).
class BoundMethod {
 public:
  BoundMethod(library::LateBoundRef late, String name) : late_(std::move(late)), name_(std::move(name)) {}
  py::object call(const py::args& args);

 private:
  library::LateBoundRef late_;
  String name_;
};

// A control of the class a programmatic identifier or class id names, on the
// form (a new one of its own when none is given); 429 for a class the
// component lacks.
std::shared_ptr<Control> create(const std::string& classIdOrProgId, std::shared_ptr<headless::Form> form);

}  // namespace korvel::python

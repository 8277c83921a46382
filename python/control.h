// A control as a script reaches it: its members by name with attribute
// syntax, indexed properties through square brackets, methods as callables,
// and its events to Python sinks; all through the control's late-bound object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/library/late_bound.h"
#include "korvel/platform/headless/form.h"
#include "python/object_handle.h"

namespace korvel::python {

class Control final : public ObjectHandle {
 public:
  // form is the script's form the control is on, a headless or a window one;
  // form and grid are None and null for a control the script did not create.
  Control(library::LateBoundRef late, py::object form, FlexGrid* grid, String className);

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

  const py::object& form() const { return form_; }
  // The control's grid, for the exports; 5 for a control not created here.
  FlexGrid& grid() const;
  // The control's grid, for a driver of the form it is on; 5 otherwise.
  FlexGrid& gridOn(const headless::Form& form) const;
  std::string repr() const;

 private:
  py::object form_;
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
  // Raises TypeError: the indexes are the property's to take, not a sequence's.
  [[noreturn]] void iterate() const;

 private:
  library::LateBoundRef late_;
  String name_;
};

// A method of a control: control.SaveAllToExcel(path).
class BoundMethod {
 public:
  BoundMethod(library::LateBoundRef late, String name) : late_(std::move(late)), name_(std::move(name)) {}
  // Keyword arguments raise TypeError: every member's are positional.
  py::object call(const py::args& args, const py::kwargs& keywords);

 private:
  library::LateBoundRef late_;
  String name_;
};

// A control of the class a programmatic identifier or class id names, placed
// on the site by the class registry, and the Control the script reaches it
// by; owner keeps the site's form alive, form is that form's Python object.
// 429 for a class the component lacks.
struct Created {
  std::shared_ptr<Control> handle;
  UserControl& control;
};
Created createOn(ControlPlacement& site, std::shared_ptr<void> owner, py::object form,
                 const std::string& classIdOrProgId);

// createOn the headless form (a new one of its own when none is given).
std::shared_ptr<Control> create(const std::string& classIdOrProgId, std::shared_ptr<headless::Form> form);

}  // namespace korvel::python

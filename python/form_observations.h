// What a person would have seen on a form, as read-only attributes of its
// Python class: the same three for the headless form and the window form.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <pybind11/stl.h>

#include "korvel/platform/base/text.h"

namespace korvel::python {

namespace py = pybind11;

inline std::vector<std::string> textsOf(const std::vector<String>& texts) {
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(toUtf8(t));
  return out;
}

// formOf gives the backend's form of the class's object.
template <class Class, class FormOf>
void bindObservations(Class& cls, FormOf formOf) {
  using Self = typename Class::type;
  cls.def_property_readonly("message_boxes", [formOf](Self& s) { return textsOf(formOf(s).messageBoxes()); },
                            "The prompts of the message boxes shown, in order.")
      .def_property_readonly("popups",
                             [formOf](Self& s) {
                               std::vector<std::pair<std::string, std::vector<std::string>>> shown;
                               for (const auto& p : formOf(s).popups())
                                 shown.emplace_back(toUtf8(p.menu), textsOf(p.captions));
                               return shown;
                             },
                             "Each popup shown: its menu's name and the captions of its visible items.")
      .def_property_readonly("clipboard", [formOf](Self& s) { return toUtf8(formOf(s).clipboard().GetText()); },
                             "The clipboard's text.");
}

}  // namespace korvel::python

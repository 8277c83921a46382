// A control array: elements by index, the upper bound, and Load of a new
// element as a hidden copy of element 0.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/controls/window.h"

namespace korvel {

template <class Control>
// A control array: elements of one design, by index, loaded and unloaded at run time.
class ControlArray {
 public:
  // make builds an element from a design; element 0 is built at once.
  using Factory = std::function<std::unique_ptr<Control>(const ChildDesign&)>;

  // An array whose element 0 is built at once from element0.
  ControlArray(ChildDesign element0, Factory make) : design_(std::move(element0)), make_(std::move(make)) {
    design_.index = 0;
    elements_.emplace(0, make_(design_));
  }

  // Raises ControlArrayElementMissing (340) for an index that is not loaded.
  Control& operator()(Integer index) const {
    auto it = elements_.find(index);
    if (it == elements_.end())
      raise(ErrorNumber::ControlArrayElementMissing,
            "Control array element '" + std::to_string(index) + "' doesn't exist");
    return *it->second;
  }
  bool exists(Integer index) const { return elements_.count(index) != 0; }
  Integer UBound() const { return elements_.rbegin()->first; }
  Integer LBound() const { return elements_.begin()->first; }
  Integer Count() const { return Integer(elements_.size()); }

  // Creates element index as a hidden copy of element 0's design; raises
  // ObjectAlreadyLoaded (360) when it exists, InvalidCall (5) for a negative index.
  Control& Load(Integer index) {
    if (index < 0) raise(ErrorNumber::InvalidCall);
    if (exists(index)) raise(ErrorNumber::ObjectAlreadyLoaded, "Object already loaded");
    ChildDesign d = design_;
    d.index = index;
    d.visible = false;
    auto [it, _] = elements_.emplace(index, make_(d));
    if (onLoad) onLoad(*it->second);
    return *it->second;
  }

  // Called for each element created by Load, so the owner can wire its events.
  std::function<void(Control&)> onLoad;

 private:
  ChildDesign design_;
  Factory make_;
  std::map<Integer, std::unique_ptr<Control>> elements_;
};

}  // namespace korvel

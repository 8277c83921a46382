// Late binding over a member table: find a member by id or by name and call it,
// and wrap a control as a late-bound Object for hosts that have no typed view.
#pragma once

#include <memory>

#include "korvel/library/member_table.h"
#include "korvel/platform/base/object.h"

namespace korvel::library {

// The dispatch id for a name (any accessor), or raises MemberNotFound (438).
template <class Control>
Long idOfName(const MemberTable<Control>& table, StringView name) {
  for (const auto& m : table)
    if (sameName(m.name, name)) return m.dispid;
  raise(ErrorNumber::MemberNotFound);
}

// Calls the accessor of a member id; 438 when the class has no such accessor.
template <class Control>
Variant invoke(Control& control, const MemberTable<Control>& table, Long dispid, Access access,
               std::span<Variant> args) {
  for (const auto& m : table)
    if (m.dispid == dispid && m.access == access) {
      expectArgs(args, m.params.size() + (access == Access::PropertyLet || access == Access::PropertySetRef ? 1 : 0));
      return m.invoke(control, args);
    }
  raise(ErrorNumber::MemberNotFound);
}

// A control seen through its member table. Property puts pick the set accessor
// for an object value and the let accessor otherwise.
template <class Control>
class Dispatcher : public Object {
 public:
  Dispatcher(Control& control, const MemberTable<Control>& table) : control_(control), table_(table) {}

  Variant getProperty(StringView name) override {
    return invoke(control_, table_, idOfName(table_, name), Access::PropertyGet, {});
  }
  void putProperty(StringView name, const Variant& value) override {
    Variant args[] = {value};
    Long id = idOfName(table_, name);
    Access access = value.isObject() && has(id, Access::PropertySetRef) ? Access::PropertySetRef : Access::PropertyLet;
    invoke(control_, table_, id, access, args);
  }
  Variant call(StringView name, std::span<const Variant> args) override {
    std::vector<Variant> copy(args.begin(), args.end());
    return invoke(control_, table_, idOfName(table_, name), Access::Method, copy);
  }

 private:
  bool has(Long id, Access access) const {
    for (const auto& m : table_)
      if (m.dispid == id && m.access == access) return true;
    return false;
  }
  Control& control_;
  const MemberTable<Control>& table_;
};

}  // namespace korvel::library

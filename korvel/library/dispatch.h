// Late binding over a member table: find a member by id or by name and call it,
// and wrap a control as a late-bound object for hosts that have no typed view.
#pragma once

#include <memory>

#include "korvel/library/late_bound.h"
#include "korvel/library/member_table.h"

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

// A control seen through its member table; it raises no events of its own
// (the component's late-bound controls add them, server/late_bound_control.h).
template <class Control>
class Dispatcher : public LateBound {
 public:
  // Reaches control through table, which must outlive the dispatcher.
  Dispatcher(Control& control, const MemberTable<Control>& table)
      : control_(control), table_(table), members_(describeInterface(u"", u"", table).members) {}

  Long GetIdOfName(StringView name) const override { return idOfName(table_, name); }
  Variant Invoke(Long dispid, Access access, Arguments& args) override {
    return invoke(control_, table_, dispid, access, args);
  }
  const std::vector<MemberInfo>& Members() const override { return members_; }

  // The control the calls reach.
  Control& control() const { return control_; }

 private:
  Control& control_;
  const MemberTable<Control>& table_;
  const std::vector<MemberInfo> members_;
};

}  // namespace korvel::library

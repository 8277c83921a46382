// The declarative description of a class's automation interface: one entry per
// member accessor with its dispatch id, name, argument passing and flags, and
// the code that calls it. The type library, late binding by id and by name, and
// the table tests all read these tables.
#pragma once

#include <span>
#include <vector>

#include "korvel/library/type_library.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/base/variant.h"

namespace korvel::library {

// A member accessor. Arguments arrive in declaration order; for a let or set the
// new value comes last. ByRef arguments may be written back through args.
template <class Control>
struct Member {
  // Its dispatch id, name and accessor kind.
  Long dispid;
  StringView name;
  Access access;
  VarType type;  // result of a method or get, value of a let or set
  std::vector<Param> params;
  unsigned flags = None;
  // Runs the accessor on a control with the arguments in declaration order.
  Variant (*invoke)(Control&, std::span<Variant> args) = nullptr;
  const EnumInfo* enumeration = nullptr;  // the library's enumeration of an Enum type
};

// The entry with its Enum type linked to the library's enumeration.
template <class Control>
Member<Control> ofEnumeration(Member<Control> member, const EnumInfo& enumeration) {
  member.enumeration = &enumeration;
  return member;
}

template <class Control>
// A control's interface: one entry per accessor, in interface order.
using MemberTable = std::vector<Member<Control>>;

// The type library's view of a table: the same entries without their code.
template <class Control>
InterfaceInfo describeInterface(StringView name, StringView iid, const MemberTable<Control>& table) {
  InterfaceInfo info{name, iid, Dual | HiddenInterface | NonExtensible, {}};
  for (const auto& m : table)
    info.members.push_back({m.dispid, m.name, m.access, m.type, m.enumeration, m.params, m.flags});
  return info;
}

// Case-insensitive, as automation names are.
bool sameName(StringView a, StringView b);

// Raised for a call with the wrong number of arguments.
inline constexpr Long WrongArgumentCount = 450;

// Checks an argument count for a member; raises WrongArgumentCount when it is
// wrong.
void expectArgs(std::span<Variant> args, std::size_t count);

}  // namespace korvel::library

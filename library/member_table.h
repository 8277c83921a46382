// The declarative description of a class's automation interface: one entry per
// member accessor with its dispatch id, name, argument passing and flags, and
// the code that calls it. The type library, late binding by id and by name, and
// the table tests all read these tables.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/variant.h"

namespace korvel::library {

enum class Access { Method, PropertyGet, PropertyLet, PropertySetRef };

// Automation types as the type library names them.
enum class VarType {
  Void, Boolean, Integer, Long, Single, Double, String, Color, Object, Font, Picture, Recordset, Database, Enum
};

enum MemberFlag : unsigned { None = 0, Hidden = 1, NonBrowsable = 2 };

struct Param {
  StringView name;
  VarType type;
  bool byRef;
};

// A member accessor. Arguments arrive in declaration order; for a let or set the
// new value comes last. ByRef arguments may be written back through args.
template <class Control>
struct Member {
  Long dispid;
  StringView name;
  Access access;
  VarType type;  // result of a method or get, value of a let or set
  std::vector<Param> params;
  unsigned flags = None;
  Variant (*invoke)(Control&, std::span<Variant> args) = nullptr;
};

template <class Control>
using MemberTable = std::vector<Member<Control>>;

struct EventInfo {
  Long dispid;
  StringView name;
  std::vector<Param> params;  // all passed by reference
};

// Case-insensitive, as automation names are.
bool sameName(StringView a, StringView b);

// Raised for a call with the wrong number of arguments.
inline constexpr Long WrongArgumentCount = 450;

// Checks an argument count for a member; raises WrongArgumentCount when it is
// wrong.
void expectArgs(std::span<Variant> args, std::size_t count);

}  // namespace korvel::library

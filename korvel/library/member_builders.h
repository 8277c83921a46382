// Builders of member-table entries for property accessors, shared by the
// classes' tables. Each expands to the braced initialiser of one entry, whose
// type the table it stands in gives it.
#pragma once

#include <span>

#include "korvel/library/conversions.h"
#include "korvel/library/member_table.h"

namespace korvel::library {

// The Empty result of a member that returns nothing.
inline Variant nothing() { return Variant(); }

// Argument readers, one per automation type.
inline Long asLong(const Variant& v) { return v.toLong(); }
inline Single asSingle(const Variant& v) { return v.toSingle(); }
inline Boolean asBoolean(const Variant& v) { return v.toBoolean(); }
inline String asString(const Variant& v) { return v.toString(); }

}  // namespace korvel::library

// get_Name() through toVariant; put_Name(fromVariant(value)); putref_Name of
// an object of class Object.
#define KORVEL_GET(id, Name, Type, toVariant, flags)                                                       \
  {                                                                                                        \
    id, u## #Name, ::korvel::library::Access::PropertyGet, ::korvel::library::VarType::Type, {}, flags,   \
        [](auto& c, std::span<::korvel::Variant>) { return ::korvel::Variant(toVariant(c.get_##Name())); } \
  }
#define KORVEL_LET(id, Name, Type, fromVariant, flags)                                                     \
  {                                                                                                        \
    id, u## #Name, ::korvel::library::Access::PropertyLet, ::korvel::library::VarType::Type, {}, flags,   \
        [](auto& c, std::span<::korvel::Variant> a) {                                                      \
          c.put_##Name(fromVariant(a[0]));                                                                 \
          return ::korvel::Variant();                                                                      \
        }                                                                                                  \
  }
#define KORVEL_SETREF(id, Name, Type, Object)                                                               \
  {                                                                                                         \
    id, u## #Name, ::korvel::library::Access::PropertySetRef, ::korvel::library::VarType::Type, {},        \
        ::korvel::library::None, [](auto& c, std::span<::korvel::Variant> a) {                              \
          c.putref_##Name(::korvel::library::toObjectOf<Object>(a[0]));                                    \
          return ::korvel::Variant();                                                                       \
        }                                                                                                   \
  }
// The two accessors of a property, in the order the interface lists them.
#define KORVEL_GET_LET(id, Name, Type, toVariant, fromVariant, flags) \
  KORVEL_GET(id, Name, Type, toVariant, flags), KORVEL_LET(id, Name, Type, fromVariant, flags)
// The two accessors of a property the interface lists let first.
#define KORVEL_LET_GET(id, Name, Type, toVariant, fromVariant, flags) \
  KORVEL_LET(id, Name, Type, fromVariant, flags), KORVEL_GET(id, Name, Type, toVariant, flags)

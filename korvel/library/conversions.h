// Conversions between Variants and the typed arguments of control members, as
// late binding coerces them (13 for a wrong type, 6 when a number won't fit).
#pragma once

#include <memory>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/object.h"

namespace korvel::library {

// A colour argument and a colour result, carried as a Long as automation does.
OLE_COLOR toColor(const Variant& v);
inline Variant fromColor(OLE_COLOR c) { return Variant(Long(c)); }

// An object argument of a given class, or Nothing; another object raises 13.
template <class T>
std::shared_ptr<T> toObjectOf(const Variant& v) {
  ObjectRef object = v.toObject();
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) raise(ErrorNumber::TypeMismatch);
  return typed;
}

}  // namespace korvel::library

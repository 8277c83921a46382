/*
 * Late-bound access fails in two ways here: the free functions raise ObjectNotSet for an empty
 * reference before dispatching to the object, and the base members raise MemberNotFound, which an
 * override reaches by passing on names it does not handle.
 */
#include "korvel/platform/base/object.h"

#include "korvel/platform/base/error.h"

namespace korvel {

namespace {
[[noreturn]] void memberNotFound() { raise(ErrorNumber::MemberNotFound); }
// Hands back the caller's own reference, so the check fits inside the call expression.
const ObjectRef& required(const ObjectRef& object) {
  if (!object) raise(ErrorNumber::ObjectNotSet);
  return object;
}
}  // namespace

Variant Object::getProperty(StringView) { memberNotFound(); }
void Object::putProperty(StringView, const Variant&) { memberNotFound(); }
Variant Object::call(StringView, std::span<const Variant>) { memberNotFound(); }

Variant getProperty(const ObjectRef& object, StringView name) { return required(object)->getProperty(name); }
void putProperty(const ObjectRef& object, StringView name, const Variant& value) {
  required(object)->putProperty(name, value);
}
Variant call(const ObjectRef& object, StringView name, std::span<const Variant> args) {
  return required(object)->call(name, args);
}

}  // namespace korvel

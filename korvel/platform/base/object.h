// Late-bound objects: anything a host hands over as "Object" and the controls
// reach by member name (embedded controls, fonts, pictures).
#pragma once

#include <span>

#include "korvel/platform/base/variant.h"

namespace korvel {

// An object a host hands over, reached by member name.
class Object {
 public:
  virtual ~Object() = default;

  // Each raises MemberNotFound (438) for a member the object lacks.
  virtual Variant getProperty(StringView name);
  virtual void putProperty(StringView name, const Variant& value);
  virtual Variant call(StringView name, std::span<const Variant> args);
};

// Late-bound access through a reference that may be Nothing (raises 91 then).
Variant getProperty(const ObjectRef& object, StringView name);
void putProperty(const ObjectRef& object, StringView name, const Variant& value);
Variant call(const ObjectRef& object, StringView name, std::span<const Variant> args = {});

}  // namespace korvel

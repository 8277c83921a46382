#include "korvel/library/late_bound.h"

#include "korvel/platform/base/error.h"

namespace korvel::library {

Long LateBound::Advise(EventSinkRef) { raise(ErrorNumber::MemberNotFound); }
void LateBound::Unadvise(Long) { raise(ErrorNumber::MemberNotFound); }

const std::vector<EventInfo>& LateBound::Events() const {
  static const std::vector<EventInfo> none;
  return none;
}

bool LateBound::hasAccessor(Long dispid, Access access) const {
  for (const auto& m : Members())
    if (m.dispid == dispid && m.access == access) return true;
  return false;
}

Variant LateBound::get(StringView name, Arguments index) {
  return Invoke(GetIdOfName(name), Access::PropertyGet, index);
}

void LateBound::put(StringView name, Arguments index, Variant value) {
  const Long id = GetIdOfName(name);
  const Access access =
      value.isObject() && hasAccessor(id, Access::PropertySetRef) ? Access::PropertySetRef : Access::PropertyLet;
  index.push_back(std::move(value));
  Invoke(id, access, index);
}

Variant LateBound::method(StringView name, Arguments& args) { return Invoke(GetIdOfName(name), Access::Method, args); }

Variant LateBound::getProperty(StringView name) { return get(name); }
void LateBound::putProperty(StringView name, const Variant& value) { put(name, {}, value); }
Variant LateBound::call(StringView name, std::span<const Variant> args) {
  Arguments copy(args.begin(), args.end());
  return method(name, copy);
}

}  // namespace korvel::library

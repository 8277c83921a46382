// The property bag keeps values in memory, in first-write order. A font is held
// as a private copy so that later changes to the caller's font don't leak into
// what was saved, and each read hands out a fresh copy for the same reason.
#include "korvel/platform/services/property_bag.h"

#include <algorithm>

namespace korvel {
namespace {

std::shared_ptr<Font> fontIn(const Variant& value) {
  const ObjectRef* object = value.get_if<ObjectRef>();
  return object ? std::dynamic_pointer_cast<Font>(*object) : nullptr;
}

// Values equal as the bag compares them: fonts by attributes, all else exactly.
bool sameValue(const Variant& a, const Variant& b) {
  auto fontA = fontIn(a);
  auto fontB = fontIn(b);
  if (fontA && fontB) return fontA->sameAs(*fontB);
  return a == b;
}

// The entry of that name, or end(); the entry type is the bag's own.
template <class Entries>
auto findNamed(Entries& entries, StringView name) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
}

}  // namespace

Variant PropertyBag::ReadProperty(StringView name, const Variant& defaultValue) const {
  auto entry = findNamed(entries_, name);
  if (entry == entries_.end()) return defaultValue;
  if (auto font = fontIn(entry->value)) return Variant(font->clone());
  return entry->value;
}

void PropertyBag::WriteProperty(StringView name, const Variant& value, const std::optional<Variant>& defaultValue) {
  auto entry = findNamed(entries_, name);
  if (defaultValue && sameValue(value, *defaultValue)) {
    if (entry != entries_.end()) entries_.erase(entry);
    return;
  }
  auto font = fontIn(value);
  Variant stored = font ? Variant(font->clone()) : value;
  if (entry != entries_.end())
    entry->value = std::move(stored);
  else
    entries_.push_back({String(name), std::move(stored)});
}

bool PropertyBag::contains(StringView name) const {
  return findNamed(entries_, name) != entries_.end();
}

std::vector<String> PropertyBag::names() const {
  std::vector<String> result;
  result.reserve(entries_.size());
  for (const Entry& e : entries_) result.push_back(e.name);
  return result;
}

}  // namespace korvel

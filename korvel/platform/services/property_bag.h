// The host's property bag: named values with defaults; fonts are stored by
// value and recreated as new font objects when read.
#pragma once

#include <optional>
#include <vector>

#include "korvel/platform/base/font.h"
#include "korvel/platform/base/variant.h"

namespace korvel {

// Named values a control saves its design-time settings in, in the order they were first written.
class PropertyBag {
 public:
  // The stored value, or defaultValue when the name is absent. A stored font
  // comes back as a new font object with the same attributes.
  Variant ReadProperty(StringView name, const Variant& defaultValue = Variant()) const;
  // Stores the value; a font is stored by its attributes. With a default given,
  // a value equal to it removes the entry, as the runtime saves only non-defaults.
  void WriteProperty(StringView name, const Variant& value,
                     const std::optional<Variant>& defaultValue = std::nullopt);

  // Whether a value of that name is stored.
  bool contains(StringView name) const;
  // Names in the order they were first written.
  std::vector<String> names() const;

 private:
  struct Entry {
    String name;
    Variant value;  // fonts held as private copies
  };
  std::vector<Entry> entries_;
};

}  // namespace korvel

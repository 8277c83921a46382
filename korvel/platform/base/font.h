// Font objects (the font dispatch interface): shared by reference between a
// control and its grid, stored by value in the property bag.
#pragma once

#include <memory>

#include "korvel/platform/base/object.h"

namespace korvel {

// A font: its face, size and style, shared by reference, compared by value.
class Font : public Object {
 public:
  // The font's attributes, under the font interface's names.
  String Name = u"MS Sans Serif";
  Single Size = 8.25f;  // points
  Boolean Bold = False;
  Boolean Italic = False;
  Boolean Underline = False;
  Boolean Strikethrough = False;
  Integer Weight = 400;
  Integer Charset = 0;

  // A new font with the defaults above, and an independent copy of this one.
  static std::shared_ptr<Font> create() { return std::make_shared<Font>(); }
  std::shared_ptr<Font> clone() const { return std::make_shared<Font>(*this); }
  bool sameAs(const Font& other) const;  // same attributes

  // The attributes by name (Name, Size, Bold, ...), for late-bound callers.
  Variant getProperty(StringView name) override;
  void putProperty(StringView name, const Variant& value) override;
};

// A counted reference to a font; empty is Nothing.
using FontRef = std::shared_ptr<Font>;

}  // namespace korvel

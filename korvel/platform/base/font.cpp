/*
 * Reads, writes and compares a font's attributes, the first two by property name. Names not listed
 * here go on to Object.
 */
#include "korvel/platform/base/font.h"

#include "korvel/platform/base/error.h"

namespace korvel {

// Bold and Weight both count, so weights 600 and 700 differ although both set Bold.
bool Font::sameAs(const Font& o) const {
  return Name == o.Name && Size == o.Size && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline &&
         Strikethrough == o.Strikethrough && Weight == o.Weight && Charset == o.Charset;
}

Variant Font::getProperty(StringView name) {
  if (name == u"Name") return Name;
  if (name == u"Size") return Size;
  if (name == u"Bold") return Bold;
  if (name == u"Italic") return Italic;
  if (name == u"Underline") return Underline;
  if (name == u"Strikethrough") return Strikethrough;
  if (name == u"Weight") return Weight;
  if (name == u"Charset") return Charset;
  return Object::getProperty(name);
}

// Bold and Weight move together: Weight 650 sets Bold, and then setting Bold to true makes Weight
// 700.
void Font::putProperty(StringView name, const Variant& v) {
  if (name == u"Name") Name = v.toString();
  else if (name == u"Size") {
    // Converted and tested before Size changes, so a refused value leaves the old one. Written as
    // !(size > 0), the test refuses NaN as well.
    Single size = v.toSingle();
    if (!(size > 0)) raise(ErrorNumber::InvalidPropertyValue);
    Size = size;
  }
  else if (name == u"Bold") { Bold = v.toBoolean(); Weight = Bold ? 700 : 400; }
  else if (name == u"Italic") Italic = v.toBoolean();
  else if (name == u"Underline") Underline = v.toBoolean();
  else if (name == u"Strikethrough") Strikethrough = v.toBoolean();
  else if (name == u"Weight") { Weight = v.toInteger(); Bold = Boolean::from(Weight >= 600); }
  else if (name == u"Charset") Charset = v.toInteger();
  else Object::putProperty(name, v);
}

}  // namespace korvel

// How a field's value becomes the text a cell shows, the same whichever
// database holds it: each recordset sorts its values into these kinds and
// takes the text from here.
#pragma once

#include <string_view>

#include "korvel/platform/base/text.h"

namespace korvel::fieldText {

inline String ofNull() { return String(); }
inline String ofInteger(LongLong value) { return integerText(value); }
inline String ofReal(Double value) { return realText(value); }
inline String ofBoolean(bool value) { return booleanText(value); }
// Text as the database hands it over, UTF-8; an ill-formed piece reads as U+FFFD.
inline String ofUtf8(std::string_view bytes) { return fromUtf8(bytes); }
// Binary data has no cell text: raises TypeMismatch (13) naming the field.
[[noreturn]] void raiseForBinary(StringView fieldName);

}  // namespace korvel::fieldText

// How a field's value becomes the text a cell shows, the same whichever
// database holds it: each recordset sorts its values into these kinds and
// takes the text from here, into a buffer a loader keeps for every field.
#pragma once

#include <string_view>

#include "korvel/platform/base/text.h"

namespace korvel::fieldText {

// Null reads empty; integers, reals and Booleans take the forms of text.h.
inline void ofNull(String& out) { out.clear(); }
inline void ofInteger(LongLong value, String& out) { assignIntegerText(value, out); }
inline void ofReal(Double value, String& out) { assignRealText(value, out); }
inline void ofBoolean(bool value, String& out) { out = booleanText(value); }
// Text as the database hands it over, UTF-8; an ill-formed piece reads as U+FFFD.
inline void ofUtf8(std::string_view bytes, String& out) { assignFromUtf8(bytes, out); }
// Binary data has no cell text: raises TypeMismatch (13) naming the field.
[[noreturn]] void raiseForBinary(StringView fieldName);

}  // namespace korvel::fieldText

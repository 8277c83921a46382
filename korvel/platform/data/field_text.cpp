/*
 * Keeps the raise out of line, so the header itself needs no error.h.
 */
#include "korvel/platform/data/field_text.h"

#include "korvel/platform/base/error.h"

namespace korvel::fieldText {

void raiseForBinary(StringView fieldName) {
  raise(ErrorNumber::TypeMismatch, "Type mismatch: field '" + toUtf8(fieldName) + "' holds binary data");
}

}  // namespace korvel::fieldText

#include "korvel/platform/base/variant.h"

#include <cmath>
#include <limits>

#include "korvel/platform/base/checked_math.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/base/object.h"
#include "korvel/platform/base/text.h"

namespace korvel {

namespace {

[[noreturn]] void typeMismatch() { raise(ErrorNumber::TypeMismatch); }

// Converts text the way the runtime does: a decimal number, a type mismatch,
// or an overflow for a number past the range of a Double.
Double numberOf(const String& text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) typeMismatch();
    ascii.push_back(char(c));
  }
  Double value = 0;
  switch (readNumber(ascii, value)) {
    case NumberReading::Number: return value;
    case NumberReading::NotANumber: typeMismatch();
    case NumberReading::Overflow: raise(ErrorNumber::Overflow);
  }
  typeMismatch();
}

}  // namespace

Double Variant::toDouble() const {
  switch (type()) {
    case Type::Empty: return 0;
    case Type::Null: raise(ErrorNumber::InvalidUseOfNull);
    case Type::Integer: return *get_if<Integer>();
    case Type::Long: return *get_if<Long>();
    case Type::LongLong: return Double(*get_if<LongLong>());
    case Type::Single: return *get_if<Single>();
    case Type::Double: return *get_if<Double>();
    case Type::Boolean: return get_if<Boolean>()->value;
    case Type::String: {
      const String& s = *get_if<String>();
      // The runtime also takes the words of the Boolean constants.
      if (s == u"True") return -1;
      if (s == u"False") return 0;
      return numberOf(s);
    }
    case Type::Bytes:
    case Type::Object: typeMismatch();
  }
  typeMismatch();
}

Long Variant::toLong() const {
  if (auto* l = get_if<Long>()) return *l;
  if (auto* i = get_if<Integer>()) return *i;
  if (auto* ll = get_if<LongLong>()) {
    if (*ll < std::numeric_limits<Long>::min() || *ll > std::numeric_limits<Long>::max()) raise(ErrorNumber::Overflow);
    return Long(*ll);
  }
  return roundChecked<Long>(toDouble());
}

Integer Variant::toInteger() const {
  if (auto* i = get_if<Integer>()) return *i;
  return roundChecked<Integer>(toDouble());
}

Single Variant::toSingle() const {
  Double d = toDouble();
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<Single>::max()) raise(ErrorNumber::Overflow);
  return Single(d);
}

Boolean Variant::toBoolean() const {
  if (auto* b = get_if<Boolean>()) return *b;
  return Boolean::from(toDouble() != 0);
}

String Variant::toString() const {
  switch (type()) {
    case Type::Empty: return String();
    case Type::Null: raise(ErrorNumber::InvalidUseOfNull);
    case Type::Integer: return integerText(*get_if<Integer>());
    case Type::Long: return integerText(*get_if<Long>());
    case Type::LongLong: return integerText(*get_if<LongLong>());
    case Type::Single: return singleText(*get_if<Single>());
    case Type::Double: return realText(*get_if<Double>());
    case Type::Boolean: return booleanText(get_if<Boolean>()->value);
    case Type::String: return *get_if<String>();
    case Type::Bytes:
    case Type::Object: typeMismatch();
  }
  typeMismatch();
}

String Variant::joinText() const {
  if (isNull()) return String();
  return toString();
}

ObjectRef Variant::toObject() const {
  if (isEmpty()) return nullptr;
  if (auto* o = get_if<ObjectRef>()) return *o;
  typeMismatch();
}

}  // namespace korvel

#include "platform/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/error.h"
#include "platform/object.h"
#include "platform/text.h"

namespace korvel {

namespace {

[[noreturn]] void typeMismatch() { raise(ErrorNumber::TypeMismatch); }

// Parses text the way the runtime converts a string to a number: optional
// surrounding spaces, a sign, digits, a fraction, an exponent.
Double parseNumber(const String& text) {
  std::string ascii;
  for (char16_t c : text) {
    // Refused before the cast to char, which could turn a foreign character into a digit: U+0131
    // would be cut to 0x31, '1'.
    if (c > 0x7F) typeMismatch();
    ascii.push_back(char(c));
  }
  std::size_t b = ascii.find_first_not_of(' ');
  std::size_t e = ascii.find_last_not_of(' ');
  // Empty or all-space text leaves b and e at npos, so this must come before they are used as
  // offsets.
  if (b == std::string::npos) typeMismatch();
  const char* first = ascii.data() + b;
  const char* last = ascii.data() + e + 1;
  // from_chars takes a leading minus but not a plus.
  if (*first == '+') ++first;
  Double value = 0;
  auto r = std::from_chars(first, last, value);
  // The number must reach the end of the trimmed text: "12a" stops at the a and is a mismatch.
  if (r.ec != std::errc() || r.ptr != last) typeMismatch();
  return value;
}

// Rounds before testing the range, so a value counts as out of range only if its rounded form is;
// 2.5 gives 2 and 3.5 gives 4.
template <class T>
T narrowWhole(Double d) {
  Double rounded = roundHalfEven(d);
  // Written as a negated test so that NaN, which fails every comparison, raises Overflow and never
  // reaches the cast.
  if (!(rounded >= Double(std::numeric_limits<T>::min()) && rounded <= Double(std::numeric_limits<T>::max())))
    raise(ErrorNumber::Overflow);
  return static_cast<T>(rounded);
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
      return parseNumber(s);
    }
    case Type::Bytes:
    case Type::Object: typeMismatch();
  }
  typeMismatch();
}

Long Variant::toLong() const {
  if (auto* l = get_if<Long>()) return *l;
  if (auto* i = get_if<Integer>()) return *i;
  // Compared as whole numbers, so a large LongLong is not rounded through a Double first.
  if (auto* ll = get_if<LongLong>()) {
    if (*ll < std::numeric_limits<Long>::min() || *ll > std::numeric_limits<Long>::max()) raise(ErrorNumber::Overflow);
    return Long(*ll);
  }
  return narrowWhole<Long>(toDouble());
}

Integer Variant::toInteger() const {
  if (auto* i = get_if<Integer>()) return *i;
  return narrowWhole<Integer>(toDouble());
}

Single Variant::toSingle() const {
  Double d = toDouble();
  // Only finite values can overflow here; infinities and NaN go on to the conversion.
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
    case Type::Single: return realText(Double(*get_if<Single>()));
    case Type::Double: return realText(*get_if<Double>());
    case Type::Boolean: return get_if<Boolean>()->value ? u"True" : u"False";
    case Type::String: return *get_if<String>();
    case Type::Bytes:
    case Type::Object: typeMismatch();
  }
  typeMismatch();
}

// Null joins as empty text, where toString would raise.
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

// Variant: the one value type of late binding, the property bag and database
// fields. Conversions raise the platform's errors (13, 6, 94) as the runtime does.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "korvel/platform/base/types.h"

namespace korvel {

class Object;

struct Empty {
  friend bool operator==(Empty, Empty) = default;
};
struct Null {
  friend bool operator==(Null, Null) = default;
};
using Bytes = std::vector<unsigned char>;
using ObjectRef = std::shared_ptr<Object>;  // Nothing is an empty pointer

class Variant {
 public:
  enum class Type { Empty, Null, Integer, Long, LongLong, Single, Double, Boolean, String, Bytes, Object };

  Variant() = default;
  Variant(Null) : v_(Null{}) {}
  Variant(Integer x) : v_(x) {}
  Variant(Long x) : v_(x) {}
  Variant(LongLong x) : v_(x) {}
  Variant(Single x) : v_(x) {}
  Variant(Double x) : v_(x) {}
  Variant(Boolean x) : v_(x) {}
  Variant(String x) : v_(std::move(x)) {}
  Variant(const char16_t* x) : v_(String(x)) {}
  Variant(Bytes x) : v_(std::move(x)) {}
  Variant(ObjectRef x) : v_(std::move(x)) {}
  template <class T>
    requires std::is_base_of_v<Object, T>
  Variant(std::shared_ptr<T> x) : v_(ObjectRef(std::move(x))) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isEmpty() const { return type() == Type::Empty; }
  bool isNull() const { return type() == Type::Null; }
  bool isObject() const { return type() == Type::Object; }

  // Coercions; each raises type mismatch (13) where the runtime would, overflow (6)
  // when the number does not fit, and invalid use of Null (94) for Null.
  Integer toInteger() const;
  Long toLong() const;
  Double toDouble() const;
  Single toSingle() const;
  Boolean toBoolean() const;
  String toString() const;   // Empty gives ""; Null raises 94; Bytes raise 13
  ObjectRef toObject() const;  // Empty/Nothing give an empty reference; others raise 13

  // Text of a value joined to "": as toString, but Null gives "".
  String joinText() const;

  template <class T>
  const T* get_if() const { return std::get_if<T>(&v_); }

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  std::variant<Empty, Null, Integer, Long, LongLong, Single, Double, Boolean, String, Bytes, ObjectRef> v_;
};

}  // namespace korvel

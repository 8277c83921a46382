// Variant: the one value type of late binding, the property bag and database
// fields. Conversions raise the platform's errors (13, 6, 94) as the runtime does.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "korvel/platform/base/types.h"

namespace korvel {

class Object;

// A Variant never given a value.
struct Empty {
  friend bool operator==(Empty, Empty) = default;  // every Empty is alike
};
// The Null value: no valid data, as a database's NULL field.
struct Null {
  friend bool operator==(Null, Null) = default;  // every Null is alike
};
// A byte array (a blob field, a property bag's binary value).
using Bytes = std::vector<unsigned char>;
using ObjectRef = std::shared_ptr<Object>;  // Nothing is an empty pointer

// One value of any of the platform's types, or Empty, Null or an object.
class Variant {
 public:
  // The kind of value held, in the order of the held types.
  enum class Type { Empty, Null, Integer, Long, LongLong, Single, Double, Boolean, String, Bytes, Object };

  // Empty, or holding the value given.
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

  // The kind of value held, and whether it is Empty, Null or an object.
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

  // The held value when it is a T, or null.
  template <class T>
  const T* get_if() const { return std::get_if<T>(&v_); }

  // Equal when both hold the same type and value.
  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  std::variant<Empty, Null, Integer, Long, LongLong, Single, Double, Boolean, String, Bytes, ObjectRef> v_;
};

}  // namespace korvel

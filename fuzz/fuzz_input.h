// The fuzzer's bytes read as a run of choices. Every read takes the next
// bytes and an exhausted input reads as zeros, so any input is a valid script
// and a mutation changes one choice rather than the meaning of the rest.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/base/object.h"
#include "korvel/platform/base/variant.h"

namespace korvel::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool done() const { return at_ >= size_; }

  std::uint8_t byte() { return done() ? 0 : data_[at_++]; }
  bool flag() { return byte() & 1; }

  // A number in [low, high], from as few bytes as the span needs.
  LongLong inRange(LongLong low, LongLong high) {
    const auto span = std::uint64_t(high - low) + 1;
    std::uint64_t value = 0;
    for (std::uint64_t reach = span - 1; reach != 0; reach >>= 8) value = (value << 8) | byte();
    return span == 0 ? low + LongLong(value) : low + LongLong(value % span);
  }
  Long inRange(Long low, Long high) { return Long(inRange(LongLong(low), LongLong(high))); }

  template <class T>
  T raw() {
    unsigned char bytes[sizeof(T)] = {};
    for (auto& b : bytes) b = byte();
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

  // Mostly small numbers, now and then any 32-bit value: indexes and counts
  // stay near the grid, yet the far edges are reached.
  Long number() {
    std::uint8_t kind = byte();
    if (kind < 200) return Long(kind) - 8;
    if (kind < 240) return inRange(Long(-70000), Long(70000));
    return raw<Long>();
  }

  // One UTF-16 unit: ASCII as it is, else a unit from a palette of the
  // characters that split, escape, fold or fail to convert, else any unit.
  char16_t unit() {
    std::uint8_t b = byte();
    if (b < 0x80) return char16_t(b);
    if (b < 0x80 + kPalette.size()) return kPalette[b - 0x80];
    return raw<char16_t>();
  }

  String text(std::size_t maxUnits) {
    String s(std::size_t(inRange(LongLong(0), LongLong(maxUnits))), u'\0');
    for (char16_t& c : s) c = unit();
    return s;
  }

  // What is left, as bytes.
  std::string_view rest() {
    std::string_view left(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
    at_ = size_;
    return left;
  }

 private:
  static constexpr std::array<char16_t, 64> kPalette = {
      u'\t',  u'\r',  u'\n',  u' ',   u'0',   u'1',   u'9',   u'.',   u'+',   u'-',   u'e',   u'E',   u'<',
      u'>',   u'&',   u';',   u'"',   u'\'',  u'\\',  u'#',   0x0000, 0x007F, 0x0080, 0x0081, 0x008D, 0x008F,
      0x0090, 0x009D, 0x009F, 0x00A0, 0x00C0, 0x00E9, 0x00FF, 0x00D7, 0x00DF, 0x20AC, 0x201A, 0x0152, 0x0160,
      0x017D, 0x0178, 0x0100, 0x010C, 0x010D, 0x0139, 0x0391, 0x03A3, 0x0410, 0x0400, 0xFF21, 0xFFFD, 0xFEFF,
      0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xD83D, 0xDE00, 0x2028, 0x00AD, 0x0130, 0x0131, 0x1E9E, 0xE000};

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A value of any of the Variant's kinds; objects come from the pool given
// (Nothing is always among them).
inline Variant anyVariant(FuzzInput& in, std::span<const ObjectRef> objects = {}) {
  switch (in.inRange(Long(0), Long(11))) {
    case 0: return Variant();
    case 1: return Variant(Null{});
    case 2: return Variant(in.raw<Integer>());
    case 3: return Variant(in.number());
    case 4: return Variant(in.raw<LongLong>());
    case 5: return Variant(in.raw<Single>());
    case 6: return Variant(in.raw<Double>());
    case 7: return Variant(Boolean(in.raw<std::int16_t>()));
    case 8: {
      Bytes bytes(std::size_t(in.inRange(Long(0), Long(8))));
      for (auto& b : bytes) b = in.byte();
      return Variant(std::move(bytes));
    }
    case 9: {
      std::size_t pick = std::size_t(in.inRange(Long(0), Long(objects.size())));
      return Variant(pick < objects.size() ? objects[pick] : ObjectRef());
    }
    case 10: return Variant(String(in.flag() ? u"True" : u"False"));
    default: return Variant(in.text(12));
  }
}

}  // namespace korvel::fuzz

// The automation types every control member speaks: fixed-width numbers, the
// 16-bit Boolean, colours and counted UTF-16 strings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvel {

// The automation interface's numbers and strings, by their automation names.
using Long = std::int32_t;
using Integer = std::int16_t;
using Single = float;
using Double = double;
using LongLong = std::int64_t;
using OLE_COLOR = std::uint32_t;  // high bit set: a system colour index
using String = std::u16string;
using StringView = std::u16string_view;
// Text whose every character is below 256, one byte a character.
using Latin1View = std::span<const unsigned char>;

// 16-bit Boolean: True is -1, False is 0. Any other non-zero value is "true"
// for ordinary tests but not "exactly True", which some contracts check.
struct Boolean {
  // -1 for True, 0 for False; other values only from outside.
  std::int16_t value = 0;

  // False, or the raw 16-bit value as stored.
  constexpr Boolean() = default;
  constexpr explicit Boolean(std::int16_t raw) : value(raw) {}
  // True or False from a C++ bool.
  static constexpr Boolean from(bool b) { return Boolean(b ? std::int16_t(-1) : std::int16_t(0)); }

  // Any non-zero value tests true; only -1 is exactly True.
  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool isExactlyTrue() const { return value == -1; }
  friend constexpr bool operator==(Boolean, Boolean) = default;
};

// The two values the runtime writes.
inline constexpr Boolean True{std::int16_t(-1)};
inline constexpr Boolean False{std::int16_t(0)};

// System colours as OLE_COLOR values (high bit set, low byte the index).
namespace SystemColor {
// The system colours the controls use.
inline constexpr OLE_COLOR WindowBackground = 0x80000005u;
inline constexpr OLE_COLOR WindowText = 0x80000008u;
inline constexpr OLE_COLOR ButtonFace = 0x8000000Fu;
inline constexpr OLE_COLOR ButtonText = 0x80000012u;
inline constexpr OLE_COLOR Highlight = 0x8000000Du;
inline constexpr OLE_COLOR HighlightText = 0x8000000Eu;
inline constexpr OLE_COLOR ApplicationWorkspace = 0x8000000Cu;
inline constexpr OLE_COLOR WindowFrame = 0x80000006u;
}  // namespace SystemColor

// Mouse pointer values of the host runtime.
namespace MousePointerValue {
// The pointers the controls set: the control's default, the arrow, the hourglass.
inline constexpr Integer Default = 0;
inline constexpr Integer Arrow = 1;
inline constexpr Integer Hourglass = 11;
}  // namespace MousePointerValue

// Twips per pixel at 96 dpi.
inline constexpr Long TwipsPerPixel = 15;

}  // namespace korvel

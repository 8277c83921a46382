// windows-1252 as the checks expect it, written out on its own: the character
// each byte stands for (the five bytes the code page leaves unassigned stand
// for the C1 controls of the same number, as the system's conversion does).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "korvel/platform/base/types.h"

namespace korvel::fuzz {

inline char16_t charOfAnsiByte(unsigned char b) {
  static constexpr std::array<char16_t, 32> k80to9F = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return b >= 0x80 && b < 0xA0 ? k80to9F[b - 0x80] : char16_t(b);
}

// The byte of a character, or nothing when the code page lacks it.
inline std::optional<unsigned char> ansiByteOf(char16_t c) {
  for (unsigned b = 0; b < 256; ++b)
    if (charOfAnsiByte(static_cast<unsigned char>(b)) == c) return static_cast<unsigned char>(b);
  return std::nullopt;
}

// The bytes as a worksheet keeps them: the five the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) as '?', which a reader decoding by
// the code page would otherwise refuse.
inline std::string asWorksheetBytes(std::string bytes) {
  for (char& b : bytes) {
    const unsigned char u = static_cast<unsigned char>(b);
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) b = '?';
  }
  return bytes;
}

inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// What the conversion to the code page must give: one byte a character (a
// surrogate pair is one), '?' for a character the code page lacks.
inline std::string ansiOf(StringView s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (isHighSurrogate(c) && i + 1 < s.size() && isLowSurrogate(s[i + 1])) ++i;
    auto b = ansiByteOf(c);
    out += b ? char(*b) : '?';
  }
  return out;
}

}  // namespace korvel::fuzz

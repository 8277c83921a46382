// windows-1252 as the checks expect it, written out on its own: the character
// each byte stands for (the five bytes the code page leaves unassigned stand
// for the C1 controls of the same number, as the system's conversion does).
#pragma once

#include <array>
#include <optional>

#include "platform/types.h"

namespace korvel::fuzz {

inline char16_t charOfAnsiByte(unsigned char b) {
  static constexpr std::array<char16_t, 32> k80to9F = {
      u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
      0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ'};
  return b >= 0x80 && b < 0xA0 ? k80to9F[b - 0x80] : char16_t(b);
}

// The byte of a character, or nothing when the code page lacks it.
inline std::optional<unsigned char> ansiByteOf(char16_t c) {
  for (unsigned b = 0; b < 256; ++b)
    if (charOfAnsiByte(static_cast<unsigned char>(b)) == c) return static_cast<unsigned char>(b);
  return std::nullopt;
}

inline bool isUnassignedAnsiByte(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

}  // namespace korvel::fuzz

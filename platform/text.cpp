/*
 * Converts text between UTF-16 and UTF-8, windows-1252 and Latin-1, and numbers to and from text.
 * The conversions to and from bytes do not fail: what has no counterpart becomes U+FFFD on the
 * Unicode side or '?' in the code page, and only ansiByteOf reports the gap to its caller. Number
 * parsing does report failure, and checks the shape of the text itself before it relies on
 * from_chars. Nothing here keeps state between calls.
 */
#include "platform/text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace korvel {

String fromUtf8(std::string_view s) {
  String out;
  // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    std::size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out.push_back(u'\uFFFD'); ++i; continue; }
    // Tested before the loop reads on, so a sequence cut off by the end of the text is never read
    // past it.
    bool ok = i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is given up, and the next byte is tried as a new start. A text ending in
    // E2 82 thus yields two U+FFFD.
    if (!ok) { out.push_back(u'\uFFFD'); ++i; continue; }
    i += len;
    if (cp >= 0x10000) {
      // The 20 bits left are split in halves of ten: U+1F600 leaves 0xF600, which gives D83D and
      // DE00.
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

std::string toUtf8(StringView s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      // Joins the pair into one code point, and the extra step of i keeps its second half from
      // being taken for a lone surrogate.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

namespace {

// windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The two ranges where windows-1252 agrees with Unicode pass straight through; the others are
// searched for in the table, where U+20AC sits at index 0 and so gives byte 0x80.
char ansiByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c && c != 0) return char(0x80 + i);
  return '?';
}

}  // namespace

std::string toAnsi(StringView text) {
  std::string out;
  appendAnsi(text, out);
  return out;
}

std::optional<char> ansiByteOf(char16_t c) {
  char byte = ansiByte(c);
  // A real question mark gives the same byte, so the input has to be looked at as well.
  if (byte == '?' && c != u'?') return std::nullopt;  // ansiByte's mark for a character the code page lacks
  return byte;
}

void appendAnsi(StringView text, std::string& out) {
  std::size_t at = out.size();
  // Sized for one byte per unit, the most that can be needed, so the loop writes through a plain
  // pointer; out must not be resized until it ends.
  out.resize(at + text.size());
  char* to = out.data() + at;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < 0x80) {
      *to++ = char(c);
      continue;
    }
    // A surrogate pair is one character the code page lacks: one '?'.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) ++i;
    *to++ = ansiByte(c);
  }
  // Drops the bytes that surrogate pairs left over: "a", a pair and "b" are four units but three
  // bytes.
  out.resize(std::size_t(to - out.data()));
}

void appendAnsiFromLatin1(std::string_view latin1, std::string& out) {
  // Only the bytes added here may be changed. Earlier ones are already windows-1252, where 0x80 is
  // a proper character.
  std::size_t at = out.size();
  out.append(latin1);
  // Only the C1 controls differ: windows-1252 puts other characters there.
  for (std::size_t i = at; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b >= 0x80 && b < 0xA0) out[i] = '?';
  }
}

String fromAnsi(std::string_view bytes) {
  String out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    unsigned char u = static_cast<unsigned char>(b);
    if (u >= 0x80 && u < 0xA0) {
      char16_t mapped = kHighControls[u - 0x80];
      // An undefined byte such as 0x81 becomes the control character of the same value, so the
      // result has one unit for each byte.
      out.push_back(mapped ? mapped : char16_t(u));
    } else {
      out.push_back(char16_t(u));
    }
  }
  return out;
}

String integerText(LongLong value) {
  // A 64-bit integer takes at most 20 characters, sign included. to_chars writes no terminator, so
  // r.ptr marks the end.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return String(buf, r.ptr);
}

String realText(Double value) {
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
  if (value == 0) return u"0";  // no "-0"
  char buf[32];
  // Without a format or precision to_chars writes the shortest text that reads back as the same
  // double, at most 24 characters.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return String(buf, r.ptr);
}

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
Double roundHalfEven(Double value) { return std::nearbyint(value); }

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Checks the shape first: from_chars alone would also take "inf" and "nan".
bool parseNumber(std::string_view text, Double& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first != last && *first == ' ') ++first;
  while (last != first && last[-1] == ' ') --last;
  // from_chars accepts a leading minus but no plus, so the plus is stepped over here.
  if (first != last && *first == '+') ++first;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  // Digits are gathered as one whole number; up to 15 of them it is exact in a
  // double, and so is a power of ten up to 10^15, so one division gives the
  // correctly rounded value without from_chars (the common case in a grid).
  std::uint64_t mantissa = 0;  // unsigned: long digit runs wrap harmlessly and are not used
  std::size_t digits = 0, fractionDigits = 0;
  while (p != last && isDigit(*p)) mantissa = mantissa * 10 + std::uint64_t(*p++ - '0'), ++digits;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && isDigit(*p)) mantissa = mantissa * 10 + std::uint64_t(*p++ - '0'), ++digits, ++fractionDigits;
  }
  // "-3.5" gathers 35 with one fraction digit, and 35 / 10 negated is the result. Leading zeros
  // count as digits too, which can only send a text the longer way. fractionDigits never exceeds
  // digits, so the table index stays within 15.
  if (p == last && digits > 0 && digits <= 15) {
    static constexpr Double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    Double magnitude = Double(mantissa) / kPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
  }
  // Stops texts without a digit, such as a lone sign or point, before an exponent is considered.
  if (digits == 0) return false;
  if (p != last && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != last && (*p == '+' || *p == '-')) ++p;
    if (p == last || !isDigit(*p)) return false;
    while (p != last && isDigit(*p)) ++p;
  }
  if (p != last) return false;
  auto result = std::from_chars(first, last, value);
  // A number too large for a double, such as 1e400, has the right shape but comes back with an
  // error and counts as no number.
  return result.ec == std::errc() && result.ptr == last;
}

}  // namespace korvel

#include "korvel/platform/base/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace korvel {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Decodes the bytes, handing each ill-formed piece to illFormed(first, last,
// to), which writes its units at to and returns the end of them. No piece and
// no sequence gives more units than it has bytes, so the text is sized once.
template <class IllFormed>
void decodeUtf8(std::string_view bytes, IllFormed illFormed, String& out) {
  out.resize(bytes.size());
  char16_t* to = out.data();
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto end = p + bytes.size();
  while (p != end) {
    const unsigned lead = *p;
    if (lead < 0x80) {
      *to++ = char16_t(lead);
      ++p;
      continue;
    }
    // The length a lead byte announces and the range its second byte must
    // lie in, which shuts out overlong forms, surrogates and code points
    // past U+10FFFF.
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    char32_t cp = lead & (0x7Fu >> length);
    std::size_t taken = 1;
    while (taken < length && p + taken != end) {
      const unsigned next = p[taken];
      if (next < low || next > high) break;
      cp = (cp << 6) | (next & 0x3F);
      low = 0x80, high = 0xBF;
      ++taken;
    }
    if (taken < length || length == 0) {
      to = illFormed(p, p + taken, to);
      p += taken;
      continue;
    }
    p += length;
    if (cp >= 0x10000) {
      *to++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
      *to++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      *to++ = char16_t(cp);
    }
  }
  out.resize(std::size_t(to - out.data()));
}

// Encodes as UTF-8, handing each lone surrogate to lone(unit, out).
template <class LoneSurrogate>
std::string encodeUtf8(StringView text, LoneSurrogate lone) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      out.push_back(char(cp));
      continue;
    }
    if (isHighSurrogate(char16_t(cp)) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (isHighSurrogate(char16_t(cp)) || isLowSurrogate(char16_t(cp))) {
      lone(char16_t(cp), out);
      continue;
    }
    if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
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

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

}  // namespace

void assignFromUtf8(std::string_view utf8, String& out) {
  decodeUtf8(
      utf8,
      [](const unsigned char*, const unsigned char*, char16_t* to) {
        *to++ = u'\uFFFD';
        return to;
      },
      out);
}

String fromUtf8(std::string_view utf8) {
  String out;
  assignFromUtf8(utf8, out);
  return out;
}

std::string toUtf8(StringView text) {
  return encodeUtf8(text, [](char16_t, std::string& out) { out += kReplacementUtf8; });
}

// Every byte of an ill-formed piece is 0x80 or above, so its escape is one
// of the 128 low surrogates from U+DC80 on, which no valid UTF-8 gives.
String fromPathBytes(std::string_view bytes) {
  String out;
  decodeUtf8(
      bytes,
      [](const unsigned char* first, const unsigned char* last, char16_t* to) {
        for (; first != last; ++first) *to++ = char16_t(0xDC00 + *first);
        return to;
      },
      out);
  return out;
}

std::string toPathBytes(StringView path) {
  return encodeUtf8(path, [](char16_t unit, std::string& out) {
    if (unit >= 0xDC80 && unit <= 0xDCFF) out.push_back(char(unit - 0xDC00));
    else out += kReplacementUtf8;
  });
}

namespace {

// windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves
// undefined, which stand for the C1 controls of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool isC1ControlOfItsOwnByte(char16_t c) { return c >= 0x80 && c < 0xA0 && kHighControls[c - 0x80] == 0; }

char ansiByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || isC1ControlOfItsOwnByte(c)) return char(c);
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
  if (byte == '?' && c != u'?') return std::nullopt;  // ansiByte's mark for a character the code page lacks
  return byte;
}

void appendAnsi(StringView text, std::string& out, UnassignedBytes unassigned) {
  const bool kept = unassigned == UnassignedBytes::Kept;
  std::size_t at = out.size();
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
    *to++ = kept || !isC1ControlOfItsOwnByte(c) ? ansiByte(c) : '?';
  }
  out.resize(std::size_t(to - out.data()));
}

void appendAnsiFromLatin1(std::string_view latin1, std::string& out, UnassignedBytes unassigned) {
  const bool kept = unassigned == UnassignedBytes::Kept;
  std::size_t at = out.size();
  out.append(latin1);
  // Only the C1 controls differ: windows-1252 puts other characters there.
  for (std::size_t i = at; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b >= 0x80 && b < 0xA0 && !(kept && isC1ControlOfItsOwnByte(b))) out[i] = '?';
  }
}

void markUnassignedAnsiBytes(std::string& bytes, std::size_t from) {
  for (std::size_t i = from; i < bytes.size(); ++i)
    if (isC1ControlOfItsOwnByte(static_cast<unsigned char>(bytes[i]))) bytes[i] = '?';
}

String fromAnsi(std::string_view bytes) {
  String out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    unsigned char u = static_cast<unsigned char>(b);
    if (u >= 0x80 && u < 0xA0) {
      char16_t mapped = kHighControls[u - 0x80];
      out.push_back(mapped ? mapped : char16_t(u));
    } else {
      out.push_back(char16_t(u));
    }
  }
  return out;
}

namespace {

// Widens in place: assigning the chars directly would build a temporary first.
void assignDigits(const char* first, const char* last, String& out) {
  out.resize(std::size_t(last - first));
  std::copy(first, last, out.begin());
}

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;
constexpr Double kFixedBelow = 1e15;  // 10^kDoubleDigits: from here on E notation
constexpr int kQuickDecimals = 4;
constexpr std::array<Double, kQuickDecimals + 1> kPowersOfTen = {1, 10, 100, 1000, 10000};
constexpr std::array<LongLong, kQuickDecimals + 1> kIntegerPowersOfTen = {1, 10, 100, 1000, 10000};

// The text of a value of at least 1 and below 1e15 that is whole or that a
// decimal of one to four places gives exactly, the kinds amounts and counts
// are: written at once, where the general conversion costs several times as
// much. It is what that conversion writes: a decimal of at most 15 digits is
// the value rounded to 15 digits, and the fewest places that give the value
// leave no trailing zero. False, and nothing written, for any other value.
// Inlined where it is used: the loaders' path, which a call would slow.
[[gnu::always_inline]] inline bool quickRealText(Double value, char* buf, char*& end) {
  const Double magnitude = std::fabs(value);
  if (!(magnitude >= 1 && magnitude < kFixedBelow)) return false;
  if (magnitude == std::floor(magnitude)) {
    end = std::to_chars(buf, buf + kRealTextRoom, LongLong(value)).ptr;
    return true;
  }
  for (int places = 1; places <= kQuickDecimals; ++places) {
    const Double scaled = std::nearbyint(magnitude * kPowersOfTen[places]);
    if (scaled >= kFixedBelow) return false;  // more than 15 digits
    // Both exact, so the division rounds the decimal as reading it would.
    if (scaled / kPowersOfTen[places] != magnitude) continue;
    const auto digits = LongLong(scaled);
    char* at = buf;
    if (value < 0) *at++ = '-';
    at = std::to_chars(at, buf + kRealTextRoom, digits / kIntegerPowersOfTen[places]).ptr;
    *at++ = '.';
    LongLong fraction = digits % kIntegerPowersOfTen[places];
    for (int i = places - 1; i >= 0; --i, fraction /= 10) at[i] = char('0' + fraction % 10);
    end = at + places;
    return true;
  }
  return false;
}

// The general form is printf's %G: to_chars writes it, locale-free, with a
// lower-case e.
char* writeGeneralText(Double value, int digits, char* buf) {
  char* end = std::to_chars(buf, buf + kRealTextRoom, value, std::chars_format::general, digits).ptr;
  std::replace(buf, end, 'e', 'E');
  return end;
}

char* writeSpecialText(Double value, char* buf) {
  const std::string_view text = std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : value < 0 ? "-Infinity" : "0";
  return std::copy(text.begin(), text.end(), buf);
}

// Both writers inline it, like quickRealText.
[[gnu::always_inline]] inline char* writeDoubleText(Double value, char* buf) {
  if (!std::isfinite(value) || value == 0) return writeSpecialText(value, buf);  // no "-0"
  char* end;
  if (quickRealText(value, buf, end)) return end;
  return writeGeneralText(value, kDoubleDigits, buf);
}

}  // namespace

void assignIntegerText(LongLong value, String& out) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  assignDigits(buf, r.ptr, out);
}

char* writeRealText(Double value, char* buf) { return writeDoubleText(value, buf); }

void assignRealText(Double value, String& out) {
  char buf[kRealTextRoom];
  assignDigits(buf, writeDoubleText(value, buf), out);
}

String singleText(Single value) {
  char buf[kRealTextRoom];
  const Double wide = value;
  char* end = !std::isfinite(wide) || wide == 0 ? writeSpecialText(wide, buf) : writeGeneralText(wide, kSingleDigits, buf);
  String out;
  assignDigits(buf, end, out);
  return out;
}

String integerText(LongLong value) {
  String out;
  assignIntegerText(value, out);
  return out;
}

String realText(Double value) {
  String out;
  assignRealText(value, out);
  return out;
}

String booleanText(bool value) { return value ? u"True" : u"False"; }

Double roundHalfEven(Double value) { return std::nearbyint(value); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number that from_chars found out of range is too large rather
// than too small: where its first significant digit stands, plus its
// exponent, is at least the units. The text has the shape readNumber checked.
bool isPastTheLargest(std::string_view number) {
  const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
  const std::size_t pointAt = std::min(number.find('.'), exponentAt);
  const std::size_t firstAt = number.find_first_of("123456789");  // before exponentAt: the number is not 0
  const long long place = firstAt < pointAt ? static_cast<long long>(pointAt - firstAt) - 1
                                             : -static_cast<long long>(firstAt - pointAt);
  long long exponent = 0;
  std::size_t i = exponentAt + 1;
  const bool negative = i < number.size() && number[i] == '-';
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  // Past any place a text can give, the exponent alone decides.
  constexpr long long kDecisive = 100'000'000'000'000'000;
  for (; i < number.size() && exponent < kDecisive; ++i) exponent = exponent * 10 + (number[i] - '0');
  return place + (negative ? -exponent : exponent) >= 0;
}

}  // namespace

// Checks the shape first: from_chars alone would also take "inf" and "nan".
NumberReading readNumber(std::string_view text, Double& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first != last && *first == ' ') ++first;
  while (last != first && last[-1] == ' ') --last;
  const bool negative = first != last && *first == '-';
  if (first != last && *first == '+') ++first;  // from_chars takes '-' but not '+'
  const char* p = negative ? first + 1 : first;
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
  if (p == last && digits > 0 && digits <= 15) {
    static constexpr Double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    Double magnitude = Double(mantissa) / kPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return NumberReading::Number;
  }
  if (digits == 0) return NumberReading::NotANumber;
  if (p != last && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != last && (*p == '+' || *p == '-')) ++p;
    if (p == last || !isDigit(*p)) return NumberReading::NotANumber;
    while (p != last && isDigit(*p)) ++p;
  }
  if (p != last) return NumberReading::NotANumber;
  auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    if (isPastTheLargest(std::string_view(first, std::size_t(last - first)))) return NumberReading::Overflow;
    value = negative ? -0.0 : 0.0;
    return NumberReading::Number;
  }
  return result.ec == std::errc() && result.ptr == last ? NumberReading::Number : NumberReading::NotANumber;
}

bool parseNumber(std::string_view text, Double& value) { return readNumber(text, value) == NumberReading::Number; }

}  // namespace korvel

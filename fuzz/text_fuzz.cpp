// UTF-8, UTF-16 and windows-1252 conversions against references written here:
// decoding never yields invalid UTF-16 and replaces each maximal subpart of an
// ill-formed sequence with one U+FFFD; valid UTF-8 round-trips exactly; any
// UTF-16 encodes to valid UTF-8 that decodes back (a lone surrogate as
// U+FFFD); every windows-1252 byte round-trips; a cell's ANSI bytes are the
// same by every path.
#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "fuzz/windows1252.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/cell_text.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

constexpr char16_t kReplacement = 0xFFFD;

void appendCodePoint(String& out, char32_t cp) {
  if (cp < 0x10000) {
    out += char16_t(cp);
  } else {
    out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
    out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
  }
}

struct Decoded {
  String text;
  bool wellFormed = true;
};

// The well-formed byte sequences of the Unicode standard (its table 3-7):
// the lead byte fixes the length and the range of the second byte.
Decoded referenceDecode(std::string_view s) {
  Decoded d;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      d.text += char16_t(b);
      ++i;
      continue;
    }
    int need = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) need = 1;
    else if (b == 0xE0) need = 2, low = 0xA0;
    else if (b == 0xED) need = 2, high = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) need = 2;
    else if (b == 0xF0) need = 3, low = 0x90;
    else if (b == 0xF4) need = 3, high = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) need = 3;
    char32_t cp = b & (0x3F >> need);
    std::size_t j = i + 1;
    int taken = 0;
    for (; need > 0 && taken < need && j < s.size(); ++taken, ++j) {
      auto c = static_cast<unsigned char>(s[j]);
      if (c < low || c > high) break;
      cp = (cp << 6) | (c & 0x3F);
      low = 0x80, high = 0xBF;
    }
    if (need == 0 || taken < need) {
      // The lead byte and the continuation bytes that still fitted: one maximal subpart.
      d.text += kReplacement;
      d.wellFormed = false;
    } else {
      appendCodePoint(d.text, cp);
    }
    i = j;
  }
  return d;
}

bool isValidUtf16(StringView s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (isHighSurrogate(s[i]) && i + 1 < s.size() && isLowSurrogate(s[i + 1])) ++i;
    else if (isHighSurrogate(s[i]) || isLowSurrogate(s[i])) return false;
  }
  return true;
}

String lonesReplaced(StringView s) {
  String out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (isHighSurrogate(out[i]) && i + 1 < out.size() && isLowSurrogate(out[i + 1])) ++i;
    else if (isHighSurrogate(out[i]) || isLowSurrogate(out[i])) out[i] = kReplacement;
  }
  return out;
}

void checkUtf8(std::string_view bytes) {
  const Decoded reference = referenceDecode(bytes);
  const String decoded = fromUtf8(bytes);
  if (reference.wellFormed) {
    expect(decoded == reference.text, "valid UTF-8 decodes to other characters");
    expect(toUtf8(decoded) == bytes, "valid UTF-8 does not round-trip");
  } else {
    expect(decoded == reference.text, "ill-formed UTF-8 is not replaced by one U+FFFD per maximal subpart");
    expect(isValidUtf16(decoded), "decoding yields invalid UTF-16");
  }
}

void checkUtf16(std::string_view bytes) {
  String units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  const std::string encoded = toUtf8(units);
  expect(referenceDecode(encoded).wellFormed, "encoding yields ill-formed UTF-8");
  expect(fromUtf8(encoded) == lonesReplaced(units), "UTF-16 does not come back from UTF-8");

  const std::string ansi = toAnsi(units);
  expect(ansi == ansiOf(units), "toAnsi gives other bytes than windows-1252 has");
  CellText cell(units);
  expect(cell.text() == units, "a cell does not keep its text");
  std::string cellAnsi;
  cell.appendAnsi(cellAnsi);
  expect(cellAnsi == ansi, "a cell's ANSI bytes differ from its text's");
}

void checkAnsi(std::string_view bytes) {
  const String text = fromAnsi(bytes);
  expect(text.size() == bytes.size(), "windows-1252 is one character a byte");
  for (std::size_t i = 0; i < bytes.size(); ++i)
    expect(text[i] == charOfAnsiByte(static_cast<unsigned char>(bytes[i])), "a byte decodes to another character");

  std::string expected(bytes);
  expect(toAnsi(text) == expected, "windows-1252 bytes do not round-trip");

  // The same bytes as Latin-1 text, kept narrow in a cell: both conversions agree.
  String latin1(bytes.begin(), bytes.end());
  for (char16_t& c : latin1) c = char16_t(static_cast<unsigned char>(c));
  std::string viaLatin1;
  appendAnsiFromLatin1(bytes, viaLatin1);
  expect(viaLatin1 == toAnsi(latin1), "Latin-1 text converts to other bytes than its UTF-16");
  CellText cell(latin1);
  std::string cellAnsi;
  cell.appendAnsi(cellAnsi);
  expect(cellAnsi == viaLatin1, "a narrow cell's ANSI bytes differ from its text's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkUtf8(bytes);
  checkUtf16(bytes);
  checkAnsi(bytes);
  return 0;
}

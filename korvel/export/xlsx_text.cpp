// Carriage return is escaped too: an XML reader turns a raw one into a line
// feed. The writer gets a C string, so NUL must not stay raw either.
#include "korvel/export/xlsx_text.h"

#include <algorithm>
#include <type_traits>

#include "korvel/platform/base/text.h"

namespace korvel {
namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool isEscapedControl(unsigned char b) { return b < 0x20 && b != '\t' && b != '\n'; }

// The bytes of U+FFFE and U+FFFF start EF BF and end BE or BF.
bool isNonCharacterAt(const std::string& text, std::size_t at) {
  return at + 3 <= text.size() && text[at] == '\xEF' && text[at + 1] == '\xBF' &&
         (text[at + 2] == '\xBE' || text[at + 2] == '\xBF');
}

// Whether what stands at `at` is written starting with an underscore.
bool opensWithUnderscore(const std::string& text, std::size_t at) {
  return text[at] == '_' || isEscapedControl((unsigned char)text[at]) || isNonCharacterAt(text, at);
}

// Whether the underscore at `at` would open what a reader takes for an escape:
// "_x", hex digits, then an underscore of the text or of an escape written
// next. The format's escape has four digits; LibreOffice also decodes fewer.
bool opensLookAlike(const std::string& text, std::size_t at) {
  constexpr std::size_t kDigits = 4;
  if (at + 1 >= text.size() || text[at + 1] != 'x') return false;
  std::size_t digits = 0;
  while (digits < kDigits && at + 2 + digits < text.size() && isHexDigit(text[at + 2 + digits])) ++digits;
  return digits > 0 && at + 2 + digits < text.size() && opensWithUnderscore(text, at + 2 + digits);
}

void appendEscape(unsigned code, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "_x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
  out += '_';
}

bool needsEscaping(unsigned char b) { return b < 0x20 || b == '_' || b == 0xEF; }

void utf8Of(const CellText& cell, std::string& out) {
  out.clear();
  cell.read([&](const auto& kept) {
    if constexpr (std::is_same_v<std::decay_t<decltype(kept)>, Latin1View>) {
      for (unsigned char b : kept) {
        if (b < 0x80) {
          out += char(b);
        } else {
          out += char(0xC0 | (b >> 6));
          out += char(0x80 | (b & 0x3F));
        }
      }
    } else {
      out = toUtf8(kept);
    }
  });
}

}  // namespace

void xlsxTextOf(const CellText& cell, std::string& out) {
  utf8Of(cell, out);
  if (std::none_of(out.begin(), out.end(), [](char c) { return needsEscaping((unsigned char)c); })) return;
  std::string plain;
  plain.swap(out);
  for (std::size_t at = 0; at < plain.size(); ++at) {
    const unsigned char b = (unsigned char)plain[at];
    if (isEscapedControl(b)) {
      appendEscape(b, out);
    } else if (b == '_' && opensLookAlike(plain, at)) {
      out += "_x005F_";
    } else if (isNonCharacterAt(plain, at)) {
      appendEscape(plain[at + 2] == '\xBE' ? 0xFFFE : 0xFFFF, out);
      at += 2;
    } else {
      out += char(b);
    }
  }
}

}  // namespace korvel

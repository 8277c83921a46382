/*
 * Converts ids between text and KorvelGuid, and compares the two forms by parsing the text and
 * formatting both sides alike.
 */
#include "korvel/server/component/guid_text.h"

#include <cstdio>

#include "korvel/platform/base/text.h"

namespace korvel::component {

std::string formatGuid(const KorvelGuid& g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.data1),
                unsigned(g.data2), unsigned(g.data3), g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

std::optional<KorvelGuid> parseGuid(std::string_view text) {
  // 38 characters are the 36 of the bare form plus two braces.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = text[i];
    // Refuses both a missing dash at these four places and a dash anywhere else.
    if (dash != (c == '-')) return std::nullopt;
    if (dash) continue;
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return std::nullopt;
    digits += c;
  }
  // The loop leaves exactly 32 checked digits, so stoul cannot fail; the last byte, i = 7, reads
  // digits 30 and 31.
  auto field = [&](std::size_t at, std::size_t length) { return std::stoul(digits.substr(at, length), nullptr, 16); };
  KorvelGuid g{};
  g.data1 = uint32_t(field(0, 8));
  g.data2 = uint16_t(field(8, 4));
  g.data3 = uint16_t(field(12, 4));
  for (std::size_t i = 0; i < 8; ++i) g.data4[i] = uint8_t(field(16 + 2 * i, 2));
  return g;
}

bool sameGuid(const KorvelGuid& guid, StringView text) {
  const auto named = parseGuid(toUtf8(text));
  // Text that is no id equals nothing.
  return named && formatGuid(*named) == formatGuid(guid);
}

}  // namespace korvel::component

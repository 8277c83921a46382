// Conversions between the platform's UTF-16 strings, UTF-8, and the system's
// ANSI code page (windows-1252), plus the value-to-text rules used everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace korvel {

String fromUtf8(std::string_view utf8);
std::string toUtf8(StringView text);

// windows-1252: one byte per character; characters the code page lacks become '?'.
std::string toAnsi(StringView text);
void appendAnsi(StringView text, std::string& out);
// The same for text whose characters are all below 256, one byte each.
void appendAnsiFromLatin1(std::string_view latin1, std::string& out);
String fromAnsi(std::string_view bytes);
// The windows-1252 byte of one UTF-16 unit, or none when the code page lacks it.
std::optional<char> ansiByteOf(char16_t c);

// Text forms of numbers as a user expects them: integers without a decimal
// point, reals in their shortest round-trip form.
String integerText(LongLong value);
String realText(Double value);

// Reads a decimal number with optional surrounding spaces, sign, fraction and
// exponent; false for anything else (including "inf" and "nan").
bool parseNumber(std::string_view text, Double& value);

// Rounds to the nearest whole number, halves to the even neighbour.
Double roundHalfEven(Double value);

}  // namespace korvel

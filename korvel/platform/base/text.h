// Conversions between the platform's UTF-16 strings, UTF-8, and the system's
// ANSI code page (windows-1252), plus the value-to-text rules used everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvel/platform/base/types.h"

namespace korvel {

// Each ill-formed piece of the bytes (an overlong form, an encoded surrogate,
// a sequence past U+10FFFF, a lone or missing continuation byte) becomes one
// U+FFFD: the longest start of a well-formed sequence, or else a single byte.
String fromUtf8(std::string_view utf8);
// The same into out, replacing what it held: a reader converting text after
// text reuses one buffer.
void assignFromUtf8(std::string_view utf8, String& out);
// A lone surrogate, which UTF-8 has no form for, becomes U+FFFD.
std::string toUtf8(StringView text);

// Path names as the OS gives and takes them, any bytes at all: valid UTF-8 is
// read as fromUtf8 reads it, and each byte of an ill-formed piece (0x80 or
// above) becomes the lone surrogate U+DC00 + byte, U+DC80..U+DCFF. toPathBytes
// writes each of those lone surrogates back as its byte and all else as
// toUtf8 does, so toPathBytes(fromPathBytes(bytes)) == bytes for every name.
String fromPathBytes(std::string_view bytes);
std::string toPathBytes(StringView path);

// windows-1252: one byte per character; characters the code page lacks become '?'.
std::string toAnsi(StringView text);
// What becomes of U+0081, U+008D, U+008F, U+0090 and U+009D, whose bytes the
// code page leaves unassigned: the platform keeps each as its own byte, but a
// file whose readers decode it by the code page needs them as '?'.
enum class UnassignedBytes { Kept, AsQuestionMark };
void appendAnsi(StringView text, std::string& out, UnassignedBytes unassigned = UnassignedBytes::Kept);
// The same for text whose characters are all below 256, one byte each.
void appendAnsiFromLatin1(std::string_view latin1, std::string& out,
                          UnassignedBytes unassigned = UnassignedBytes::Kept);
// Bytes already in the code page, from index from on, with the unassigned ones as '?'.
void markUnassignedAnsiBytes(std::string& bytes, std::size_t from);
String fromAnsi(std::string_view bytes);
// The windows-1252 byte of one UTF-16 unit, or none when the code page lacks it.
std::optional<char> ansiByteOf(char16_t c);

// Text forms of values as a user expects them: integers without a decimal
// point, Booleans as True or False, and reals as spreadsheets and the
// platform's own conversion show them: at most 15 significant digits (7 for a
// Single), trailing zeros dropped, fixed notation unless the exponent is below
// -4 or at least the digit count, then E notation ("1E-05", "1.5E+16"); -0
// is "0".
String integerText(LongLong value);
String realText(Double value);
String singleText(Single value);
String booleanText(bool value);
// The same forms into out, replacing what it held.
void assignIntegerText(LongLong value, String& out);
void assignRealText(Double value, String& out);

// Room for any text writeRealText writes.
inline constexpr std::size_t kRealTextRoom = 32;
// realText's characters, ASCII, into buf; returns their end.
char* writeRealText(Double value, char* buf);

// What reading a text as a number found.
enum class NumberReading { Number, NotANumber, Overflow };

// Reads a decimal number with optional surrounding spaces, one sign, fraction
// and exponent; anything else (including "inf" and "nan") is NotANumber. A
// number past the range of a Double is Overflow and leaves value alone; one
// too small to tell from 0 reads as 0, as the runtime's conversion takes it.
NumberReading readNumber(std::string_view text, Double& value);
// The same with an overflow counted as no number, for readers that cannot fail.
bool parseNumber(std::string_view text, Double& value);

// Rounds to the nearest whole number, halves to the even neighbour.
Double roundHalfEven(Double value);

}  // namespace korvel

// Faults already known and being mended elsewhere. While a flag is true the
// targets step around that one case, so that a long run finds new faults
// instead of the same one again; set it to false once the mend is in.
#pragma once

namespace korvel::fuzz::known_fault {

// UTF-8 decoding takes overlong forms, encoded surrogates and sequences past
// U+10FFFF, and does not replace invalid sequences by maximal subparts.
inline constexpr bool Utf8InvalidForms = true;
// windows-1252 bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D do not survive a round trip.
inline constexpr bool UnassignedAnsiBytes = true;
// "+-1" reads as a number.
inline constexpr bool SignAfterPlus = true;
// A number past the range of a Double is a type mismatch (13), not an overflow (6).
inline constexpr bool OutOfRangeIsTypeMismatch = true;
// Found by these targets and reported: a number too small for a Double
// ("1e-400") is no number at all, though "1e-310" reads.
inline constexpr bool UnderflowIsNoNumber = true;
// Clip text ending in a line break empties the first cell of the next row.
inline constexpr bool ClipTrailingLineBreak = true;
// A text sort whose key cells hold no narrow text hands memcmp null pointers.
inline constexpr bool EmptyKeysMemcmp = true;
// Cell positions past the range of a Long wrap to negative values.
inline constexpr bool PositionsWrap = true;
// The HTML export writes characters outside windows-1252 as '?'.
inline constexpr bool HtmlLosesCharacters = true;

}  // namespace korvel::fuzz::known_fault

// The BIFF2 record numbers the checks of the writer and of the spreadsheet
// export look for, and the records' splitter they read files with.
#pragma once

#include <cstdint>
#include <string>

#include "testing/worksheet_records.h"

namespace korvel::fuzz {

namespace biff {
inline constexpr std::uint16_t Integer = 0x0002;
inline constexpr std::uint16_t Number = 0x0003;
inline constexpr std::uint16_t Label = 0x0004;
inline constexpr std::uint16_t Bof = 0x0009;
inline constexpr std::uint16_t Eof = 0x000A;
inline constexpr std::uint16_t Protect = 0x0012;
inline constexpr std::uint16_t Header = 0x0014;
inline constexpr std::uint16_t Footer = 0x0015;
inline constexpr std::uint16_t HorizontalPageBreaks = 0x001B;
inline constexpr std::uint16_t Format = 0x001E;
inline constexpr std::uint16_t FormatCount = 0x001F;
inline constexpr std::uint16_t ColWidth = 0x0024;
inline constexpr std::uint16_t PrintGridLines = 0x002B;
inline constexpr std::uint16_t Font = 0x0031;
inline constexpr std::uint16_t CodePage = 0x0042;
inline constexpr std::uint16_t CellFormat = 0x0043;
}  // namespace biff

using testing::splitRecords;
using testing::wordAt;
using testing::WorksheetRecord;

inline void appendWord(std::string& out, std::uint16_t value) {
  out += char(value & 0xFF);
  out += char(value >> 8);
}

}  // namespace korvel::fuzz

// A BIFF2 worksheet split back into its records by their lengths: the checks
// of the writer and of the spreadsheet export read files through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

struct BiffRecord {
  std::uint16_t number;
  std::string body;
  friend bool operator==(const BiffRecord&, const BiffRecord&) = default;
};

inline std::uint16_t wordAt(std::string_view bytes, std::size_t at) {
  return std::uint16_t(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

inline void appendWord(std::string& out, std::uint16_t value) {
  out += char(value & 0xFF);
  out += char(value >> 8);
}

// The records of a file, or nothing when their lengths do not split it exactly.
inline std::optional<std::vector<BiffRecord>> splitRecords(std::string_view file) {
  std::vector<BiffRecord> records;
  for (std::size_t at = 0; at < file.size();) {
    if (file.size() - at < 4) return std::nullopt;
    std::uint16_t number = wordAt(file, at), length = wordAt(file, at + 2);
    at += 4;
    if (file.size() - at < length) return std::nullopt;
    records.push_back({number, std::string(file.substr(at, length))});
    at += length;
  }
  return records;
}

}  // namespace korvel::fuzz

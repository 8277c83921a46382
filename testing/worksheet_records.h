// A worksheet file split back into its records by their lengths, for the
// checks of the writer and of the spreadsheet export, in tests and fuzz
// targets alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::testing {

struct WorksheetRecord {
  std::uint16_t number;
  std::string body;
  friend bool operator==(const WorksheetRecord&, const WorksheetRecord&) = default;
};

inline std::uint16_t wordAt(std::string_view bytes, std::size_t at) {
  return std::uint16_t(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The records of a file, or nothing when their lengths do not split it exactly.
inline std::optional<std::vector<WorksheetRecord>> splitRecords(std::string_view file) {
  std::vector<WorksheetRecord> records;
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

}  // namespace korvel::testing

// Helpers of the export tests: file bytes, a record splitter for worksheet
// files, file channels that fail on demand, and grids filled from tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/file_channels.h"
#include "platform/flex_grid.h"
#include "platform/text.h"

namespace korvel::testing {

inline std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline String pathText(const std::filesystem::path& path) { return fromPathBytes(path.string()); }

// Bytes from text like "04 00 0B".
inline std::string bytesOf(const std::string& hex) {
  std::istringstream in(hex);
  std::string bytes;
  unsigned value;
  while (in >> std::hex >> value) bytes.push_back(char(value));
  return bytes;
}

// Text like "04 00 0B" from bytes, for readable failures.
inline std::string hexOf(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

struct WorksheetRecord {
  std::uint16_t number;
  std::string body;
  friend bool operator==(const WorksheetRecord&, const WorksheetRecord&) = default;
};

inline std::uint16_t wordAt(const std::string& bytes, std::size_t at) {
  return std::uint16_t(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Splits a worksheet file into its records; a record cut short fails the test.
inline std::vector<WorksheetRecord> recordsOf(const std::string& bytes) {
  std::vector<WorksheetRecord> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (at + 4 > bytes.size()) {
      ADD_FAILURE() << "a record header is cut short at byte " << at;
      break;
    }
    std::uint16_t number = wordAt(bytes, at);
    std::size_t length = wordAt(bytes, at + 2);
    if (at + 4 + length > bytes.size()) {
      ADD_FAILURE() << "the body of record " << number << " is cut short at byte " << at;
      break;
    }
    records.push_back({number, bytes.substr(at + 4, length)});
    at += 4 + length;
  }
  return records;
}

inline std::vector<std::uint16_t> numbersOf(const std::vector<WorksheetRecord>& records) {
  std::vector<std::uint16_t> numbers;
  for (const auto& r : records) numbers.push_back(r.number);
  return numbers;
}

// Real file channels whose writes can be made to fail with a chosen number.
class FailingFileChannels : public FileChannels {
 public:
  // Puts after the first putsAllowed raise failure; -1 lets every Put through.
  Long putsAllowed = -1;
  Long failure = ErrorNumber::DiskFull;
  Long puts = 0;

  Integer FreeFile() override { return real_->FreeFile(); }
  void Open(Integer channel, StringView path, Long recordLength) override { real_->Open(channel, path, recordLength); }
  void Close(Integer channel) override { real_->Close(channel); }
  void Put(Integer channel, Long position, const std::string& bytes) override {
    countPut();
    real_->Put(channel, position, bytes);
  }
  void Put(Integer channel, const std::string& bytes) override {
    countPut();
    real_->Put(channel, bytes);
  }
  void PutRecord(Integer channel, Long record, const std::string& bytes) override {
    countPut();
    real_->PutRecord(channel, record, bytes);
  }
  std::string GetRecord(Integer channel, Long record) override { return real_->GetRecord(channel, record); }
  std::string Get(Integer channel, Long count) override { return real_->Get(channel, count); }
  bool Eof(Integer channel) override { return real_->Eof(channel); }
  LongLong Lof(Integer channel) override { return real_->Lof(channel); }
  bool FileExists(StringView path) override { return real_->FileExists(path); }
  void Kill(StringView path) override { real_->Kill(path); }

 private:
  void countPut() {
    if (putsAllowed >= 0 && puts >= putsAllowed) raise(failure);
    ++puts;
  }
  std::unique_ptr<FileChannels> real_ = NewPosixFileChannels();
};

using CellTable = std::vector<std::vector<String>>;

// Sizes the grid to the table and puts each text in its cell.
inline void fill(FlexGrid& grid, const CellTable& cells) {
  grid.put_FixedRows(0);
  grid.put_FixedCols(0);
  grid.put_Rows(Long(cells.size()));
  grid.put_Cols(cells.empty() ? 0 : Long(cells[0].size()));
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c) grid.put_TextMatrix(Long(r), Long(c), cells[r][c]);
}

}  // namespace korvel::testing

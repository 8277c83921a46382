// ExcelFile: writes one BIFF2 worksheet as a flat run of records through the
// file channels. Every operation reports a failure as its error number, never by raising.
#pragma once

#include <string>
#include <vector>

#include "korvel/platform/base/variant.h"
#include "korvel/platform/services/file_channels.h"
#include "korvel/platform/surface/cell_text.h"

namespace korvel {

// ValueType of WriteValue: the cell record to write.
namespace ExcelValueType {
// A whole number, a real number, a text.
inline constexpr Long Integer = 0;
inline constexpr Long Number = 1;
inline constexpr Long Text = 2;
}  // namespace ExcelValueType

// Margin of SetMargin: the margin record's number.
namespace ExcelMargin {
// The left, right, top and bottom margins.
inline constexpr Long Left = 0x26;
inline constexpr Long Right = 0x27;
inline constexpr Long Top = 0x28;
inline constexpr Long Bottom = 0x29;
}  // namespace ExcelMargin

// A BIFF2 worksheet file, written through the file channels.
class ExcelFile {
 public:
  // The highest row and column numbers a cell record can hold.
  static constexpr Long LastRow = 65536;
  static constexpr Long LastColumn = 65536;
  // The longest text a record can hold.
  static constexpr std::size_t MaxTextLength = 255;

  // A writer with no file open yet; its channels come from files.
  explicit ExcelFile(FileChannels& files);
  ExcelFile(const ExcelFile&) = delete;
  ExcelFile& operator=(const ExcelFile&) = delete;
  // A writer released while its file is open hands over what it holds and closes the channel.
  ~ExcelFile();

  // Replaces the file and writes BOF, CODEPAGE, FORMATCOUNT and the 24 default formats.
  Integer CreateFile(StringView FileName);
  // Writes HORIZONTALPAGEBREAKS (when any were recorded) and EOF, and closes the channel.
  Integer CloseFile();
  // Records a 1-based row as the first row of a new page; written by CloseFile.
  Integer InsertHorizPageBreak(Long lrow);
  // One INTEGER, NUMBER or LABEL record (ValueType 0, 1, 2); any other type writes nothing.
  Integer WriteValue(Long ValueType, Long CellFontUsed, Long Alignment, Long HiddenLocked, Long lrow, Long lcol,
                     const Variant& value, Long CellFormat);
  // A LABEL record of text already in the ANSI code page; the five bytes the
  // code page leaves unassigned are written as '?'.
  Integer WriteText(Long CellFontUsed, Long Alignment, Long HiddenLocked, Long lrow, Long lcol,
                    std::string_view ansiText, Long CellFormat);
  // The same for a grid cell's text, converted straight into the record: an
  // export writes one per cell.
  Integer WriteCellText(Long CellFontUsed, Long Alignment, Long HiddenLocked, Long lrow, Long lcol,
                        const CellText& text, Long CellFormat);
  Integer SetMargin(Long Margin, Double MarginValue);
  // A 16-bit 0 on success, the 32-bit error number on failure.
  Variant SetColumnWidth(unsigned char FirstColumn, unsigned char LastColumn, Integer WidthValue);
  Integer SetFont(StringView FontName, Integer FontHeight, Long FontFormat);
  Integer SetHeader(StringView HeaderText);
  Integer SetFooter(StringView FooterText);
  // Write-only Boolean properties; their failures pass silently.
  void put_PrintGridLines(Boolean v);
  void put_ProtectSpreadsheet(Boolean v);

 private:
  void WriteDefaultFormats();
  // Appends one record to the file: the record number, the body's length, the body.
  void writeRecord(std::uint16_t number, const std::string& body);
  // A LABEL record whose text appendText appends in the code page, the unassigned bytes as '?'.
  template <class AppendText>
  void writeLabel(std::uint16_t row, std::uint16_t col, Long HiddenLocked, LongLong formatAndFont, Long Alignment,
                  AppendText&& appendText);
  // Appends the cell record built in body_, after the one cell format record.
  void writeCellRecord(std::uint16_t number);
  void writeCellFormatOnce();
  // Raises the error a record written now would meet: no open file, or an earlier write failure.
  void requireWritable() const;
  void flush();
  void closeChannel();

  FileChannels& files_;
  Integer FileChannel = 0;
  bool channelOpen_ = false;
  std::vector<std::uint16_t> PageBreakRows;
  Integer PageBreakCount = 0;
  bool cellFormatWritten_ = false;
  // Records not yet handed to the channel; kept so a cell costs no system call.
  std::string pending_;
  // The body of a number cell's record being built, its room kept from cell to cell.
  std::string body_;
  // The first file failure; once set, every later record reports it.
  Long writeFailure_ = 0;
};

}  // namespace korvel

// Records are checked and built whole before any byte leaves, so a refused
// value writes nothing. They collect in memory and reach the channel in large
// pieces: a worksheet of half a million cells would otherwise cost half a
// million system calls. A failed piece poisons the writer, since the records
// after a gap would describe a damaged file.
#include "korvel/export/excel_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"

namespace korvel {
namespace {

namespace Record {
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
}  // namespace Record

constexpr std::uint16_t kBiffVersion = 2;
constexpr std::uint16_t kWorksheet = 0x0010;
constexpr std::uint16_t kWindows1252 = 1252;
constexpr std::size_t kFlushSize = std::size_t(1) << 20;

// Index i is format number i of attribute byte 2.
constexpr std::array<std::string_view, 24> DefaultFormats = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    R"(#,##0\ "$";\-#,##0\ "$")",
    R"(#,##0\ "$";[Red]\-#,##0\ "$")",
    R"(#,##0.00\ "$";\-#,##0.00\ "$")",
    R"(#,##0.00\ "$";[Red]\-#,##0.00\ "$")",
    "0%",
    "0.00%",
    "0.00E+00",
    "dd/mm/yy",
    R"(dd/\ mmm\ yy)",
    R"(dd/\ mmm)",
    R"(mmm\ yy)",
    R"(h:mm\ AM/PM)",
    R"(h:mm:ss\ AM/PM)",
    "hh:mm",
    "hh:mm:ss",
    R"(dd/mm/yy\ hh:mm)",
    "##0.0E+0",
    "mm:ss",
    "@",
};

void appendWord(std::string& out, std::uint16_t value) {
  out += char(value & 0xFF);
  out += char(value >> 8);
}

// The two bytes of a 16-bit value, low byte first.
std::string MKI(std::uint16_t value) {
  std::string bytes;
  appendWord(bytes, value);
  return bytes;
}

std::string doubleBytes(Double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = char((bits >> (8 * i)) & 0xFF);
  return bytes;
}

[[noreturn]] void overflow() { raise(ErrorNumber::Overflow); }

char byteField(LongLong value) {
  if (value < 0 || value > 255) overflow();
  return char(value);
}

// A 1-based row or column number as its 0-based 16-bit field.
std::uint16_t indexField(Long number, Long last) {
  if (number < 1 || number > last) overflow();
  return std::uint16_t(number - 1);
}

Integer integerField(LongLong value) {
  if (value < INT16_MIN || value > INT16_MAX) overflow();
  return Integer(value);
}

void checkTextLength(std::string_view bytes) {
  if (bytes.size() > ExcelFile::MaxTextLength) overflow();
}

// windows-1252 leaves five bytes unassigned; the platform's conversion keeps
// the C1 controls there, but a reader decoding by the CODEPAGE record refuses
// the whole file over one of them, so they become '?' as any other character
// outside the code page does.
void appendReadableBytes(std::string_view bytes, std::string& out) {
  const std::size_t at = out.size();
  out += bytes;
  markUnassignedAnsiBytes(out, at);
}

// The count byte and one windows-1252 byte per character.
std::string textField(std::string_view bytes) {
  checkTextLength(bytes);
  std::string field(1, char(bytes.size()));
  appendReadableBytes(bytes, field);
  return field;
}

// Row, column and the three attribute bytes that open every cell record.
void cellFields(std::string& body, std::uint16_t row, std::uint16_t col, Long HiddenLocked, LongLong formatAndFont,
                Long Alignment) {
  char attributes[3] = {byteField(HiddenLocked), byteField(formatAndFont), byteField(Alignment)};
  body.clear();
  appendWord(body, row);
  appendWord(body, col);
  body.append(attributes, 3);
}

// Runs one operation and gives its failure as the error number.
template <class Step>
Long reported(Step&& step) {
  try {
    step();
    return 0;
  } catch (const Error& e) {
    return e.number();
  } catch (const std::bad_alloc&) {
    return ErrorNumber::OutOfMemory;
  }
}

}  // namespace

ExcelFile::ExcelFile(FileChannels& files) : files_(files) {}

ExcelFile::~ExcelFile() { closeChannel(); }

Integer ExcelFile::CreateFile(StringView FileName) {
  return Integer(reported([&] {
    closeChannel();
    FileChannel = files_.FreeFile();
    files_.Open(FileChannel, FileName);
    // Open never truncates, so a file with contents makes way for a new one.
    // An empty one stays as it is, with its access and its locks: a
    // replacement's temporary file arrives that way.
    if (files_.Lof(FileChannel) > 0) {
      files_.Close(FileChannel);
      files_.Kill(FileName);
      files_.Open(FileChannel, FileName);
    }
    channelOpen_ = true;
    cellFormatWritten_ = false;
    writeFailure_ = 0;
    writeRecord(Record::Bof, MKI(kBiffVersion) + MKI(kWorksheet));
    writeRecord(Record::CodePage, MKI(kWindows1252));
    WriteDefaultFormats();
    PageBreakRows.clear();
    PageBreakCount = 0;
  }));
}

void ExcelFile::WriteDefaultFormats() {
  writeRecord(Record::FormatCount, MKI(std::uint16_t(DefaultFormats.size() - 1)));
  for (std::string_view format : DefaultFormats) writeRecord(Record::Format, textField(format));
}

Integer ExcelFile::CloseFile() {
  if (FileChannel == 0) return 0;
  Long failure = reported([&] {
    if (PageBreakCount > 0) {
      // Sorted as the unsigned indexes they are, so rows past 32768 keep their order too.
      std::vector<std::uint16_t> rows = PageBreakRows;
      std::sort(rows.begin(), rows.end());
      integerField(2 * Long(PageBreakCount) + 2);  // the body's length must fit a signed 16-bit field
      std::string body = MKI(std::uint16_t(PageBreakCount));
      for (std::uint16_t row : rows) body += MKI(row);
      writeRecord(Record::HorizontalPageBreaks, body);
    }
    writeRecord(Record::Eof, {});
    flush();
    channelOpen_ = false;
    files_.Close(FileChannel);
  });
  closeChannel();
  return Integer(failure);
}

Integer ExcelFile::InsertHorizPageBreak(Long lrow) {
  return Integer(reported([&] {
    std::uint16_t row = indexField(lrow, LastRow);
    if (PageBreakCount == INT16_MAX) overflow();
    PageBreakRows.push_back(row);
    ++PageBreakCount;
  }));
}

Integer ExcelFile::WriteValue(Long ValueType, Long CellFontUsed, Long Alignment, Long HiddenLocked, Long lrow,
                              Long lcol, const Variant& value, Long CellFormat) {
  return Integer(reported([&] {
    std::uint16_t row = indexField(lrow, LastRow);
    std::uint16_t col = indexField(lcol, LastColumn);
    switch (ValueType) {
      case ExcelValueType::Integer:
        cellFields(body_, row, col, HiddenLocked, LongLong(CellFormat) + CellFontUsed, Alignment);
        appendWord(body_, std::uint16_t(value.toInteger()));
        return writeCellRecord(Record::Integer);
      case ExcelValueType::Number:
        cellFields(body_, row, col, HiddenLocked, LongLong(CellFormat) + CellFontUsed, Alignment);
        body_ += doubleBytes(value.toDouble());
        return writeCellRecord(Record::Number);
      case ExcelValueType::Text: {
        const String* held = value.get_if<String>();
        const String made = held ? String() : value.toString();
        return writeLabel(row, col, HiddenLocked, LongLong(CellFormat) + CellFontUsed, Alignment, [&](std::string& out) {
          appendAnsi(held ? *held : made, out, UnassignedBytes::AsQuestionMark);
        });
      }
      default:
        return;
    }
  }));
}

Integer ExcelFile::WriteText(Long CellFontUsed, Long Alignment, Long HiddenLocked, Long lrow, Long lcol,
                             std::string_view ansiText, Long CellFormat) {
  return Integer(reported([&] {
    std::uint16_t row = indexField(lrow, LastRow);
    std::uint16_t col = indexField(lcol, LastColumn);
    writeLabel(row, col, HiddenLocked, LongLong(CellFormat) + CellFontUsed, Alignment,
               [&](std::string& out) { appendReadableBytes(ansiText, out); });
  }));
}

Integer ExcelFile::WriteCellText(Long CellFontUsed, Long Alignment, Long HiddenLocked, Long lrow, Long lcol,
                                 const CellText& text, Long CellFormat) {
  return Integer(reported([&] {
    std::uint16_t row = indexField(lrow, LastRow);
    std::uint16_t col = indexField(lcol, LastColumn);
    writeLabel(row, col, HiddenLocked, LongLong(CellFormat) + CellFontUsed, Alignment,
               [&](std::string& out) { text.appendAnsi(out, UnassignedBytes::AsQuestionMark); });
  }));
}

// Built straight into the pending bytes, the text converted in place, so a
// cell costs one pass over its text.
template <class AppendText>
void ExcelFile::writeLabel(std::uint16_t row, std::uint16_t col, Long HiddenLocked, LongLong formatAndFont,
                           Long Alignment, AppendText&& appendText) {
  const char head[] = {char(Record::Label & 0xFF),
                       char(Record::Label >> 8),
                       0,
                       0,
                       char(row & 0xFF),
                       char(row >> 8),
                       char(col & 0xFF),
                       char(col >> 8),
                       byteField(HiddenLocked),
                       byteField(formatAndFont),
                       byteField(Alignment),
                       0};
  requireWritable();
  const std::size_t start = pending_.size();
  pending_.append(head, sizeof head);
  appendText(pending_);
  const std::size_t textLength = pending_.size() - start - sizeof head;
  if (textLength > MaxTextLength) {
    pending_.resize(start);
    overflow();
  }
  const std::size_t length = 8 + textLength;
  pending_[start + 2] = char(length & 0xFF);
  pending_[start + 3] = char(length >> 8);
  pending_[start + sizeof head - 1] = char(textLength);
  if (!cellFormatWritten_) {  // once a file: the format record goes before the first cell
    std::string label = pending_.substr(start);
    pending_.resize(start);
    writeCellFormatOnce();
    pending_ += label;
  }
  if (pending_.size() >= kFlushSize) flush();
}

void ExcelFile::writeCellRecord(std::uint16_t number) {
  requireWritable();
  writeCellFormatOnce();
  writeRecord(number, body_);
}

// Readers that map a cell's format slot to a format record need one to exist.
void ExcelFile::writeCellFormatOnce() {
  if (cellFormatWritten_) return;
  writeRecord(Record::CellFormat, std::string(4, '\0'));
  cellFormatWritten_ = true;
}

Integer ExcelFile::SetMargin(Long Margin, Double MarginValue) {
  return Integer(reported([&] {
    Integer number = integerField(Margin);
    writeRecord(std::uint16_t(number), doubleBytes(MarginValue));
  }));
}

Variant ExcelFile::SetColumnWidth(unsigned char FirstColumn, unsigned char LastColumn, Integer WidthValue) {
  Long failure = reported([&] {
    char first = byteField(Long(FirstColumn) - 1);
    char last = byteField(Long(LastColumn) - 1);
    Integer width = integerField(LongLong(WidthValue) * 256);
    writeRecord(Record::ColWidth, std::string{first, last} + MKI(std::uint16_t(width)));
  });
  if (failure != 0) return Variant(failure);
  return Variant(Integer(0));
}

Integer ExcelFile::SetFont(StringView FontName, Integer FontHeight, Long FontFormat) {
  return Integer(reported([&] {
    Integer height = integerField(Long(FontHeight) * 20);
    char attributes = byteField(FontFormat);
    std::string name = textField(toAnsi(FontName));
    writeRecord(Record::Font, MKI(std::uint16_t(height)) + attributes + '\0' + name);
  }));
}

Integer ExcelFile::SetHeader(StringView HeaderText) {
  return Integer(reported([&] { writeRecord(Record::Header, textField(toAnsi(HeaderText))); }));
}

Integer ExcelFile::SetFooter(StringView FooterText) {
  return Integer(reported([&] { writeRecord(Record::Footer, textField(toAnsi(FooterText))); }));
}

void ExcelFile::put_PrintGridLines(Boolean v) {
  reported([&] { writeRecord(Record::PrintGridLines, MKI(v ? 1 : 0)); });
}

void ExcelFile::put_ProtectSpreadsheet(Boolean v) {
  reported([&] { writeRecord(Record::Protect, MKI(v ? 1 : 0)); });
}

void ExcelFile::requireWritable() const {
  if (!channelOpen_) raise(ErrorNumber::BadFileNameOrNumber);
  if (writeFailure_ != 0) raise(writeFailure_);
}

void ExcelFile::writeRecord(std::uint16_t number, const std::string& body) {
  requireWritable();
  appendWord(pending_, number);
  appendWord(pending_, std::uint16_t(body.size()));
  pending_ += body;
  if (pending_.size() >= kFlushSize) flush();
}

void ExcelFile::flush() {
  if (pending_.empty()) return;
  try {
    files_.Put(FileChannel, pending_);
    pending_.clear();
  } catch (const Error& e) {
    writeFailure_ = e.number();
    pending_.clear();
    throw;
  }
}

void ExcelFile::closeChannel() {
  if (!channelOpen_) return;
  reported([&] { flush(); });
  channelOpen_ = false;
  reported([&] { files_.Close(FileChannel); });
}

}  // namespace korvel

// ExcelFile driven by any sequence of calls with any arguments. Every call
// reports 0 or one of the numbers its contract names, 0 exactly when its
// arguments fit their fields and a file is open; and the file, split back by
// the records' lengths, holds exactly the records of the calls that reported
// 0, in call order, each with the fields its arguments give.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "korvel/export/excel_file.h"
#include "fuzz/biff_records.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_files.h"
#include "fuzz/windows1252.h"
#include "korvel/platform/base/font.h"
#include "korvel/platform/base/text.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

// What the file must hold, built from the calls that reported 0.
class Model {
 public:
  bool open = false;          // a file is open for writing
  bool anyFile = false;       // some CreateFile made the file
  bool channelTaken = false;  // some CreateFile took a channel (each of the paths here is tested and opened)
  std::vector<WorksheetRecord> records;
  // Rows counted from 0, in call order; they become a record when CloseFile succeeds.
  std::vector<std::uint16_t> pageBreaks;

  // Starts the model over, as a new file replaces the one before it, even one still open. The 3
  // records and 24 formats make the 27 opening records; their bodies stay empty because the final
  // comparison checks just their numbers.
  void created() {
    open = anyFile = true;
    cellFormat_ = false;
    pageBreaks.clear();
    records = {{biff::Bof, {}}, {biff::CodePage, {}}, {biff::FormatCount, {}}};
    for (int i = 0; i < 24; ++i) records.push_back({biff::Format, {}});
  }
  void add(std::uint16_t number, std::string body) { records.push_back({number, std::move(body)}); }
  // A cell record, after the one cell format record the first cell brings.
  void addCell(std::uint16_t number, std::string body) {
    // The four zero bytes are compared with the file. A refused cell brings no format record,
    // since settle comes here only for a call that reported 0.
    if (!cellFormat_) add(biff::CellFormat, std::string(4, '\0'));
    cellFormat_ = true;
    add(number, std::move(body));
  }

 private:
  bool cellFormat_ = false;
};

// The errors a call's arguments give, whatever the file.
struct Faults {
  // A set, because several arguments can be wrong at once: any of their numbers is accepted, which
  // leaves the writer free to check them in any order.
  std::set<Long> numbers;
  void overflowUnless(bool fits) {
    if (!fits) numbers.insert(ErrorNumber::Overflow);
  }
  // Runs the conversion the writer has to make of the same value and keeps the number it raises,
  // so the model needs no conversion rules of its own.
  template <class Convert>
  void conversion(Convert&& convert) {
    Long raised = 0;
    if (!completes(convert, &raised)) numbers.insert(raised);
  }
};

bool isByte(LongLong v) { return v >= 0 && v <= 255; }
bool isInteger(LongLong v) { return v >= INT16_MIN && v <= INT16_MAX; }
// Up to 65536 because the file counts from 0: 65536 is stored as 65535, the largest 16-bit word.
bool isIndex(Long v) { return v >= 1 && v <= 65536; }

// The seven bytes that open a cell record: row and column as words counted from 0, low byte first,
// then three single bytes. Row 1, column 2 begins 00 00 01 00. Arguments out of range are cut
// short here without harm, as settle uses the body only when there are no faults. Subtracting in
// LongLong keeps the smallest Long from overflowing.
std::string cellFields(Long row, Long col, Long hiddenLocked, LongLong formatAndFont, Long alignment) {
  std::string body;
  appendWord(body, std::uint16_t(LongLong(row) - 1));
  appendWord(body, std::uint16_t(LongLong(col) - 1));
  body += char(hiddenLocked);
  body += char(formatAndFont);
  body += char(alignment);
  return body;
}

// One length byte, then the text; this is why 255 is the longest text that fits.
std::string textField(const std::string& ansi) { return char(ansi.size()) + asWorksheetBytes(ansi); }

// The eight bytes of the value, lowest first, so 1.0 ends in F0 3F. Comparing bytes instead of
// values lets a NaN match itself.
std::string doubleField(Double v) {
  std::string body;
  auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) body += char((bits >> (8 * i)) & 0xFF);
  return body;
}

// The record a call writes at once, if any.
struct Written {
  std::uint16_t number = 0;
  std::string body;
  // Sends the record through addCell, which puts the cell format record before the first cell.
  bool cell = false;
};

// Checks a result against the faults the arguments give and records what the file gains.
void settle(Model& model, Long result, const Faults& faults, const std::optional<Written>& written, const char* call) {
  std::set<Long> allowed = faults.numbers;
  // Only a call that writes a record at once needs an open file. The number joins the argument
  // faults, so with both wrong either one is accepted.
  if (written && !model.open) allowed.insert(ErrorNumber::BadFileNameOrNumber);
  if (allowed.empty()) {
    expect(result == 0, std::string(call) + " fails on arguments that fit");
    // The file is open here: with a record to write and no file, allowed would not be empty.
    if (written && written->cell) model.addCell(written->number, written->body);
    else if (written) model.add(written->number, written->body);
  } else {
    // This also catches a call that reports 0 though its arguments do not fit, since 0 is not
    // among the allowed numbers.
    expect(allowed.count(result) == 1,
           std::string(call) + " reports " + std::to_string(result) + ", not a number its arguments give");
  }
}

void writeValue(FuzzInput& in, ExcelFile& sheet, Model& model, std::span<const ObjectRef> objects) {
  // The range reaches one past each end of the valid types 0 to 2, so unknown types are tried too.
  const Long type = in.inRange(-1, 3), font = in.number(), alignment = in.number(), hidden = in.number();
  const Long row = in.number(), col = in.number(), format = in.number();
  const Variant value = anyVariant(in, objects);
  const Long result = sheet.WriteValue(type, font, alignment, hidden, row, col, value, format);
  Faults faults;
  faults.overflowUnless(isIndex(row) && isIndex(col));
  // An unknown type still has its row and column checked, but writes nothing: it must report 0
  // when they fit, even with no file open.
  if (type < 0 || type > 2) return settle(model, result, faults, std::nullopt, "WriteValue of no record type");
  // The two share one byte, so their sum has to fit and not each alone: format 300 with font -50
  // gives 250 and passes. The sum is wide because two Longs can exceed a Long.
  const LongLong formatAndFont = LongLong(format) + font;
  faults.overflowUnless(isByte(hidden) && isByte(formatAndFont) && isByte(alignment));
  std::string body = cellFields(row, col, hidden, formatAndFont, alignment);
  if (type == 0) {
    Integer v = 0;
    faults.conversion([&] { v = value.toInteger(); });
    appendWord(body, std::uint16_t(v));
    return settle(model, result, faults, Written{biff::Integer, body, true}, "WriteValue of an integer");
  }
  if (type == 1) {
    Double v = 0;
    faults.conversion([&] { v = value.toDouble(); });
    return settle(model, result, faults, Written{biff::Number, body + doubleField(v), true}, "WriteValue of a number");
  }
  std::string ansi;
  // When the conversion raises, ansi stays empty, so the length check below adds no second number.
  faults.conversion([&] { ansi = toAnsi(value.toString()); });
  faults.overflowUnless(ansi.size() <= 255);
  settle(model, result, faults, Written{biff::Label, body + textField(ansi), true}, "WriteValue of a text");
}

// A text given as its ANSI bytes, or as a grid cell's text.
void writeText(FuzzInput& in, ExcelFile& sheet, Model& model) {
  const Long font = in.number(), alignment = in.number(), hidden = in.number();
  const Long row = in.number(), col = in.number(), format = in.number();
  const String text = in.text(260);
  const std::string ansi = toAnsi(text);
  const bool ofCell = in.inRange(0, 1) == 1;
  // Both entry points are held to the same faults and the same record.
  const Long result = ofCell ? sheet.WriteCellText(font, alignment, hidden, row, col, CellText(text), format)
                             : sheet.WriteText(font, alignment, hidden, row, col, ansi, format);
  Faults faults;
  const LongLong formatAndFont = LongLong(format) + font;
  faults.overflowUnless(isIndex(row) && isIndex(col) && isByte(hidden) && isByte(formatAndFont) && isByte(alignment) &&
                        ansi.size() <= 255);
  settle(model, result, faults,
         Written{biff::Label, cellFields(row, col, hidden, formatAndFont, alignment) + textField(ansi), true},
         ofCell ? "WriteCellText" : "WriteText");
}

void call(FuzzInput& in, ExcelFile& sheet, Model& model, std::span<const ObjectRef> objects) {
  // A path that can be written, one in a folder that does not exist, and a folder itself.
  const std::filesystem::path targets[] = {scratch() / "sheet.xls", scratch() / "missing" / "sheet.xls", scratch()};
  switch (in.inRange(0, 11)) {
    case 0: {
      const std::size_t which = std::size_t(in.inRange(0, 2));
      const Long result = sheet.CreateFile(targets[which].u16string());
      model.channelTaken = true;
      if (which == 0) {
        expect(result == 0, "CreateFile fails on a path it may write");
        model.created();
      } else {
        expect(result != 0, "CreateFile succeeds on a path it cannot write");
        // A failed CreateFile also ends the file that was open before it. The records stay in the
        // model, because that earlier file remains on disk, without the page breaks and end record
        // that CloseFile would add.
        model.open = false;
      }
      return;
    }
    case 1: {
      const Long result = sheet.CloseFile();
      if (!model.open) {
        // Before any CreateFile has run, closing does nothing and reports 0; afterwards, closing
        // with no file open is an error, a second CloseFile included.
        expect(result == (model.channelTaken ? ErrorNumber::BadFileNameOrNumber : 0),
               "CloseFile with no file open reports " + std::to_string(result));
        return;
      }
      expect(result == 0, "CloseFile of an open worksheet fails");
      // Page breaks go out together at the close: their count, then the rows in ascending order,
      // duplicates kept. Breaks before rows 20 and 10 give the words 2, 9, 19.
      if (!model.pageBreaks.empty()) {
        std::string body;
        appendWord(body, std::uint16_t(model.pageBreaks.size()));
        std::vector<std::uint16_t> rows = model.pageBreaks;
        std::sort(rows.begin(), rows.end());
        for (std::uint16_t row : rows) appendWord(body, row);
        model.add(biff::HorizontalPageBreaks, body);
      }
      model.add(biff::Eof, {});
      model.open = false;
      return;
    }
    case 2: {
      const Long row = in.number();
      const Long result = sheet.InsertHorizPageBreak(row);
      Faults faults;
      faults.overflowUnless(isIndex(row) && model.pageBreaks.size() < INT16_MAX);
      settle(model, result, faults, std::nullopt, "InsertHorizPageBreak");
      // Kept even when no file is open, since the call then succeeds as well; the next created()
      // drops such breaks.
      if (result == 0) model.pageBreaks.push_back(std::uint16_t(row - 1));
      return;
    }
    case 3: return writeValue(in, sheet, model, objects);
    case 4: return writeText(in, sheet, model);
    case 5: {
      const Long margin = in.number();
      const Double value = in.raw<Double>();
      Faults faults;
      faults.overflowUnless(isInteger(margin));
      // The margin argument is itself the record number, so any 16-bit value is accepted and -1 is
      // written as FFFF.
      return settle(model, sheet.SetMargin(margin, value), faults, Written{std::uint16_t(margin), doubleField(value)},
                    "SetMargin");
    }
    case 6: {
      const auto first = in.byte(), last = in.byte();
      const auto width = in.raw<Integer>();
      const Variant result = sheet.SetColumnWidth(first, last, width);
      expect(result == Variant(Integer(0)) || (result.type() == Variant::Type::Long && result.toLong() != 0),
             "SetColumnWidth reports success other than as a 16-bit 0, or a failure other than as a 32-bit number");
      Faults faults;
      // The width is stored in 256ths, so -128 to 127 fit: 127 gives 32512, while 128 gives 32768,
      // one too many. A first column past the last is no fault.
      faults.overflowUnless(first >= 1 && last >= 1 && isInteger(LongLong(width) * 256));
      std::string body{char(first - 1), char(last - 1)};
      appendWord(body, std::uint16_t(width * 256));
      return settle(model, result.toLong(), faults, Written{biff::ColWidth, body}, "SetColumnWidth");
    }
    case 7: {
      const String name = in.text(260);
      const auto height = in.raw<Integer>();
      const Long format = in.number();
      const std::string ansi = toAnsi(name);
      Faults faults;
      // The height is stored in twentieths: 10 becomes 200, 1638 becomes 32760 and still fits,
      // 1639 becomes 32780 and does not.
      faults.overflowUnless(isInteger(LongLong(height) * 20) && isByte(format) && ansi.size() <= 255);
      std::string body;
      appendWord(body, std::uint16_t(height * 20));
      body += char(format);
      body += '\0';
      return settle(model, sheet.SetFont(name, height, format), faults, Written{biff::Font, body + textField(ansi)},
                    "SetFont");
    }
    case 8:
    case 9: {
      const bool header = in.flag();
      const String text = in.text(260);
      const std::string ansi = toAnsi(text);
      Faults faults;
      faults.overflowUnless(ansi.size() <= 255);
      const Long result = header ? sheet.SetHeader(text) : sheet.SetFooter(text);
      return settle(model, result, faults, Written{header ? biff::Header : biff::Footer, textField(ansi)},
                    header ? "SetHeader" : "SetFooter");
    }
    default: {
      const bool gridLines = in.flag();
      // Takes any 16-bit pattern, while the record must hold exactly 1 or 0.
      const Boolean v(in.raw<std::int16_t>());
      std::string body;
      appendWord(body, v ? 1 : 0);
      if (gridLines) sheet.put_PrintGridLines(v);
      else sheet.put_ProtectSpreadsheet(v);
      // These setters return no number, so settle has nothing to check; with no file open they
      // must simply leave no record.
      if (model.open) model.add(gridLines ? biff::PrintGridLines : biff::Protect, body);
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::filesystem::path file = scratch() / "sheet.xls";
  // A worksheet from an earlier input would otherwise pass for one made by this input.
  std::filesystem::remove(file);
  const ObjectRef objects[] = {Font::create(), std::make_shared<Object>()};
  auto files = NewPosixFileChannels();
  Model model;
  {
    // The inner block ends the sheet before the file is read back, also when the input ran out
    // before a CloseFile; files is declared outside it because the sheet works through it.
    ExcelFile sheet(*files);
    for (int calls = 0; calls < 64 && !in.done(); ++calls) call(in, sheet, model, objects);
  }
  expect(std::filesystem::exists(file) == model.anyFile, "a worksheet file where no CreateFile made one, or none");
  if (!model.anyFile) return 0;
  const auto records = splitRecords(readFile(file));
  expect(records.has_value(), "the worksheet does not split into records by their lengths");
  // Has to hold before the loop, which uses one index for both lists.
  expect(records->size() == model.records.size(), "the worksheet holds other records than the calls wrote");
  for (std::size_t i = 0; i < records->size(); ++i) {
    const WorksheetRecord& got = (*records)[i];
    const WorksheetRecord& want = model.records[i];
    expect(got.number == want.number, "record " + std::to_string(i) + " is of another kind than its call wrote");
    // The opening records are the writer's own; every later one carries its call's fields.
    if (i >= 27)
      expect(got.body == want.body, "record " + std::to_string(i) + " holds other fields than its call gave");
  }
  return 0;
}

/*
 * Checks the worksheet writer byte for byte, by driving it through real POSIX file channels into a
 * temporary folder and reading the finished file back. Most cases go through one fixture helper
 * that creates a sheet, runs a step, closes it and strips the fixed opening and the EOF, so a case
 * states just the bytes its step adds. The remaining tests work with ExcelFile directly, because
 * they need a failed open, a failing write, a refused close or a writer destroyed while open.
 * Records wait in the writer's memory, so the file's contents are read after CloseFile or the
 * destructor has run.
 */
#include "korvel/export/excel_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "testing/export_checks.h"
#include "testing/faulty_file_channels.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::bytesOf;
using testing::contentsOf;
using testing::hexOf;
using testing::pathText;
using testing::recordsOf;

// BOF, CODEPAGE, FORMATCOUNT and the 24 FORMAT records; EOF closes the file.
constexpr std::size_t kOpeningBytes = 396;
// EOF is a bare record header, number and length, with no body.
constexpr std::size_t kEofBytes = 4;
// Number 0x0043, length 4, four zero bytes. The writer puts it before the first cell of a file, so
// expectations for cell records start with it, while those for margins, fonts or headers do not.
const std::string kCellFormatRecord = bytesOf("43 00 04 00 00 00 00 00");

class ExcelFileTest : public ::testing::Test {
 protected:
  String file() const { return pathText(dir / "sheet.xls"); }
  std::string written() const { return contentsOf(dir / "sheet.xls"); }

  // The bytes one step adds between the opening records and EOF.
  std::string bytesAddedBy(const std::function<void(ExcelFile&)>& step) {
    // A fresh writer for each call. CreateFile also replaces what the previous call left under the
    // same name, so several cases can run in one test without seeing each other's bytes.
    ExcelFile sheet(*files);
    EXPECT_EQ(sheet.CreateFile(file()), 0);
    step(sheet);
    // A zero here also shows that a value refused inside the step did not poison the writer: only
    // a failed write to the channel does that.
    EXPECT_EQ(sheet.CloseFile(), 0);
    std::string bytes = written();
    // Without this guard a short file would make the unsigned subtraction below wrap, or substr
    // throw. Returning a readable text instead makes the caller's comparison fail with the actual
    // bytes in view.
    if (bytes.size() < kOpeningBytes + kEofBytes) return "file too short: " + hexOf(bytes);
    return bytes.substr(kOpeningBytes, bytes.size() - kOpeningBytes - kEofBytes);
  }

  testing::TempDir dir;
  // Declared after dir, so it is destroyed before dir: members go in reverse order.
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(ExcelFileTest, AnEmptyWorksheetIsTheOpeningRecordsAndEof) {
  std::string bytes = bytesAddedBy([](ExcelFile&) {});
  EXPECT_EQ(bytes, "");
  std::string file = written();
  // The opening is 8 bytes of BOF, 6 of CODEPAGE, 6 of FORMATCOUNT and 24 FORMAT records. Those
  // take 5 bytes each for header and count, 120 in all, plus 256 characters of text. That gives
  // 396, and EOF adds 4. Changing a default format's length moves kOpeningBytes too.
  ASSERT_EQ(file.size(), 400u);
  // 1252 is 0x04E4, stored low byte first as E4 04. The count record holds 0x17, which is 23: the
  // highest format index, one less than the 24 formats that follow.
  EXPECT_EQ(hexOf(file.substr(0, 20)), "09 00 04 00 02 00 10 00 42 00 02 00 E4 04 1F 00 02 00 17 00");
  EXPECT_EQ(hexOf(file.substr(396)), "0A 00 00 00");

  auto records = recordsOf(file);
  // Three opening records, 24 formats and EOF, so the formats sit at indexes 3 to 26.
  ASSERT_EQ(records.size(), 28u);
  std::vector<std::string> formats;
  for (std::size_t i = 3; i < 27; ++i) {
    EXPECT_EQ(records[i].number, 0x1E);
    ASSERT_FALSE(records[i].body.empty());
    // The cast matters where char is signed: a count byte above 127 would otherwise turn negative
    // before it is widened.
    EXPECT_EQ(std::size_t(static_cast<unsigned char>(records[i].body[0])), records[i].body.size() - 1);
    formats.push_back(records[i].body.substr(1));
  }
  EXPECT_EQ(formats[0], "General");
  EXPECT_EQ(formats[6], R"(#,##0\ "$";[Red]\-#,##0\ "$")");
  EXPECT_EQ(formats[13], R"(dd/\ mmm\ yy)");
  EXPECT_EQ(formats[23], "@");
}

TEST_F(ExcelFileTest, EachRecordHasItsFixedBytes) {
  struct Case {
    const char* name;
    std::function<void(ExcelFile&)> step;
    std::string bytes;
  };
  // Length 0x0B is 8 fixed bytes plus 3 of text. Row 1 and column 1 are stored as 0, then come the
  // hidden-locked, format-plus-font and alignment bytes (00 00 01), the count 03 and "abc".
  const std::string label = bytesOf("04 00 0B 00 00 00 00 00 00 00 01 03 61 62 63");
  // Numbers are stored derived, not as passed. Format 4 plus font 64 share one byte, 0x44; row
  // 32768 becomes 0x7FFF; font height 10 is multiplied by 20 to 0x00C8; column width 18 by 256 to
  // 0x1200. Width -128 gives -32768, the lowest value the signed field takes, stored as 00 80.
  const std::vector<Case> cases = {
      {"label", [](ExcelFile& s) { s.WriteValue(2, 0, 1, 0, 1, 1, u"abc", 0); }, kCellFormatRecord + label},
      {"cell label", [](ExcelFile& s) { s.WriteCellText(0, 1, 0, 1, 1, CellText(u"abc"), 0); },
       kCellFormatRecord + label},
      {"cell label whose surrogate pair is one byte",
       [](ExcelFile& s) { s.WriteCellText(0, 0, 0, 1, 1, CellText(u"\U0001F600x"), 0); },
       kCellFormatRecord + bytesOf("04 00 0A 00 00 00 00 00 00 00 00 02 3F 78")},
      {"empty label", [](ExcelFile& s) { s.WriteValue(2, 0, 0, 0, 1, 1, u"", 0); },
       kCellFormatRecord + bytesOf("04 00 08 00 00 00 00 00 00 00 00 00")},
      {"label attributes and place",
       [](ExcelFile& s) { s.WriteValue(2, 64, 3, 0x40, 32768, 256, u"x", 4); },
       kCellFormatRecord + bytesOf("04 00 09 00 FF 7F FF 00 40 44 03 01 78")},
      {"last row", [](ExcelFile& s) { s.WriteValue(2, 0, 0, 0, 65536, 1, u"", 0); },
       kCellFormatRecord + bytesOf("04 00 08 00 FF FF 00 00 00 00 00 00")},
      {"a number as text", [](ExcelFile& s) { s.WriteValue(2, 0, 0, 0, 1, 1, Variant(Double(12.5)), 0); },
       kCellFormatRecord + bytesOf("04 00 0C 00 00 00 00 00 00 00 00 04 31 32 2E 35")},
      {"integer rounds halves to even",
       [](ExcelFile& s) {
         // 12.5 lies between 12 and 13 and goes to the even 12 (0C 00). The text "-13.5" is
         // converted first and goes to -14, which is 0xFFF2 in two's complement.
         s.WriteValue(0, 0, 0, 0, 2, 3, Variant(Double(12.5)), 0);
         s.WriteValue(0, 0, 0, 0, 2, 4, u"-13.5", 0);
       },
       kCellFormatRecord + bytesOf("02 00 09 00 01 00 02 00 00 00 00 0C 00") +
           bytesOf("02 00 09 00 01 00 03 00 00 00 00 F2 FF")},
      {"number", [](ExcelFile& s) { s.WriteValue(1, 0, 2, 0, 1, 2, u"1.5", 2); },
       kCellFormatRecord + bytesOf("03 00 0F 00 00 00 01 00 00 02 02 00 00 00 00 00 00 F8 3F")},
      {"the cell format comes once",
       [](ExcelFile& s) {
         s.WriteValue(2, 0, 1, 0, 1, 1, u"abc", 0);
         s.WriteValue(2, 0, 1, 0, 1, 1, u"abc", 0);
       },
       kCellFormatRecord + label + label},
      {"margin", [](ExcelFile& s) { s.SetMargin(40, 1.5); }, bytesOf("28 00 08 00 00 00 00 00 00 00 F8 3F")},
      {"any record number as margin", [](ExcelFile& s) { s.SetMargin(-1, 0); },
       bytesOf("FF FF 08 00 00 00 00 00 00 00 00 00")},
      {"font", [](ExcelFile& s) { s.SetFont(u"Arial", 10, 0); },
       bytesOf("31 00 0A 00 C8 00 00 00 05") + "Arial"},
      {"bold italic font", [](ExcelFile& s) { s.SetFont(u"Courier", 12, 3); },
       bytesOf("31 00 0C 00 F0 00 03 00 07") + "Courier"},
      {"column width", [](ExcelFile& s) { s.SetColumnWidth(1, 5, 18); }, bytesOf("24 00 04 00 00 04 00 12")},
      {"negative column width", [](ExcelFile& s) { s.SetColumnWidth(255, 255, -128); },
       bytesOf("24 00 04 00 FE FE 00 80")},
      {"header", [](ExcelFile& s) { s.SetHeader(u"&P"); }, bytesOf("14 00 03 00 02 26 50")},
      {"footer", [](ExcelFile& s) { s.SetFooter(u""); }, bytesOf("15 00 01 00 00")},
      {"print grid lines",
       [](ExcelFile& s) {
         s.put_PrintGridLines(True);
         s.put_PrintGridLines(False);
       },
       bytesOf("2B 00 02 00 01 00 2B 00 02 00 00 00")},
      {"protect", [](ExcelFile& s) { s.put_ProtectSpreadsheet(True); }, bytesOf("12 00 02 00 01 00")},
      {"page breaks sorted, repeats kept",
       [](ExcelFile& s) {
         // Stored 0-based, so 20, 10, 20 become 19, 9, 19 and are sorted to 9, 19, 19. The body
         // length is 2 bytes of count plus 2 for each break, here 8.
         s.InsertHorizPageBreak(20);
         s.InsertHorizPageBreak(10);
         s.InsertHorizPageBreak(20);
       },
       bytesOf("1B 00 08 00 03 00 09 00 13 00 13 00")},
      {"page breaks past the signed half", [](ExcelFile& s) {
         // Row 40000 is stored as 39999, 0x9C3F. Read as a signed 16-bit number it would be
         // negative and sort ahead of row 2, so this case fails if the sort ever becomes signed.
         s.InsertHorizPageBreak(40000);
         s.InsertHorizPageBreak(2);
       },
       bytesOf("1B 00 06 00 02 00 01 00 3F 9C")},
  };
  for (const Case& c : cases) EXPECT_EQ(hexOf(bytesAddedBy(c.step)), hexOf(c.bytes)) << c.name;
}

TEST_F(ExcelFileTest, TextBecomesWindows1252Bytes) {
  std::string bytes = bytesAddedBy([](ExcelFile& s) { s.WriteValue(2, 0, 0, 0, 1, 1, u"é€Жx", 0); });
  // Four characters give a count of 4: é is E9, € is 80, the Cyrillic letter has no place in the
  // code page and becomes 3F, and x is 78. The length 0x0C is 8 plus those 4.
  EXPECT_EQ(hexOf(bytes.substr(kCellFormatRecord.size())), "04 00 0C 00 00 00 00 00 00 00 00 04 E9 80 3F 78");
}

// The five bytes windows-1252 leaves undefined would make a reader decoding by
// the CODEPAGE record refuse the file: in every text record they become '?'.
TEST_F(ExcelFileTest, TheCodePagesUndefinedBytesBecomeQuestionMarks) {
  const String undefined = u"\u0081\u008D\u008F\u0090\u009D";
  struct Case {
    const char* name;
    std::function<void(ExcelFile&)> step;
    std::string tail;  // the record's last bytes
  };
  // Each tail starts at the count byte, so it also proves that replacing a byte leaves the length
  // alone: in the first case "a", five question marks and the euro sign make 07.
  const Case cases[] = {
      {"WriteValue", [&](ExcelFile& s) { s.WriteValue(2, 0, 0, 0, 1, 1, u"a" + undefined + u"\u20AC", 0); },
       "07 61 3F 3F 3F 3F 3F 80"},
      {"WriteText", [](ExcelFile& s) { s.WriteText(0, 0, 0, 1, 1, "\x81x\x9D", 0); }, "03 3F 78 3F"},
      {"WriteCellText, one byte a character",
       [](ExcelFile& s) { s.WriteCellText(0, 0, 0, 1, 1, CellText(u"a\u0081\u008D\u00E9"), 0); }, "04 61 3F 3F E9"},
      // A surrogate pair is one character, one '?', and the count byte says so.
      {"WriteCellText, UTF-16",
       [](ExcelFile& s) { s.WriteCellText(0, 0, 0, 1, 1, CellText(u"\u0090\u0416\U0001F600\u20AC"), 0); },
       "04 3F 3F 3F 80"},
      {"SetHeader", [&](ExcelFile& s) { s.SetHeader(undefined); }, "05 3F 3F 3F 3F 3F"},
      {"SetFooter", [](ExcelFile& s) { s.SetFooter(u"\u008F"); }, "01 3F"},
      {"SetFont", [](ExcelFile& s) { s.SetFont(u"A\u0090", 10, 0); }, "02 41 3F"},
  };
  for (const Case& c : cases) {
    const std::string bytes = hexOf(bytesAddedBy(c.step));
    // Both sizes count characters of hex text. The check must stop the test, since a shorter
    // string would make the subtraction below wrap.
    ASSERT_GE(bytes.size(), c.tail.size()) << c.name;
    EXPECT_EQ(bytes.substr(bytes.size() - c.tail.size()), c.tail) << c.name;
  }
}

TEST_F(ExcelFileTest, ARefusedValueReportsItsNumberAndWritesNothing) {
  // A refusal must leave no trace, not even the cell format record that normally precedes the
  // first cell. A label that is too long has already been appended to the pending bytes when its
  // length is known, so writeLabel has to cut them back before it raises.
  struct Case {
    const char* name;
    std::function<Long(ExcelFile&)> step;
    Long number;
  };
  const String longest(255, u'x');
  // The limits come from the stored values: width 128 times 256 is 32768 and font height 1639
  // times 20 is 32780, both past 32767, and font 192 plus format 64 is 256, past one byte. Error 6
  // is an overflow, 13 a text that is no number, 94 a Null. An unknown value type gives 0 and
  // writes nothing, but the row and column are checked first.
  const std::vector<Case> cases = {
      {"text of 256 characters", [](ExcelFile& s) { return s.WriteValue(2, 0, 0, 0, 1, 1, String(256, u'x'), 0); }, 6},
      {"cell text of 256 characters",
       [](ExcelFile& s) { return s.WriteCellText(0, 0, 0, 1, 1, CellText(String(256, u'\u0416')), 0); }, 6},
      {"row 0", [](ExcelFile& s) { return s.WriteValue(2, 0, 0, 0, 0, 1, u"a", 0); }, 6},
      {"row 65537", [](ExcelFile& s) { return s.WriteValue(2, 0, 0, 0, 65537, 1, u"a", 0); }, 6},
      {"column 0", [](ExcelFile& s) { return s.WriteValue(2, 0, 0, 0, 1, 0, u"a", 0); }, 6},
      {"bad row before an unknown type", [](ExcelFile& s) { return s.WriteValue(7, 0, 0, 0, 0, 1, u"a", 0); }, 6},
      {"hidden-locked byte", [](ExcelFile& s) { return s.WriteValue(2, 0, 0, 256, 1, 1, u"a", 0); }, 6},
      {"alignment byte", [](ExcelFile& s) { return s.WriteValue(2, 0, -1, 0, 1, 1, u"a", 0); }, 6},
      {"format plus font", [](ExcelFile& s) { return s.WriteValue(1, 192, 0, 0, 1, 1, 1.0, 64); }, 6},
      {"integer from words", [](ExcelFile& s) { return s.WriteValue(0, 0, 0, 0, 1, 1, u"abc", 0); }, 13},
      {"integer too big", [](ExcelFile& s) { return s.WriteValue(0, 0, 0, 0, 1, 1, Long(40000), 0); }, 6},
      {"number from words", [](ExcelFile& s) { return s.WriteValue(1, 0, 0, 0, 1, 1, u"1,5x", 0); }, 13},
      {"text of Null", [](ExcelFile& s) { return s.WriteValue(2, 0, 0, 0, 1, 1, Variant(Null{}), 0); }, 94},
      {"margin number", [](ExcelFile& s) { return s.SetMargin(40000, 1.0); }, 6},
      {"first column 0", [](ExcelFile& s) { return s.SetColumnWidth(0, 5, 18).toLong(); }, 6},
      {"last column 0", [](ExcelFile& s) { return s.SetColumnWidth(1, 0, 18).toLong(); }, 6},
      {"width 128", [](ExcelFile& s) { return s.SetColumnWidth(1, 1, 128).toLong(); }, 6},
      {"width -129", [](ExcelFile& s) { return s.SetColumnWidth(1, 1, -129).toLong(); }, 6},
      {"font height 1639", [](ExcelFile& s) { return s.SetFont(u"Arial", 1639, 0); }, 6},
      {"font height -1639", [](ExcelFile& s) { return s.SetFont(u"Arial", -1639, 0); }, 6},
      {"font attributes", [](ExcelFile& s) { return s.SetFont(u"Arial", 10, 256); }, 6},
      {"font name", [](ExcelFile& s) { return s.SetFont(String(256, u'A'), 10, 0); }, 6},
      {"header", [](ExcelFile& s) { return s.SetHeader(String(256, u'h')); }, 6},
      {"footer", [](ExcelFile& s) { return s.SetFooter(String(300, u'f')); }, 6},
      {"page break at row 0", [](ExcelFile& s) { return s.InsertHorizPageBreak(0); }, 6},
      {"unknown value type", [](ExcelFile& s) { return s.WriteValue(3, 0, 0, 0, 1, 1, u"a", 0); }, 0},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a step that never ran cannot pass as a result.
    Long number = -1;
    EXPECT_EQ(bytesAddedBy([&](ExcelFile& s) { number = c.step(s); }), "") << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
  // The limits themselves are accepted.
  EXPECT_NE(bytesAddedBy([&](ExcelFile& s) {
              EXPECT_EQ(s.WriteValue(2, 0, 0, 0, 1, 1, longest, 0), 0);
              // 1638 times 20 is 32760, the last height whose product fits the signed field; 255
              // fills the attribute byte.
              EXPECT_EQ(s.SetFont(u"Arial", 1638, 255), 0);
              EXPECT_EQ(s.SetFont(u"Arial", -1638, 0), 0);
              EXPECT_EQ(s.SetColumnWidth(1, 1, 127), Variant(Integer(0)));
            }),
            "");
}

// The two outcomes differ in type as well as value: success is a 16-bit Integer, failure the
// 32-bit Long that reported() returned.
TEST_F(ExcelFileTest, SetColumnWidthGivesAShortZeroOrALongNumber) {
  ExcelFile sheet(*files);
  ASSERT_EQ(sheet.CreateFile(file()), 0);
  Variant ok = sheet.SetColumnWidth(1, 5, 18);
  Variant refused = sheet.SetColumnWidth(0, 5, 18);
  EXPECT_EQ(ok.type(), Variant::Type::Integer);
  EXPECT_EQ(ok, Variant(Integer(0)));
  EXPECT_EQ(refused.type(), Variant::Type::Long);
  EXPECT_EQ(refused, Variant(Long(6)));
}

TEST_F(ExcelFileTest, PageBreaksStopAtTheSignedCountAndTheBodyLength) {
  ExcelFile sheet(*files);
  // Recording a break needs no open file, since it only adds to a list. The counter is a signed
  // 16-bit number, so the 32768th break is refused.
  for (Long k = 0; k < 32767; ++k) ASSERT_EQ(sheet.InsertHorizPageBreak(1), 0);
  EXPECT_EQ(sheet.InsertHorizPageBreak(1), 6);

  // 16383 breaks need a body of 32768 bytes, one too many: CloseFile fails before EOF.
  ExcelFile tooMany(*files);
  ASSERT_EQ(tooMany.CreateFile(file()), 0);
  for (Long k = 0; k < 16383; ++k) tooMany.InsertHorizPageBreak(k + 1);
  // The length check, 2 * 16383 + 2 = 32768, raises before the break record or EOF is added.
  // CloseFile still hands over the pending opening records and closes the channel, which leaves
  // exactly the opening bytes.
  EXPECT_EQ(tooMany.CloseFile(), 6);
  EXPECT_EQ(written().size(), kOpeningBytes);

  ExcelFile most(*files);
  ASSERT_EQ(most.CreateFile(file()), 0);
  // One break fewer gives 2 * 16382 + 2 = 32766, which fits. The break record is written just
  // before EOF, hence the second record from the end.
  for (Long k = 0; k < 16382; ++k) most.InsertHorizPageBreak(k + 1);
  EXPECT_EQ(most.CloseFile(), 0);
  auto records = recordsOf(written());
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[records.size() - 2].number, 0x1B);
  EXPECT_EQ(records[records.size() - 2].body.size(), 32766u);
}

TEST_F(ExcelFileTest, CreateFileDropsEarlierPageBreaksAndReplacesTheFile) {
  // Opening never truncates, so old contents longer than the new sheet would survive behind EOF if
  // CreateFile did not remove the file first.
  testing::writeFile(dir / "sheet.xls", std::string(5000, 'z'));
  ExcelFile sheet(*files);
  // Accepted before any file is open, then cleared by CreateFile. Had it been kept, the file would
  // be 8 bytes longer.
  sheet.InsertHorizPageBreak(5);
  ASSERT_EQ(sheet.CreateFile(file()), 0);
  EXPECT_EQ(sheet.CloseFile(), 0);
  EXPECT_EQ(written().size(), 400u);
}

// CreateFile keeps an empty file it is given, so a replacement's temporary
// keeps the access it was made with while the worksheet is written into it.
TEST_F(ExcelFileTest, CreateFileKeepsTheAccessOfAnEmptyFile) {
  for (mode_t mode : {0600, 0640}) {
    SCOPED_TRACE(::testing::Message() << std::oct << mode);
    // The previous round left a 400-byte worksheet here. CreateFile would delete and remake a file
    // with contents, so each round has to begin with an empty one.
    std::filesystem::remove(dir / "sheet.xls");
    // The mode is set afterwards by chmod, which the process's umask does not alter, unlike the
    // mode given when a file is created.
    testing::writeFile(dir / "sheet.xls", "");
    ::chmod((dir / "sheet.xls").c_str(), mode);
    ExcelFile sheet(*files);
    ASSERT_EQ(sheet.CreateFile(file()), 0);
    EXPECT_EQ(sheet.CloseFile(), 0);
    struct stat info;
    ASSERT_EQ(::stat((dir / "sheet.xls").c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(written().size(), 400u);
  }
}

TEST_F(ExcelFileTest, WithoutAnOpenFileRecordsFailWith52) {
  ExcelFile never(*files);
  EXPECT_EQ(never.WriteValue(2, 0, 0, 0, 1, 1, u"a", 0), 52);
  EXPECT_EQ(never.SetFont(u"Arial", 10, 0), 52);
  EXPECT_EQ(never.SetColumnWidth(1, 1, 1), Variant(Long(52)));
  // Succeeds without a file, because the row is only remembered until CloseFile.
  EXPECT_EQ(never.InsertHorizPageBreak(3), 0);
  // The property setters return nothing and discard the error, so these two calls can only show
  // that nothing is raised.
  never.put_PrintGridLines(True);
  never.put_ProtectSpreadsheet(True);
  // The channel number is still 0, and CloseFile treats that as nothing to do.
  EXPECT_EQ(never.CloseFile(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "sheet.xls"));

  // The open failed after a channel was taken: CloseFile reports the closed channel.
  ExcelFile missing(*files);
  // CreateFile stores the channel number before it opens the file, so a failed open leaves a
  // number but no open channel. CloseFile therefore goes on to write EOF and gets 52, unlike the
  // writer above that never tried.
  EXPECT_EQ(missing.CreateFile(pathText(dir / "no such folder" / "sheet.xls")), 76);
  EXPECT_EQ(missing.WriteValue(2, 0, 0, 0, 1, 1, u"a", 0), 52);
  EXPECT_EQ(missing.SetMargin(40, 1), 52);
  EXPECT_EQ(missing.CloseFile(), 52);

  ExcelFile finished(*files);
  ASSERT_EQ(finished.CreateFile(file()), 0);
  ASSERT_EQ(finished.CloseFile(), 0);
  // After a successful close the channel number stays set but the writer is marked closed, so a
  // late record is refused and the finished file keeps its 400 bytes.
  EXPECT_EQ(finished.SetHeader(u"late"), 52);
  EXPECT_EQ(written().size(), 400u);
}

TEST_F(ExcelFileTest, AFolderAsFileNameFailsWith75) {
  ExcelFile sheet(*files);
  EXPECT_EQ(sheet.CreateFile(pathText(dir.path())), 75);
  // As with the missing folder, a channel number was taken before the open failed, so closing
  // gives 52 and not 0.
  EXPECT_EQ(sheet.CloseFile(), 52);
}

TEST_F(ExcelFileTest, AWriteFailureReachesEveryLaterRecordAndKeepsEofOut) {
  testing::FaultyFileChannels failing(*files);
  failing.counted = failing.Writes;
  failing.fault = {.countdown = 0, .persists = true};
  ExcelFile sheet(failing);
  ASSERT_EQ(sheet.CreateFile(file()), 0);  // its records are still held back
  // Each label takes 21 bytes: a 4-byte header, 8 fixed bytes and 9 of text. With 404 bytes
  // already ahead of them, the pending bytes pass 1 MiB at call 49913, and that call makes the
  // first write. The column stays below 65536, so the limit on columns is not what ends the loop.
  Long first = 0;
  Long calls = 0;
  while (first == 0 && calls < 100000) first = sheet.WriteValue(2, 0, 0, 0, 1, ++calls, u"some text", 0);
  EXPECT_EQ(first, 61);
  EXPECT_EQ(sheet.WriteValue(2, 0, 0, 0, 2, 1, u"after", 0), 61);
  EXPECT_EQ(sheet.SetMargin(40, 1), 61);
  // The EOF record meets the remembered failure and is never added. The failed piece was dropped
  // when it failed, so closing the channel does not try it again.
  EXPECT_EQ(sheet.CloseFile(), 61);
  EXPECT_EQ(written(), "");

  // A failure on the last piece: CloseFile reports it.
  testing::FaultyFileChannels late(*files);
  late.counted = late.Writes;
  late.fault = {.countdown = 0, .persists = true};
  ExcelFile small(late);
  ASSERT_EQ(small.CreateFile(file()), 0);
  // This small sheet stays far below the flush size, so nothing is written yet and the cell
  // succeeds. The only write happens inside CloseFile, which has to return its error.
  EXPECT_EQ(small.WriteValue(2, 0, 0, 0, 1, 1, u"a", 0), 0);
  EXPECT_EQ(small.CloseFile(), 61);
  EXPECT_EQ(written(), "");
}

TEST_F(ExcelFileTest, AWriterReleasedOpenLeavesWhatItWroteAndFreesTheChannel) {
  {
    ExcelFile sheet(*files);
    ASSERT_EQ(sheet.CreateFile(file()), 0);
    ASSERT_EQ(sheet.WriteValue(2, 0, 1, 0, 1, 1, u"abc", 0), 0);
  }
  std::string bytes = written();
  // The label takes 15 bytes: 4 of header, 8 fixed and 3 of text. No EOF is counted, because the
  // destructor only flushes and closes; finishing the worksheet is CloseFile's work.
  EXPECT_EQ(bytes.size(), kOpeningBytes + kCellFormatRecord.size() + 15);
  EXPECT_NO_THROW(files->Kill(file()));  // no channel holds it any more
}

}  // namespace
}  // namespace korvel

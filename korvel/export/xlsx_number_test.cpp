#include "korvel/export/xlsx_number.h"

#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"

namespace korvel {
namespace {

// A number is a text the sort reads and the reals' rule writes back as it
// stands, but for the zeros ending its fraction.
TEST(XlsxNumberTest, NumbersAreThoseShownBackLetterForLetter) {
  struct Case {
    const char16_t* text;
    bool isNumber;
    Double value;
    int decimals;
    bool scientific = false;
  } cases[] = {
      {u"12", true, 12, 0},
      {u"-3.5", true, -3.5, 1},
      {u"12.50", true, 12.5, 2},
      {u"0", true, 0, 0},
      {u"0.25", true, 0.25, 2},
      {u"999999999999999", true, 999999999999999, 0},
      {u"0.142857142857143", true, 0.142857142857143, 15},
      {u"0.000123456789012345", true, 0.000123456789012345, 18},
      {u"135802468.0375", true, 135802468.0375, 4},
      {u"110000", true, 110000, 0},
      {u"1.0", true, 1, 1},
      {u"1E-05", true, 1e-5, 0, true},
      {u"1E+16", true, 1e16, 0, true},
      {u"1.5E+20", true, 1.5e20, 1, true},
      {u"-4.94065645841247E-324", true, -5e-324, 14, true},
      // Read as numbers by the sort, but shown otherwise by a spreadsheet.
      {u"007", false, 0, 0},
      {u"+3", false, 0, 0},
      {u" 7", false, 0, 0},
      {u"7 ", false, 0, 0},
      {u"1e5", false, 0, 0},
      {u".5", false, 0, 0},
      {u"5.", false, 0, 0},
      {u"-0", false, 0, 0},
      {u"1234567890123456", false, 0, 0},
      {u"110000.00000000001", false, 0, 0},
      {u"0.30000000000000004", false, 0, 0},
      {u"0.33333333333333333333", false, 0, 0},
      {u"1e-05", false, 0, 0},
      {u"1E-5", false, 0, 0},
      {u"1.50E+20", false, 0, 0},
      {u"0.0001000", true, 0.0001, 7},
      {u"0.00001", false, 0, 0},
      {u"-0.000000000001", false, 0, 0},
      {u"-0.0", false, 0, 0},
      {u"12345678901234567890", false, 0, 0},
      // No numbers at all.
      {u"1e5 km", false, 0, 0},
      {u"", false, 0, 0},
      {u"12,5", false, 0, 0},
      {u"inf", false, 0, 0},
      {u"١٢", false, 0, 0},  // Arabic-Indic digits
      {u"12.5€", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    std::optional<XlsxNumber> number = xlsxNumberOf(CellText(c.text));
    ASSERT_EQ(number.has_value(), c.isNumber);
    if (!number) continue;
    EXPECT_EQ(number->value, c.value);
    EXPECT_EQ(number->decimals, c.decimals);
    EXPECT_EQ(number->scientific, c.scientific);
  }
}

}  // namespace
}  // namespace korvel

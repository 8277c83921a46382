#include "korvel/export/xlsx_number.h"

#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"

namespace korvel {
namespace {

TEST(XlsxNumberTest, NumbersAreThoseShownBackLetterForLetter) {
  struct Case {
    const char16_t* text;
    bool isNumber;
    Double value;
    int decimals;
  } cases[] = {
      {u"12", true, 12, 0},
      {u"-3.5", true, -3.5, 1},
      {u"12.50", true, 12.5, 2},
      {u"0", true, 0, 0},
      {u"0.25", true, 0.25, 2},
      {u"999999999999999", true, 999999999999999, 0},
      {u"-0.000000000001", true, -1e-12, 12},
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
  }
}

}  // namespace
}  // namespace korvel

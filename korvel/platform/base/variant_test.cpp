#include "korvel/platform/base/variant.h"

#include <gtest/gtest.h>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "testing/expect_error.h"

namespace korvel {
namespace {

// Text becomes a number as the runtime converts it: a type mismatch (13) for
// text that is no number, an overflow (6) for a number past the Double range.
TEST(VariantFromText, ReadsANumberOrRaisesTheRuntimesError) {
  struct Case {
    String text;
    Long error;
    Double value = 0;
  };
  const Case cases[] = {
      {u" 2.5 ", 0, 2.5},    {u"-1e3", 0, -1000},        {u"True", 0, -1},      {u"False", 0, 0},
      {u"1e-400", 0, 0},     {u"1e400", 6},              {u"-1.8e308", 6},      {u"+-1", 13},
      {u"-+1", 13},          {u"Infinity", 13},          {u"NaN", 13},          {u"", 13},
      {u"1\u00A0", 13},
  };
  for (const Case& c : cases) {
    Double value = -999;
    EXPECT_EQ(testing::errorOf([&] { value = Variant(c.text).toDouble(); }), c.error) << toUtf8(c.text);
    if (c.error == 0) {
      EXPECT_EQ(value, c.value) << toUtf8(c.text);
    }
  }
}

// Every narrowing coercion reads the text first, so an overflow of the text
// is an overflow whatever the target.
TEST(VariantFromText, AnOverflowingNumberOverflowsEveryCoercion) {
  const Variant huge(u"1e400");
  EXPECT_KORVEL_ERROR(huge.toLong(), ErrorNumber::Overflow);
  EXPECT_KORVEL_ERROR(huge.toInteger(), ErrorNumber::Overflow);
  EXPECT_KORVEL_ERROR(huge.toSingle(), ErrorNumber::Overflow);
  EXPECT_KORVEL_ERROR(huge.toBoolean(), ErrorNumber::Overflow);
}

// A Double and a Single become text by the reals' rule, each with its own
// count of digits.
TEST(VariantToText, WritesRealsAsSpreadsheetsShowThem) {
  EXPECT_EQ(Variant(Double(1e16)).toString(), u"1E+16");
  EXPECT_EQ(Variant(Double(100000)).toString(), u"100000");
  EXPECT_EQ(Variant(Double(-0.0)).toString(), u"0");
  EXPECT_EQ(Variant(Double(1.0 / 7)).toString(), u"0.142857142857143");
  EXPECT_EQ(Variant(Single(1.0f / 7)).toString(), u"0.1428571");
  EXPECT_EQ(Variant(Single(0.1f)).toString(), u"0.1");
}

}  // namespace
}  // namespace korvel

/*
 * Checks the text form from both sides: the exact lines written, values that must survive a save
 * and a load, and damaged text that must raise. Round trips go through expectSameBags, which
 * compares names and then values, and through a second save that must match the first. Damage is
 * tried in two ways, with a table of single faults and their messages, and with random edits where
 * only the kind of outcome is checked.
 */
#include "korvel/platform/services/property_bag_text.h"

#include <gtest/gtest.h>

#include <random>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"

namespace korvel {
namespace {

using namespace std::string_literals;

// Null for anything but a font, which is how expectSameBags chooses its comparison.
FontRef fontIn(const Variant& value) {
  auto object = value.get_if<ObjectRef>();
  return object ? std::dynamic_pointer_cast<Font>(*object) : nullptr;
}

// Weight is kept in step with Bold here; a test that wants them to disagree sets Weight
// afterwards.
FontRef font(const String& name, Single size, bool bold) {
  auto f = Font::create();
  f->Name = name;
  f->Size = size;
  f->Bold = Boolean::from(bold);
  f->Weight = bold ? 700 : 400;
  return f;
}

// Names are compared first, order included, because the values are then looked up by the written
// names. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectSameBags(const PropertyBag& read, const PropertyBag& written) {
  ASSERT_EQ(read.names(), written.names());
  for (const String& name : written.names()) {
    Variant a = read.ReadProperty(name);
    Variant b = written.ReadProperty(name);
    if (fontIn(b)) {
      ASSERT_TRUE(fontIn(a)) << toUtf8(name);
      // Each read makes a new font object, so fonts are compared by attributes; comparing pointers
      // would fail even for a perfect copy.
      EXPECT_TRUE(fontIn(a)->sameAs(*fontIn(b))) << toUtf8(name);
    } else if (auto* d = b.get_if<Double>(); d && std::isnan(*d)) {
      // NaN does not equal itself, so it is enough that both sides hold one.
      ASSERT_TRUE(a.get_if<Double>() && std::isnan(*a.get_if<Double>())) << toUtf8(name);
    } else {
      EXPECT_EQ(a, b) << toUtf8(name);
    }
  }
}

TEST(PropertyBagTextTest, OneReadableLinePerKeyInTheBagsOrder) {
  PropertyBag bag;
  bag.WriteProperty(u"BorderStyle", Long(1));
  bag.WriteProperty(u"EditData", True);
  bag.WriteProperty(u"Caption", u"Zoë \"quoted\"\n");
  bag.WriteProperty(u"Font", font(u"Arial", 9.75f, true));
  bag.WriteProperty(u"RowHeightMin", Single(100.5f));
  // Pins the exact bytes, since saved forms depend on them: ë stays as UTF-8, while quotes and the
  // newline are escaped. 9.75 and 100.5 are exact in binary, so their text is plain.
  EXPECT_EQ(WriteFormText(bag),
            "BorderStyle = Long 1\n"
            "EditData = Boolean True\n"
            "Caption = String \"Zo\xC3\xAB \\\"quoted\\\"\\n\"\n"
            "Font = Font Name=\"Arial\" Size=9.75 Bold=True Italic=False Underline=False Strikethrough=False "
            "Weight=700 Charset=0\n"
            "RowHeightMin = Single 100.5\n");
}

TEST(PropertyBagTextTest, EveryKindOfValueReadsBackTheSame) {
  PropertyBag bag;
  auto odd = font(u"Ünïcode “Face”", 8.25f, false);
  odd->Italic = True;
  odd->Strikethrough = Boolean(1);  // not exactly True, kept as it is
  odd->Weight = 650;                // a weight that disagrees with Bold, kept as it is
  odd->Charset = -2;
  bag.WriteProperty(u"Font", odd);
  bag.WriteProperty(u"FontFixed", font(u"", 72, true));
  bag.WriteProperty(u"Nothing", ObjectRef());
  bag.WriteProperty(u"Empty", Variant());
  bag.WriteProperty(u"Null", Variant(Null{}));
  bag.WriteProperty(u"Integer", Integer(-32768));
  bag.WriteProperty(u"Long", Long(2147483647));
  // Written as a subtraction because the positive literal 9223372036854775808 does not fit a long
  // long.
  bag.WriteProperty(u"LongLong", LongLong(-9223372036854775807LL - 1));
  // This and the Double below are both written as 0.1; only the type word tells them apart, and
  // each is read back in its own precision.
  bag.WriteProperty(u"Single", Single(0.1f));
  bag.WriteProperty(u"Double", 0.1);
  bag.WriteProperty(u"Tiny", 5e-324);
  // Floating-point comparison takes -0.0 and 0.0 as equal, so a lost sign would show in the second
  // save, as "0" in place of "-0".
  bag.WriteProperty(u"NegativeZero", -0.0);
  bag.WriteProperty(u"Infinite", -std::numeric_limits<Double>::infinity());
  bag.WriteProperty(u"NotANumber", std::numeric_limits<Double>::quiet_NaN());
  bag.WriteProperty(u"Odd", Boolean(5));
  bag.WriteProperty(u"False", False);
  // The s suffix keeps the NUL from ending the text. The emoji is a surrogate pair and is written
  // as UTF-8, not as escapes.
  bag.WriteProperty(u"Text", u"tab\t cr\r nul\0 bell\a del\x7F back\\slash é € 😀"s);
  bag.WriteProperty(u"Lone", String{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)});
  bag.WriteProperty(u"EmptyText", u"");
  bag.WriteProperty(u"Bytes", Bytes{0x00, 0xFF, 0x7F, 0x80});
  // Written as the type word with no digits after it, which must not be taken for a missing value.
  bag.WriteProperty(u"NoBytes", Bytes{});
  // This name needs quotes: a space, '=' or quote would end a plain word early. The next one needs
  // them because its letters are not all ASCII.
  bag.WriteProperty(u"with space = and \"quote\"", Long(3));
  bag.WriteProperty(u"Ångström", Long(4));

  std::string text = WriteFormText(bag);
  PropertyBag read = ReadFormText(text);
  expectSameBags(read, bag);
  // Catches differences that the comparison of values could let pass.
  EXPECT_EQ(WriteFormText(read), text) << "a second save gives the same text";
}

TEST(PropertyBagTextTest, BlankLinesSpacesAndWindowsLineEndsAreAccepted) {
  // Five lines, three of them blank: one empty but for its CR, one empty, one of spaces. Size
  // comes before Name to show that font attributes may stand in any order.
  PropertyBag bag = ReadFormText("\r\n  Rows\t=  Long   7  \r\n\n   \nFont = Font Size=12 Name=\"Courier\"\r\n");
  EXPECT_EQ(bag.names(), (std::vector<String>{u"Rows", u"Font"}));
  EXPECT_EQ(bag.ReadProperty(u"Rows"), Variant(Long(7)));
  auto f = fontIn(bag.ReadProperty(u"Font"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Name, u"Courier");
  EXPECT_EQ(f->Size, 12.0f);
  EXPECT_EQ(f->Bold, False) << "attributes left out keep a new font's values";
  EXPECT_EQ(ReadFormText("").names(), std::vector<String>{});
}

TEST(PropertyBagTextTest, AnObjectOtherThanAFontCannotBeSaved) {
  PropertyBag bag;
  bag.WriteProperty(u"Picture", std::make_shared<Object>());
  try {
    WriteFormText(bag);
    // Without this the test would pass when nothing is raised.
    ADD_FAILURE() << "expected error 13";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_NE(e.description().find("Picture"), std::string::npos) << e.description();
  }
}

// Each case holds one fault, with the error number and a piece of the message it must give.
TEST(PropertyBagTextTest, DamagedTextRaisesWithTheLineAndTheFault) {
  struct Case {
    std::string text;
    Long number;
    std::string said;  // part of the description
  };
  const std::string good = "Rows = Long 5\n";
  // The three UTF-8 cases differ: a lead byte without its continuation, an encoded surrogate, and
  // an overlong NUL. The NUL case needs the s suffix, or the literal would end at the NUL. The
  // last cases are very long, to test that messages are cut.
  const std::vector<Case> cases = {
      {good + "Cols Long 5\n", 380, "line 2 of the form text: expected '='"},
      {good + "= Long 5\n", 380, "line 2 of the form text: the line does not start with a property name"},
      {"1Rows = Long 5\n", 380, "\"1Rows\" is not a property name"},
      {good + "Cols = \n", 380, "line 2 of the form text: the value has no type"},
      {good + "Cols = Currency 5\n", 380, "\"Currency\" is not a type of value"},
      {good + "Cols = Long\n", 380, "a Long value is missing"},
      {good + "Cols = Long 5 6\n", 380, "unexpected text after the value"},
      {good + "Cols = Long five\n", 13, "\"five\" is not a Long number"},
      {good + "Cols = Long 5.5\n", 13, "\"5.5\" is not a Long number"},
      {good + "Cols = Long 99999999999999999999\n", 6, "out of the range of Long"},
      {good + "Cols = Integer 32768\n", 6, "out of the range of Integer"},
      {good + "Cols = Double 1e999\n", 6, "out of the range of Double"},
      {good + "Cols = Single 1e39\n", 6, "out of the range of Single"},
      {good + "Cols = Boolean Yes\n", 13, "\"Yes\" is not True, False or a number"},
      {good + "Cols = Bytes 0g\n", 13, "\"0g\" is not a hexadecimal byte"},
      {good + "Cols = Bytes abc\n", 13, "two hexadecimal digits"},
      {good + "Caption = String \"no end\n", 380, "line 2 of the form text: a text has no closing double quote"},
      {good + "Caption = String no quote\n", 380, "a text must open with a double quote"},
      {good + "Caption = String \"bad \\q escape\"\n", 380, "unknown escape \\q"},
      {good + "Caption = String \"short \\u12\"\n", 380, "four hexadecimal digits"},
      {good + "Caption = String \"ends \\", 380, "lone backslash"},
      {good + "Caption = String \"raw\ttab\"\n", 380, "control character 9"},
      {good + "Caption = String \"a\0b\"\n"s, 380, "line 2 of the form text: a NUL character at byte 20"},
      {good + "Caption = String \"\xC3\x28\"\n", 380, "line 2 of the form text: the line is not valid UTF-8"},
      {good + "Caption = String \"\xED\xA0\x80\"\n", 380, "not valid UTF-8"},
      {good + "Caption = String \"\xC0\x80\"\n", 380, "not valid UTF-8"},
      {good + "Rows = Long 6\n", 380, "line 2 of the form text: the property \"Rows\" is given twice"},
      {good + "Font = Font Size=0\n", 380, "a font size must be a number above 0"},
      {good + "Font = Font Size=nan\n", 380, "a font size must be a number above 0"},
      {good + "Font = Font Colour=5\n", 380, "\"Colour\" is not a font attribute"},
      {good + "Font = Font Bold\n", 380, "expected '=' after the font attribute \"Bold\""},
      {good + "Font = Font Bold=True Bold=False\n", 380, "given twice"},
      {good + "Font = Font Name=Arial\n", 380, "a text must open with a double quote"},
      {good + "Font = Font Weight=70000\n", 6, "out of the range of Integer"},
      {good + "Font = Font =5\n", 380, "a font attribute has no name"},
      {good + "X = Long " + std::string(100000, '9') + "\n", 6, "...\" is out of the range of Long"},
      {good + "X = " + std::string(100000, 'T') + "\n", 380, "...\" is not a type of value"},
      {good + "X = String \"" + std::string(1000000, 'a'), 380, "no closing double quote"},
  };
  for (const Case& c : cases) {
    try {
      ReadFormText(c.text);
      // Cut to 80 bytes, as some cases run to a million.
      ADD_FAILURE() << "no error for: " << c.text.substr(0, 80);
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.number) << e.description();
      EXPECT_NE(e.description().find(c.said), std::string::npos)
          << "said: " << e.description() << "\nexpected to say: " << c.said;
      // shown() quotes at most 40 bytes of the input, which leaves room for the line number and
      // the wording.
      EXPECT_LT(e.description().size(), 200u) << "hostile text must not be echoed whole";
    }
  }
}

// Random damage to a good text: the reader either reads it or raises its error.
TEST(PropertyBagTextTest, DamagedTextNeverBreaksTheReader) {
  // One value of several kinds, so that the edits reach the font, escape, integer, floating-point
  // and hex readers.
  PropertyBag bag;
  bag.WriteProperty(u"Font", font(u"Zoë Sans", 10, true));
  bag.WriteProperty(u"Caption", u"a \"b\" \\ é\n€");
  bag.WriteProperty(u"Rows", Long(12));
  bag.WriteProperty(u"Ratio", 0.25);
  bag.WriteProperty(u"Data", Bytes{1, 2, 3});
  const std::string good = WriteFormText(bag);
  // The literal is split after \xFF because a hex escape takes in every hex digit that follows it.
  // The s suffix keeps the NUL among the characters to choose from.
  const std::string noise = "\"\\=\n\r\t \0\xC3\xFF" "0123456789.eE+-uTrueFalse"s;

  // A fixed seed gives the same edits on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  int read = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string text = good;
    int edits = 1 + int(random() % 4);
    // An erase or a cut can leave nothing, and the remainder by a size of zero below would be
    // undefined.
    for (int k = 0; k < edits && !text.empty(); ++k) {
      std::size_t at = random() % text.size();
      switch (random() % 4) {
        case 0: text[at] = noise[random() % noise.size()]; break;
        // The count may run past the end; erase then stops at the end.
        case 1: text.erase(at, 1 + random() % 8); break;
        case 2: text.insert(at, 1, noise[random() % noise.size()]); break;
        // Cuts off the tail, as a save broken off midway would.
        default: text.resize(at); break;
      }
    }
    try {
      // Either outcome is accepted here. An exception that is not an Error is not caught below and
      // fails the test.
      ReadFormText(text);
      ++read;
    } catch (const Error& e) {
      EXPECT_NE(e.description().find("line "), std::string::npos) << e.description();
    }
  }
  // Some edits are harmless, such as one digit swapped for another in a number. If no round were
  // read, the loop would only have shown that the reader refuses everything.
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace korvel

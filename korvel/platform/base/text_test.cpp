#include "korvel/platform/base/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace korvel {
namespace {

// The UTF-16 units a text gives, as numbers, so a failure shows every unit.
std::vector<unsigned> unitsOf(StringView text) { return std::vector<unsigned>(text.begin(), text.end()); }

constexpr char16_t R = u'\uFFFD';

// Each ill-formed piece becomes one U+FFFD: the longest start of a well-formed
// sequence, or else a single byte.
TEST(FromUtf8, ReplacesEachMaximalIllFormedPiece) {
  struct Case {
    std::string bytes;
    String text;
  };
  const Case cases[] = {
      {"", u""},
      {"a\x7F", u"a\x7F"},
      {"\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
      {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", u"\u0800\uD7FF\uE000\uFFFF"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
      {std::string("\0", 1), String(1, u'\0')},
      // Overlong forms.
      {"\xC0\xAF", {R, R}},
      {"\xC0\x80", {R, R}},
      {"\xC1\xBF", {R, R}},
      {"\xE0\x80\xAF", {R, R, R}},
      {"\xE0\x9F\xBF", {R, R, R}},
      {"\xF0\x80\x80", {R, R, R}},
      {"\xF0\x8F\xBF\xBF", {R, R, R, R}},
      // Encoded surrogates and sequences past U+10FFFF.
      {"\xED\xA0\x80", {R, R, R}},
      {"\xED\xBF\xBF", {R, R, R}},
      {"\xF4\x90\x80\x80", {R, R, R, R}},
      {"\xF5\x80\x80\x80", {R, R, R, R}},
      {"\xFE\xFF", {R, R}},
      // Lone continuation bytes and truncated sequences.
      {"\x80\xBF", {R, R}},
      {"\xC3", {R}},
      {"\xC3(", {R, u'('}},
      {"\xE1\x80", {R}},
      {"\xE1\x80" "a", {R, u'a'}},
      {"\xF1\x80\x80", {R}},
      {"\xF1\x80\x80\xE2\x82\xAC", {R, u'\u20AC'}},
      {"\xF4\x8F\xBF", {R}},
      // The Unicode standard's own examples.
      {"a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d", {u'a', R, R, R, u'b', R, u'c', R, R, u'd'}},
      {"\xC0\xAF\xE0\x80\xBF\xF0\x81\x82" "A", {R, R, R, R, R, R, R, R, u'A'}},
      {"\xED\xA0\x80\xED\xBF\xBF\xED\xAF" "A", {R, R, R, R, R, R, R, R, u'A'}},
      {"\xF4\x91\x92\x93\xFF" "A\x80\xBF" "B", {R, R, R, R, R, u'A', R, R, u'B'}},
      {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF" "A", {R, R, R, R, u'A'}},
  };
  for (const Case& c : cases) EXPECT_EQ(unitsOf(fromUtf8(c.bytes)), unitsOf(c.text)) << ::testing::PrintToString(c.bytes);
}

// Every scalar value of every plane, in one text, survives the trip through UTF-8.
TEST(FromUtf8, ReadsBackEveryCharacterToUtf8Writes) {
  String all;
  std::size_t utf8Size = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    if (cp < 0x10000) {
      all.push_back(char16_t(cp));
    } else {
      all.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      all.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
    utf8Size += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  }
  std::string utf8 = toUtf8(all);
  EXPECT_EQ(utf8.size(), utf8Size);
  EXPECT_TRUE(fromUtf8(utf8) == all);
}

// UTF-8 has no form for a lone surrogate; it must not be written as an encoded surrogate.
TEST(ToUtf8, WritesALoneSurrogateAsTheReplacementCharacter) {
  struct Case {
    String text;
    std::string bytes;
  };
  const Case cases[] = {
      {{char16_t(0xD800)}, "\xEF\xBF\xBD"},
      {{u'a', char16_t(0xDFFF), u'b'}, "a\xEF\xBF\xBD" "b"},
      {{char16_t(0xDC00), char16_t(0xD800)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {{char16_t(0xD83D), char16_t(0xDE00)}, "\xF0\x9F\x98\x80"},
      {{char16_t(0xDBFF)}, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(toUtf8(c.text), c.bytes) << ::testing::PrintToString(unitsOf(c.text));
}

TEST(FromPathBytes, KeepsEachByteOfAnIllFormedPieceAsALoneSurrogate) {
  struct Case {
    std::string bytes;
    String text;
  };
  const Case cases[] = {
      {"/tmp/a", u"/tmp/a"},
      {"\xC3\xA9\xF0\x9F\x98\x80", u"\u00E9\U0001F600"},
      {"a\xFF" "b", {u'a', 0xDCFF, u'b'}},
      {"\xC0\xAF", {0xDCC0, 0xDCAF}},
      {"\xED\xA0\x80", {0xDCED, 0xDCA0, 0xDC80}},
      {"\xE1\x80" "a", {0xDCE1, 0xDC80, u'a'}},
      {"\xF4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unitsOf(fromPathBytes(c.bytes)), unitsOf(c.text)) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(toPathBytes(c.text), c.bytes) << ::testing::PrintToString(c.bytes);
  }
}

// Every sequence of up to four bytes drawn from the bytes where UTF-8's
// rules change comes back byte for byte.
TEST(FromPathBytes, ToPathBytesGivesBackEveryName) {
  const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  const std::size_t n = std::size(edges);
  std::string bytes;
  for (std::size_t length = 1; length <= 4; ++length) {
    std::size_t count = 1;
    for (std::size_t k = 0; k < length; ++k) count *= n;
    for (std::size_t index = 0; index < count; ++index) {
      bytes.clear();
      for (std::size_t k = 0, rest = index; k < length; ++k, rest /= n) bytes.push_back(char(edges[rest % n]));
      ASSERT_EQ(toPathBytes(fromPathBytes(bytes)), bytes) << ::testing::PrintToString(bytes);
    }
  }
}

// Only a lone escape is a raw byte: in a pair it is part of a character, and
// a lone surrogate no escape gives is written as U+FFFD.
TEST(ToPathBytes, WritesOtherSurrogatesAsUtf8Does) {
  EXPECT_EQ(toPathBytes(String{0xD800, 0xDC80}), "\xF0\x90\x82\x80");
  EXPECT_EQ(toPathBytes(String{0xDC7F, 0xDD00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The five bytes windows-1252 leaves undefined stand for the C1 controls of
// the same number, both ways, as the system's code page maps them.
TEST(Ansi, EveryByteReadsAndWritesBackUnchanged) {
  for (unsigned b = 0; b < 256; ++b) {
    const std::string byte(1, char(b));
    const String text = fromAnsi(byte);
    EXPECT_EQ(toAnsi(text), byte) << b;
    if (text[0] < 256) {
      std::string latin1;
      appendAnsiFromLatin1(std::string(1, char(text[0])), latin1);
      EXPECT_EQ(latin1, byte) << b;
    }
  }
  EXPECT_EQ(unitsOf(fromAnsi("\x81\x8D\x8F\x90\x9D")), unitsOf(u"\u0081\u008D\u008F\u0090\u009D"));
}

// A C1 control with a character of its own at its byte has no byte at all.
TEST(Ansi, OtherC1ControlsBecomeAQuestionMark) {
  const String controls = u"\u0080\u0082\u009F";
  EXPECT_EQ(toAnsi(controls), "???");
  std::string latin1;
  appendAnsiFromLatin1("\x80\x82\x9F", latin1);
  EXPECT_EQ(latin1, "???");
}

// For readers that decode by the code page, the five with no character there go too.
TEST(Ansi, UnassignedBytesAsQuestionMarksLeaveNoC1Byte) {
  String controls;
  std::string latin1Controls;
  for (char16_t c = 0x80; c < 0xA0; ++c) {
    controls += c;
    latin1Controls += char(c);
  }
  std::string wide, latin1;
  appendAnsi(controls + u"\u20AC", wide, UnassignedBytes::AsQuestionMark);
  appendAnsiFromLatin1(latin1Controls + "\xE9", latin1, UnassignedBytes::AsQuestionMark);
  EXPECT_EQ(wide, std::string(32, '?') + "\x80");
  EXPECT_EQ(latin1, std::string(32, '?') + "\xE9");
}

TEST(ParseNumber, TakesDecimalsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool ok;
    Double value;
  };
  for (Case c : {Case{"12", true, 12}, Case{" -3.5 ", true, -3.5}, Case{"+7", true, 7}, Case{".5", true, 0.5},
                 Case{"5.", true, 5}, Case{"1e3", true, 1000}, Case{"2.5E-1", true, 0.25},
                 Case{"1234567890123456789", true, 1234567890123456789.0}, Case{"", false, 0}, Case{" ", false, 0},
                 Case{".", false, 0}, Case{"-", false, 0}, Case{"1e", false, 0}, Case{"inf", false, 0},
                 Case{"nan", false, 0}, Case{"1,5", false, 0}, Case{"12a", false, 0}, Case{"--1", false, 0},
                 Case{"+-1", false, 0}, Case{"1e400", false, 0}}) {
    Double value = -999;
    EXPECT_EQ(parseNumber(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Every corner of the sign and the exponent, with what each reads as. A
// number too small to tell from 0 is 0, as the runtime's conversion takes it;
// only one too large is an overflow.
TEST(ReadNumber, ReadsEachSignAndExponentCorner) {
  using enum NumberReading;
  constexpr Double kMax = std::numeric_limits<Double>::max();
  constexpr Double kLeast = std::numeric_limits<Double>::denorm_min();
  struct Case {
    std::string text;
    NumberReading reading;
    Double value = 0;
  };
  const Case cases[] = {
      {"12", Number, 12},
      {" -3.5 ", Number, -3.5},
      {"+7", Number, 7},
      {"-0", Number, -0.0},
      {"+.5", Number, 0.5},
      {"-.5", Number, -0.5},
      {"5.", Number, 5},
      {"00012", Number, 12},
      {"1e3", Number, 1000},
      {"1E+3", Number, 1000},
      {"-1e-3", Number, -0.001},
      {"1.e5", Number, 1e5},
      {"1e0000000000000000000003", Number, 1000},
      {"1.7976931348623157e308", Number, kMax},
      {"0.0000000001e318", Number, 1e308},
      {"1e-310", Number, 1e-310},
      {"4.9e-324", Number, kLeast},
      {"1e-400", Number, 0},
      {"-1e-400", Number, -0.0},
      {"2e-324", Number, 0},
      {"1e-99999999999999999999", Number, 0},
      {"0e99999", Number, 0},
      {"0.000e99999999999999999999", Number, 0},
      {"1e400", Overflow},
      {"-1e400", Overflow},
      {"1.8e308", Overflow},
      {"10e308", Overflow},
      {"1e99999999999999999999", Overflow},
      {"1" + std::string(400, '0'), Overflow},
      {"0." + std::string(400, '0') + "1e800", Overflow},
      {"1" + std::string(400, '0') + "e-800", Number, 0},
      {"", NotANumber},
      {" ", NotANumber},
      {".", NotANumber},
      {"+", NotANumber},
      {"-", NotANumber},
      {"+.", NotANumber},
      {"+-1", NotANumber},
      {"-+1", NotANumber},
      {"++1", NotANumber},
      {"--1", NotANumber},
      {"+ 1", NotANumber},
      {"- 1", NotANumber},
      {"1e", NotANumber},
      {"1e+", NotANumber},
      {"1e-", NotANumber},
      {"e5", NotANumber},
      {"-e5", NotANumber},
      {".e5", NotANumber},
      {"1e+-5", NotANumber},
      {"1e--5", NotANumber},
      {"1e5.5", NotANumber},
      {"1e5e5", NotANumber},
      {"1.2.3", NotANumber},
      {"1 2", NotANumber},
      {"\t1", NotANumber},
      {"0x10", NotANumber},
      {"1d5", NotANumber},
      {"inf", NotANumber},
      {"Infinity", NotANumber},
      {"-Infinity", NotANumber},
      {"NaN", NotANumber},
      {"nan", NotANumber},
  };
  for (const Case& c : cases) {
    Double value = -999;
    ASSERT_EQ(readNumber(c.text, value), c.reading) << c.text;
    if (c.reading != Number) continue;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
  }
}

// The short path divides by a power of ten; it must give exactly the value
// from_chars rounds to, for every decimal it takes.
TEST(ParseNumber, ShortDecimalsReadExactlyAsFromChars) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    int digits = 1 + int(random() % 15);
    std::string text = random() % 2 ? "-" : "";
    std::string number;
    for (int d = 0; d < digits; ++d) number += char('0' + random() % 10);
    int point = int(random() % (digits + 1));
    number.insert(std::size_t(point), ".");
    text += number;
    Double ours = 0, expected = 0;
    ASSERT_TRUE(parseNumber(text, ours)) << text;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ours, expected) << text;
    ASSERT_EQ(std::signbit(ours), std::signbit(expected)) << text;
  }
}

// A real's text has at most 15 significant digits (7 for a Single), no
// trailing zero, and E notation only for an exponent below -4 or of at least
// the digit count.
TEST(RealText, ShowsWhatSpreadsheetsShow) {
  struct Case {
    Double value;
    String text;
  };
  const Case cases[] = {
      {100000.0, u"100000"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-05"},
      {1.0 / 7, u"0.142857142857143"},
      {100000 * 1.1, u"110000"},
      {1e16, u"1E+16"},
      {123456789.25 * 1.1, u"135802468.175"},
      {123456789.125 * 1.1, u"135802468.0375"},
      {-0.0, u"0"},
      {0.0, u"0"},
      {1e15, u"1E+15"},
      {999999999999999.0, u"999999999999999"},
      {999999999999999.9, u"1E+15"},
      {0.1 + 0.2, u"0.3"},
      {-2.5, u"-2.5"},
      {1.5e16, u"1.5E+16"},
      {-1.25e-7, u"-1.25E-07"},
      {1e300, u"1E+300"},
      {5e-324, u"4.94065645841247E-324"},
      {std::numeric_limits<Double>::infinity(), u"Infinity"},
      {std::numeric_limits<Double>::quiet_NaN(), u"NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(realText(c.value), c.text) << c.value;

  struct SingleCase {
    Single value;
    String text;
  };
  const SingleCase singles[] = {
      {0.1f, u"0.1"},          {1.0f / 3, u"0.3333333"}, {1234567.0f, u"1234567"}, {12345678.0f, u"1.234568E+07"},
      {0.00001f, u"1E-05"},    {-0.0f, u"0"},            {2.5f, u"2.5"},          {16777216.0f, u"1.677722E+07"},
  };
  for (const SingleCase& c : singles) EXPECT_EQ(singleText(c.value), c.text) << c.value;
}

// Whichever way the writing takes (the quick forms of whole numbers and short
// decimals, or the general one), the text is printf's %.15G.
TEST(RealText, IsTheFifteenDigitFormOfEveryValue) {
  auto general = [](Double v) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.15G", v);
    return String(buf, buf + n);
  };
  std::vector<Double> values = {1.5,    -2.25, 125000.1, 0.5,   1.0 / 3, 99999999999999.98, 999999999999999.4,
                                1e15 - 0.5, 123456789012.3456, 1e21, 1000000, 100.0, 12.5e-7,
                                std::numeric_limits<Double>::max(), 1.0000000000000002, 9.995, 2.675, 1.25e14 + 0.25};
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    const LongLong whole = LongLong(random() % 2000000000000000) - 1000000000000000;
    const Double scale[] = {1, 10, 100, 1000, 10000, 100000, 1e7, 1e12};
    values.push_back(Double(whole % (LongLong(1) << (random() % 53))) / scale[random() % 8]);
    values.push_back(std::bit_cast<Double>(random()));
  }
  for (Double v : values) {
    if (!std::isfinite(v) || v == 0) continue;
    ASSERT_EQ(realText(v), general(v)) << v;
  }
}

}  // namespace
}  // namespace korvel

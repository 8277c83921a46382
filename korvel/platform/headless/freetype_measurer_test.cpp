/*
 * Checks the text measurer that NewFreeTypeMeasurer makes: widths and line heights come back in
 * twips, on whole pixels, and depend on the text and font alone. Apart from the empty text's zero,
 * no test expects an exact width; results are compared with each other or with bounds, so the
 * checks don't hang on one font's metrics. Every test makes its own measurer, and those about
 * remembered state first use it with other texts or fonts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel::headless {
namespace {

// The default size is 8.25 points, which at 96 dots per inch is 11 pixels: 8.25 * 96 / 72.
Font fontOf(String name, Single size = 8.25f) {
  Font font;
  font.Name = std::move(name);
  font.Size = size;
  return font;
}

TEST(FreeTypeMeasurerTest, WidthsAreWholePixelsInTwipsAndRepeatable) {
  auto measurer = NewFreeTypeMeasurer();
  auto again = NewFreeTypeMeasurer();
  Font font;
  for (const char16_t* text : {u"Name", u"Please Wait ... ", u"1234567890", u"\u00C4rger"}) {
    Single w = measurer->textWidth(text, font);
    EXPECT_GT(w, 0);
    EXPECT_EQ(Long(w) % TwipsPerPixel, 0);
    EXPECT_EQ(measurer->textWidth(text, font), w);
    // A second measurer must agree, so a width can't depend on which instance gave it.
    EXPECT_EQ(again->textWidth(text, font), w);
  }
  EXPECT_EQ(measurer->textWidth(u"", font), 0);
}

// Storage that keeps short texts as Latin-1 bytes measures them unwidened.
TEST(FreeTypeMeasurerTest, Latin1TextMeasuresAsItsWideForm) {
  auto measurer = NewFreeTypeMeasurer();
  std::vector<std::vector<unsigned char>> texts = {
      {}, {'A', 'V', 'A', 'T', 'A', 'R', ' ', 'T', 'o'}, {0xC5, 'n', 'g', 's', 't', 'r', 0xF6, 'm'}, {'-', '7'}};
  std::vector<unsigned char> everyByte;
  // Zero is left out, giving 255 bytes. The range 0x80 to 0x9F matters most: those bytes stand for
  // U+0080 to U+009F here, not for the Windows-1252 characters.
  for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<unsigned char>(b));
  texts.push_back(everyByte);
  for (Font font : {Font(), fontOf(u"DejaVu Serif", 12), fontOf(u"MS Sans Serif", 20)})
    for (const auto& bytes : texts) {
      // The bytes are unsigned, so each widens to the code point of the same value: 0xC5 becomes
      // U+00C5, where a negative signed char would become 0xFFC5.
      String wide(bytes.begin(), bytes.end());
      EXPECT_EQ(measurer->latin1Width(bytes, font), measurer->textWidth(wide, font)) << toUtf8(wide);
    }
}

TEST(FreeTypeMeasurerTest, WidthGrowsWithTheTextAndTheSize) {
  auto measurer = NewFreeTypeMeasurer();
  Font small, large = fontOf(u"MS Sans Serif", 16);
  // Both texts have three characters, so only the glyphs' own advances can make the difference.
  EXPECT_GT(measurer->textWidth(u"WWW", small), measurer->textWidth(u"iii", small));
  EXPECT_GT(measurer->textWidth(u"Names", small), measurer->textWidth(u"Name", small));
  EXPECT_GT(measurer->textWidth(u"Name", large), measurer->textWidth(u"Name", small));
  EXPECT_GT(measurer->lineHeight(large), measurer->lineHeight(small));
}

TEST(FreeTypeMeasurerTest, TheDefaultFontIsElevenPixelsAtScreenResolution) {
  auto measurer = NewFreeTypeMeasurer();
  Single line = measurer->lineHeight(Font());
  EXPECT_EQ(Long(line) % TwipsPerPixel, 0);
  // A line of an 11-pixel font is a little taller than 11 pixels, never twice.
  EXPECT_GT(line, 11 * TwipsPerPixel);
  // With the whole-pixel check above, the two strict bounds leave 12 to 21 pixels.
  EXPECT_LT(line, 22 * TwipsPerPixel);
}

TEST(FreeTypeMeasurerTest, AnUnknownFamilyFallsBackToSansSerif) {
  auto measurer = NewFreeTypeMeasurer();
  EXPECT_EQ(measurer->textWidth(u"Fallback text", fontOf(u"No Such Family At All")),
            measurer->textWidth(u"Fallback text", fontOf(u"sans-serif")));
}

// Equal widths pass, since rounding to whole pixels can hide a small difference.
TEST(FreeTypeMeasurerTest, BoldIsAtLeastAsWide) {
  auto measurer = NewFreeTypeMeasurer();
  Font regular, bold;
  bold.Bold = True;
  EXPECT_GE(measurer->textWidth(u"Total amount", bold), measurer->textWidth(u"Total amount", regular));
}

TEST(FreeTypeMeasurerTest, ASurrogatePairIsOneCharacter) {
  auto measurer = NewFreeTypeMeasurer();
  Font font;
  // One supplementary character must not measure as two unpaired halves.
  String pair = u"\U0001F600";
  // Two high surrogates never pair up, yet they fill two code units just as the pair D83D DE00
  // does, so measuring unit by unit wouldn't tell the texts apart.
  String halves = u"\xD83D\xD83D";
  EXPECT_NE(measurer->textWidth(pair, font), measurer->textWidth(halves, font));
}

TEST(FreeTypeMeasurerTest, ASizeThatIsNotPositiveIsRefused) {
  auto measurer = NewFreeTypeMeasurer();
  try {
    measurer->textWidth(u"x", fontOf(u"MS Sans Serif", 0));
    // Reached only when the call returns instead of throwing.
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), ErrorNumber::InvalidPropertyValue);
  }
}

Font styled(String name, Single size, bool bold, bool italic) {
  Font font = fontOf(std::move(name), size);
  font.Bold = Boolean::from(bold);
  font.Italic = Boolean::from(italic);
  return font;
}

// A measurer that has measured many texts in many fonts, switching font at
// every text, gives what a measurer that has measured nothing gives.
TEST(FreeTypeMeasurerTest, RememberedMeasuresMatchAFreshMeasurer) {
  // Three entries share name and size and differ only in style, so measures remembered without
  // bold or italic would get mixed up.
  const std::vector<Font> fonts = {
      Font(),
      styled(u"MS Sans Serif", 8.25f, true, false),
      styled(u"MS Sans Serif", 8.25f, false, true),
      styled(u"MS Sans Serif", 8.25f, true, true),
      styled(u"DejaVu Serif", 12, false, false),
      styled(u"Nimbus Roman", 10, true, false),
      styled(u"No Such Family At All", 30, false, false),
  };
  const std::vector<String> texts = {
      u"AVATAR To Ways",            // kerned pairs
      u"\u00C5ngstr\u00F6m & Co.",  // Latin-1
      u"\u0152uvre \u0178 \u01C5",   // Latin Extended, still in the flat table
      u"\u0416\u0443\u043A \u03A9",  // Cyrillic and Greek
      u"\u4E2D\u6587",
      u"a\U0001F600b",
      u"x\xD83Dy\xDE00",               // unpaired halves
      u"1234.5-7",
  };
  auto remembering = NewFreeTypeMeasurer();
  std::vector<Single> widths, heights;
  // The first pass meets each text and font together for the first time; the second asks again for
  // what may now be remembered.
  for (int pass = 0; pass < 2; ++pass)
    for (const String& text : texts)
      for (const Font& font : fonts) {
        widths.push_back(remembering->textWidth(text, font));
        heights.push_back(remembering->lineHeight(font));
      }
  std::size_t k = 0;
  for (const String& text : texts)
    for (const Font& font : fonts) {
      auto fresh = NewFreeTypeMeasurer();
      Single width = fresh->textWidth(text, font);
      Single height = fresh->lineHeight(font);
      // Both loops run texts outside and fonts inside, so k finds the same pair in either pass.
      // With 8 texts and 7 fonts, text 1 in font 2 is at 9 and again at 9 + 56 = 65.
      std::size_t second = k + texts.size() * fonts.size();
      EXPECT_EQ(widths[k], width) << toUtf8(text) << " in " << toUtf8(font.Name);
      EXPECT_EQ(widths[second], width) << toUtf8(text) << " in " << toUtf8(font.Name);
      EXPECT_EQ(heights[k], height);
      EXPECT_EQ(heights[second], height);
      ++k;
    }
}

// FreeType scales in 1/64 points; sizes closer than that are one size.
TEST(FreeTypeMeasurerTest, SizesThatScaleAlikeMeasureAlike) {
  auto measurer = NewFreeTypeMeasurer();
  // The next float above 8.25 is about 0.000001 larger; in 1/64 points both come to 528.
  Font near = fontOf(u"MS Sans Serif", std::nextafter(8.25f, 9.0f));
  EXPECT_EQ(measurer->textWidth(u"Ways to measure", near), measurer->textWidth(u"Ways to measure", Font()));
  EXPECT_EQ(measurer->lineHeight(near), measurer->lineHeight(Font()));
}

TEST(FreeTypeMeasurerTest, ABadSizeIsRefusedAfterOtherFontsWereMeasured) {
  auto measurer = NewFreeTypeMeasurer();
  // A good font is measured first, so a bad size can't be answered from the font already set up.
  measurer->textWidth(u"x", Font());
  // NaN compares false with everything, so a plain test for size <= 0 would let it through.
  for (Single size : {0.0f, -8.25f, std::numeric_limits<Single>::quiet_NaN()}) {
    try {
      measurer->lineHeight(fontOf(u"MS Sans Serif", size));
      ADD_FAILURE() << "no error for size " << size;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), ErrorNumber::InvalidPropertyValue);
    }
  }
}

}  // namespace
}  // namespace korvel::headless

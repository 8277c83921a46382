/*
 * Exercises the measurer through textWidth and lineHeight alone. The face found depends on the
 * fonts installed, so the tests compare measurements with each other or with loose bounds rather
 * than with exact widths.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/headless/form.h"

namespace korvel::headless {
namespace {

// The default size of 8.25 points is 11 pixels at 96 dpi: 8.25 × 96 / 72 = 11.
Font fontOf(String name, Single size = 8.25f) {
  Font font;
  font.Name = std::move(name);
  font.Size = size;
  return font;
}

TEST(FreeTypeMeasurerTest, WidthsAreWholePixelsInTwipsAndRepeatable) {
  auto measurer = NewFreeTypeMeasurer();
  // A second measurer has its own library and face cache, so equal widths cannot come from shared
  // state.
  auto again = NewFreeTypeMeasurer();
  Font font;
  for (const char16_t* text : {u"Name", u"Please Wait ... ", u"1234567890", u"\u00C4rger"}) {
    Single w = measurer->textWidth(text, font);
    EXPECT_GT(w, 0);
    EXPECT_EQ(Long(w) % TwipsPerPixel, 0);
    // The second call takes its advances from the glyph cache and must agree with the first, which
    // loaded them.
    EXPECT_EQ(measurer->textWidth(text, font), w);
    EXPECT_EQ(again->textWidth(text, font), w);
  }
  // Empty text returns 0 before a face is looked up.
  EXPECT_EQ(measurer->textWidth(u"", font), 0);
}

TEST(FreeTypeMeasurerTest, WidthGrowsWithTheTextAndTheSize) {
  auto measurer = NewFreeTypeMeasurer();
  Font small, large = fontOf(u"MS Sans Serif", 16);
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
  EXPECT_LT(line, 22 * TwipsPerPixel);
}

TEST(FreeTypeMeasurerTest, AnUnknownFamilyFallsBackToSansSerif) {
  auto measurer = NewFreeTypeMeasurer();
  // The measurer adds sans-serif as second choice to each family it asks for, so an unknown name
  // should end at the same face.
  EXPECT_EQ(measurer->textWidth(u"Fallback text", fontOf(u"No Such Family At All")),
            measurer->textWidth(u"Fallback text", fontOf(u"sans-serif")));
}

TEST(FreeTypeMeasurerTest, BoldIsAtLeastAsWide) {
  auto measurer = NewFreeTypeMeasurer();
  Font regular, bold;
  bold.Bold = True;
  // Equality is allowed, since a bold face may keep the regular advances, as fixed-width fonts do.
  EXPECT_GE(measurer->textWidth(u"Total amount", bold), measurer->textWidth(u"Total amount", regular));
}

TEST(FreeTypeMeasurerTest, ASurrogatePairIsOneCharacter) {
  auto measurer = NewFreeTypeMeasurer();
  Font font;
  // One supplementary character must not measure as two unpaired halves.
  String pair = u"\U0001F600";
  // Two high surrogates never join, so each is looked up alone and two advances are added, against
  // one for the pair.
  String halves = u"\xD83D\xD83D";
  EXPECT_NE(measurer->textWidth(pair, font), measurer->textWidth(halves, font));
}

TEST(FreeTypeMeasurerTest, ASizeThatIsNotPositiveIsRefused) {
  auto measurer = NewFreeTypeMeasurer();
  try {
    // The text must not be empty here: an empty one returns 0 before the size is checked.
    measurer->textWidth(u"x", fontOf(u"MS Sans Serif", 0));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), ErrorNumber::InvalidPropertyValue);
  }
}

}  // namespace
}  // namespace korvel::headless

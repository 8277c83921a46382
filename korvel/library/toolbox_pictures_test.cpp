/*
 * Checks the toolbox picture in both its forms: as pixels and as the bytes of a bitmap file. Both
 * resource ids must give equal results, and an id outside the two must raise an error rather than
 * return a picture.
 */
#include "korvel/library/toolbox_pictures.h"

#include <gtest/gtest.h>

#include <set>

#include "korvel/platform/base/error.h"

namespace korvel::library {
namespace {

TEST(ToolboxPictures, BothControlsShowTheSameSixteenColourPicture) {
  PictureRef a = toolboxPicture(VerazerOvozToolboxBitmap);
  PictureRef b = toolboxPicture(TesselToolboxBitmap);
  ASSERT_EQ(a->widthPixels(), 16);
  ASSERT_EQ(a->heightPixels(), 15);
  std::set<std::uint32_t> colours;
  for (Long y = 0; y < 15; ++y)
    for (Long x = 0; x < 16; ++x) {
      EXPECT_EQ(a->pixel(x, y), b->pixel(x, y));
      colours.insert(a->pixel(x, y));
    }
  EXPECT_LE(colours.size(), 16u);
  EXPECT_EQ(a->pixel(0, 0), 0xC0C0C0u) << "light grey ground";
  EXPECT_EQ(a->pixel(3, 4), 0x0000FFu) << "blue title bar";
  EXPECT_EQ(a->pixel(2, 6), 0xFFFFFFu) << "white cells";
  EXPECT_EQ(a->pixel(15, 0), 0xFF0000u) << "the pencil's red end at the top right";
  EXPECT_TRUE(colours.count(0xFFFF00u)) << "yellow pencil";
}

TEST(ToolboxPictures, TheBitmapFileIsAFourBitDib) {
  std::string bmp = toolboxBitmapFile(VerazerOvozToolboxBitmap);
  // File header, info header, 16 palette entries of 4 bytes, then 15 rows of 8 bytes: 238 in all.
  ASSERT_EQ(bmp.size(), 14u + 40 + 64 + 8 * 15);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Byte 28 is 14 bytes into the info header, which itself starts at 14.
  EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 4u) << "bits per pixel";
  EXPECT_EQ(bmp, toolboxBitmapFile(TesselToolboxBitmap));
  // The top-right pixel is the last nibble of the last stored (top) row: red, index 9.
  EXPECT_EQ(static_cast<unsigned char>(bmp.back()) & 0x0F, 9u);
}

TEST(ToolboxPictures, UnknownIdsAreRefused) {
  try {
    toolboxPicture(1);
    // Reached only if no error was raised.
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), ErrorNumber::SubscriptOutOfRange);
  }
}

}  // namespace
}  // namespace korvel::library

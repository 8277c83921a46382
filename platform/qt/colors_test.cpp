/*
 * Runs colorOf down both of its paths: values without the high bit are split into bytes, values
 * with it are looked up in the given palette.
 */
#include "platform/qt/colors.h"

#include <gtest/gtest.h>

namespace korvel::qt {
namespace {

TEST(Colors, RgbValuesKeepRedInTheLowByte) {
  QPalette palette;
  EXPECT_EQ(colorOf(0x00336699u, palette), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(colorOf(0, palette), QColor(0, 0, 0));
}

TEST(Colors, SystemColoursComeFromThePalette) {
  QPalette palette;
  // Three distinct colours, so an index that lands on another of these roles fails.
  palette.setColor(QPalette::Base, QColor(1, 2, 3));
  palette.setColor(QPalette::Highlight, QColor(4, 5, 6));
  palette.setColor(QPalette::Button, QColor(7, 8, 9));
  EXPECT_EQ(colorOf(SystemColor::WindowBackground, palette), QColor(1, 2, 3));
  EXPECT_EQ(colorOf(SystemColor::Highlight, palette), QColor(4, 5, 6));
  EXPECT_EQ(colorOf(SystemColor::ButtonFace, palette), QColor(7, 8, 9));
}

}  // namespace
}  // namespace korvel::qt

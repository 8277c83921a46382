#include "korvel/library/toolbox_pictures.h"

#include <array>

#include "korvel/platform/base/error.h"

namespace korvel::library {

namespace {

constexpr Long kWidth = 16, kHeight = 15;

// The 16 standard colours, in their usual palette order.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A small table with a blue title bar and white cells on light grey, crossed at
// its top right by a yellow pencil with a red end. One letter a pixel:
// . grey, k black, d dark grey, b blue, w white, y yellow, r red.
constexpr std::array<const char*, kHeight> kRows = {
    "..............rr",
    ".............ryr",
    "............yyr.",
    "ddddddddddd.yy..",
    "dbbbbbbbbbyyyd..",
    "dbbbbbbbbyyybd..",
    "dwwwdwwwyyywwd..",
    "dddddddyyyddd...",
    "dwwwdwwkydwwd...",
    "dwwwdwwkkdwwd...",
    "ddddddddddddd...",
    "dwwwdwwwwdwwd...",
    "dwwwdwwwwdwwd...",
    "ddddddddddddd...",
    "................"};

std::uint8_t paletteIndex(char c) {
  switch (c) {
    case 'k': return 0;
    case 'd': return 8;
    case 'b': return 12;
    case 'w': return 15;
    case 'y': return 11;
    case 'r': return 9;
    default: return 7;
  }
}

void requireKnown(Long resourceId) {
  if (resourceId != VerazerOvozToolboxBitmap && resourceId != TesselToolboxBitmap)
    raise(ErrorNumber::SubscriptOutOfRange, "No toolbox bitmap " + std::to_string(resourceId));
}

void putLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

PictureRef toolboxPicture(Long resourceId) {
  requireKnown(resourceId);
  auto picture = std::make_shared<Picture>(kWidth, kHeight);
  for (Long y = 0; y < kHeight; ++y)
    for (Long x = 0; x < kWidth; ++x) picture->setPixel(x, y, kPalette[paletteIndex(kRows[y][x])]);
  return picture;
}

std::string toolboxBitmapFile(Long resourceId) {
  requireKnown(resourceId);
  constexpr std::uint32_t rowBytes = 8;  // 16 pixels at 4 bits, already a multiple of 4
  constexpr std::uint32_t pixelOffset = 14 + 40 + 16 * 4;
  constexpr std::uint32_t imageBytes = rowBytes * kHeight;
  std::string out;
  out += "BM";
  putLE(out, pixelOffset + imageBytes, 4);
  putLE(out, 0, 4);
  putLE(out, pixelOffset, 4);
  putLE(out, 40, 4);  // BITMAPINFOHEADER
  putLE(out, kWidth, 4);
  putLE(out, kHeight, 4);
  putLE(out, 1, 2);
  putLE(out, 4, 2);
  putLE(out, 0, 4);
  putLE(out, imageBytes, 4);
  putLE(out, 0, 4);
  putLE(out, 0, 4);
  putLE(out, 16, 4);
  putLE(out, 16, 4);
  for (std::uint32_t rgb : kPalette) putLE(out, rgb, 4);  // stored blue, green, red, 0
  for (Long y = kHeight - 1; y >= 0; --y)  // bottom-up rows
    for (Long x = 0; x < kWidth; x += 2)
      out.push_back(char((paletteIndex(kRows[y][x]) << 4) | paletteIndex(kRows[y][x + 1])));
  return out;
}

}  // namespace korvel::library

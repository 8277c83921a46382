#include "korvel/recordgrid/check_box_pictures.h"

#include <algorithm>

namespace korvel {

namespace {

constexpr std::uint32_t LightGrey = 0xC0C0C0;
constexpr std::uint32_t DarkGrey = 0x808080;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Face = 0xDFDFDF;
constexpr Long BoxSize = 13;

struct Box {
  PictureRef picture;
  Long left, top;  // of the box within the picture
};

// A box centred on light grey, sunken as a check box is: two rings, shadow
// above and to the left, light below and to the right; white inside.
Box sunkenBox(Long width, Long height) {
  Box box{std::make_shared<Picture>(width, height), (width - BoxSize) / 2, (height - BoxSize) / 2};
  for (Long y = 0; y < height; ++y)
    for (Long x = 0; x < width; ++x) box.picture->setPixel(x, y, LightGrey);
  for (Long y = 0; y < BoxSize; ++y)
    for (Long x = 0; x < BoxSize; ++x) {
      Long ring = std::min({x, y, BoxSize - 1 - x, BoxSize - 1 - y});
      Long far = BoxSize - 1 - ring;
      bool shadowSide = (x == ring && y < far) || (y == ring && x < far);
      std::uint32_t colour = White;
      if (ring == 0) colour = shadowSide ? DarkGrey : White;
      else if (ring == 1) colour = shadowSide ? Black : Face;
      box.picture->setPixel(box.left + x, box.top + y, colour);
    }
  return box;
}

}  // namespace

PictureRef UncheckedBoxPicture() {
  PictureRef picture = sunkenBox(19, 18).picture;
  picture->setMeaning(Picture::Meaning::UncheckedBox);
  return picture;
}

PictureRef CheckedBoxPicture() {
  Box box = sunkenBox(18, 19);
  // Seven columns, each three pixels tall: down to the third, then up.
  constexpr Long drop[7] = {2, 3, 4, 3, 2, 1, 0};
  for (Long x = 0; x < 7; ++x)
    for (Long y = 0; y < 3; ++y) box.picture->setPixel(box.left + 3 + x, box.top + 3 + drop[x] + y, Black);
  box.picture->setMeaning(Picture::Meaning::CheckedBox);
  return box.picture;
}

}  // namespace korvel

// The pictures check-box cells show, drawn in code as 24-bit bitmaps: an
// empty sunken white box on light grey, and the same box with a black tick.
// Each says which box it is, so a view may draw its platform's check box.
#pragma once

#include "korvel/platform/base/picture.h"

namespace korvel {

PictureRef UncheckedBoxPicture();  // 19 x 18 pixels
PictureRef CheckedBoxPicture();    // 18 x 19 pixels

}  // namespace korvel

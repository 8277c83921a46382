// The toolbox pictures of the two controls: resource bitmaps 30000 and 30001,
// 16 × 15 pixels in the 16 standard colours, both the same picture.
#pragma once

#include <string>

#include "korvel/platform/base/picture.h"

namespace korvel::library {

// The toolbox pictures' resource ids, one per control.
inline constexpr Long VerazerOvozToolboxBitmap = 30000;
inline constexpr Long TesselToolboxBitmap = 30001;

// The picture of a resource id; other ids raise SubscriptOutOfRange (9).
PictureRef toolboxPicture(Long resourceId);
// The same picture as a 4-bit bitmap file (BMP), as the resource holds it.
std::string toolboxBitmapFile(Long resourceId);

}  // namespace korvel::library

// The platform's values in Qt's terms: twips and pixels, colours (system
// colours from the palette), fonts and pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>

#include "korvel/platform/base/font.h"
#include "korvel/platform/base/picture.h"
#include "korvel/platform/base/types.h"

namespace korvel::qt {

inline constexpr int TwipsPerInch = 1440;  // a twip is 1/1440 inch

// The same UTF-16 text as a QString.
QString qtString(StringView text);

// Twips to the nearest whole pixel at dotsPerInch, and back.
int pixelsOf(Single twips, int dotsPerInch);
Single twipsOf(double pixels, int dotsPerInch);

// A child's twip rectangle in pixels at the given resolutions.
QRect pixelRectOf(Single left, Single top, Single width, Single height, int dpiX, int dpiY);

// An OLE colour: 0x00BBGGRR, or with the high bit set the system colour of
// that index, taken from the palette.
QColor colorOf(OLE_COLOR color, const QPalette& palette);

// A font as Qt draws it (8.25 points when it has no size).
QFont fontOf(const Font& font);

// A picture's pixels as an image.
QImage imageOf(const Picture& picture);

}  // namespace korvel::qt

// OLE_COLOR in Qt's terms: an RGB value (0x00BBGGRR), or with the high bit set
// a system colour, which the widget's palette supplies.
#pragma once

#include <QColor>
#include <QPalette>

#include "platform/base/types.h"

namespace korvel::qt {

QColor colorOf(OLE_COLOR color, const QPalette& palette);

}  // namespace korvel::qt

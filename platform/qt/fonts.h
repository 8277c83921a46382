// Font objects in Qt's terms. A face this desktop lacks falls back to the
// nearest one fontconfig offers, as any Qt widget's would.
#pragma once

#include <QFont>

#include "platform/base/font.h"

namespace korvel::qt {

QFont fontOf(const Font& font);

}  // namespace korvel::qt

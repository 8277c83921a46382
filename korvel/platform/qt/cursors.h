// The runtime's mouse pointer values as Qt cursors.
#pragma once

#include <optional>

#include <QCursor>

#include "korvel/platform/base/picture.h"
#include "korvel/platform/base/types.h"

namespace korvel::qt {

// The custom pointer, drawn with the MouseIcon.
inline constexpr Integer CustomPointer = 99;

// The cursor for a pointer value, or none for the default (0), where the
// widget shows whatever its parent shows. Custom draws the icon, or the
// default when there is none; a value the runtime does not know is the default.
std::optional<QCursor> cursorOf(Integer pointer, const Picture* icon);

}  // namespace korvel::qt

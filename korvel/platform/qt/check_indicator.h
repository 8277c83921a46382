// A check-box cell drawn as the platform's style draws an item view's check
// indicator, in place of the picture that stands for it.
#pragma once

#include <QPainter>
#include <QRect>
#include <QWidget>

#include "korvel/platform/base/picture.h"

namespace korvel::qt {

// Whether the picture stands for a check box the style draws.
inline bool isCheckBox(const Picture& picture) { return picture.meaning() != Picture::Meaning::Bitmap; }

// Draws the indicator of the picture's state at alignment within area, as
// the widget's style does (disabled while the widget is).
void drawCheckIndicator(QPainter& painter, const QWidget& widget, const Picture& picture, Qt::Alignment alignment,
                        const QRect& area);

}  // namespace korvel::qt

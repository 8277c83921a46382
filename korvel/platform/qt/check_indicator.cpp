/*
 * Fills a style option from the widget and the picture's meaning, then lets the widget's style
 * paint the indicator, clipped to the given area.
 */
#include "korvel/platform/qt/check_indicator.h"

#include <QStyle>
#include <QStyleOptionViewItem>

namespace korvel::qt {

void drawCheckIndicator(QPainter& painter, const QWidget& widget, const Picture& picture, Qt::Alignment alignment,
                        const QRect& area) {
  QStyle* style = widget.style();
  QStyleOptionViewItem option;
  option.initFrom(&widget);
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  bool checked = picture.meaning() == Picture::Meaning::CheckedBox;
  option.checkState = checked ? Qt::Checked : Qt::Unchecked;
  option.state |= checked ? QStyle::State_On : QStyle::State_Off;
  QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, &widget),
             style->pixelMetric(QStyle::PM_IndicatorHeight, &option, &widget));
  // The fixed direction keeps a left alignment on the left even in a right-to-left layout.
  option.rect = QStyle::alignedRect(Qt::LeftToRight, alignment, size, area);
  painter.save();
  // Intersecting keeps the caller's clip in force, and an indicator larger than the area is cut
  // off.
  painter.setClipRect(area, Qt::IntersectClip);
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &painter, &widget);
  painter.restore();
}

}  // namespace korvel::qt

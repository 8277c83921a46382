/*
 * Maps the runtime's pointer numbers to Qt's stock cursor shapes, or to a cursor drawn from a
 * picture, and gives no cursor for a number without a case, such as 0 or 4.
 */
#include "korvel/platform/qt/cursors.h"

#include <QPixmap>

#include "korvel/platform/qt/conversions.h"

namespace korvel::qt {

std::optional<QCursor> cursorOf(Integer pointer, const Picture* icon) {
  switch (pointer) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 5: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    case 15: return QCursor(Qt::SizeAllCursor);
    case CustomPointer:
      // With no hot spot given, Qt uses the pixmap's centre, so a 16 by 16 icon points at (8, 8).
      if (icon) return QCursor(QPixmap::fromImage(imageOf(*icon)));
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace korvel::qt

/*
 * Answers whether a view's later siblings lie over part of its viewport, and calls back when one
 * may have changed that. One event filter serves the parent and the siblings; coverage is worked
 * out afresh from their geometry at each question.
 */
#include "korvel/platform/qt/cell_cover.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QEvent>

namespace korvel::qt {

CellCover::CellCover(QAbstractScrollArea& view, std::function<void()> moved)
    : QObject(&view), view_(view), moved_(std::move(moved)) {
  QWidget* parent = view.parentWidget();
  if (!parent) return;
  parent->installEventFilter(this);
  for (QObject* sibling : parent->children())
    if (sibling != &view) sibling->installEventFilter(this);
}

bool CellCover::covers(const QRect& rect) const {
  QWidget* parent = view_.parentWidget();
  if (!parent) return false;
  QPoint viewportAt = view_.geometry().topLeft() + view_.viewport()->geometry().topLeft();
  // Children stack in their order: only those after the view lie above it.
  bool above = false;
  for (QObject* child : parent->children()) {
    auto* sibling = qobject_cast<QWidget*>(child);
    if (sibling == &view_) above = true;
    if (!above || !sibling || sibling == &view_ || sibling->isHidden() || sibling->isWindow()) continue;
    // Sibling geometry is in the parent's coordinates, rect in the viewport's. With the viewport
    // at (10, 20), a sibling at (15, 50) is compared at (5, 30).
    if (sibling->geometry().translated(-viewportAt).intersects(rect)) return true;
  }
  return false;
}

bool CellCover::eventFilter(QObject* watched, QEvent* event) {
  QWidget* parent = view_.parentWidget();
  if (watched == parent) {
    if (event->type() == QEvent::ChildAdded) {
      // ChildAdded can arrive before the child is fully constructed, so it is handled as a plain
      // QObject here.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child != &view_) child->installEventFilter(this);
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize: moved_(); break;
    default: break;
  }
  return false;
}

}  // namespace korvel::qt

// What lies over a grid view's cells: the editors a control lays over the
// current cell, which are the view's sibling widgets. The view paints the cell
// under one in its own colours, as a toolkit's grid does the cell it edits.
#pragma once

#include <functional>

#include <QObject>
#include <QRect>

class QAbstractScrollArea;

namespace korvel::qt {

// The view's sibling widgets, watched for where they lie.
class CellCover final : public QObject {
 public:
  // Watches the view's siblings, those there now and those added later;
  // moved runs when one shows, hides, moves or is resized.
  CellCover(QAbstractScrollArea& view, std::function<void()> moved);

  // Whether a shown sibling lies over any of rect (viewport pixels).
  bool covers(const QRect& rect) const;

 protected:
  // Watches each sibling added, and runs moved when one shows, hides, moves or is resized.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea& view_;
  std::function<void()> moved_;
};

}  // namespace korvel::qt

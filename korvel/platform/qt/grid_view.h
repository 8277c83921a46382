// The Qt widget of a grid surface: paints what the surface holds and hands it
// the user's input, keeping no grid behaviour of its own (grid_view.cpp lists
// what it implements).
#pragma once

#include <optional>
#include <unordered_map>

#include <QAbstractScrollArea>
#include <QImage>

#include "korvel/platform/qt/input_entry.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel::qt {

class CellCover;

// The widget that shows one grid; it hears the grid's change notices and repaints what they name.
class GridView final : public QAbstractScrollArea, private FlexGridObserver {
  Q_OBJECT

 public:
  // Borrows the grid and the entry, which outlive the view. The input it feeds
  // the grid, and its painting, go in through entry.
  GridView(FlexGrid& grid, InputEntry& entry, QWidget* parent = nullptr);
  ~GridView() override;

  FlexGrid& grid() const { return grid_; }  // the grid it shows
  // Where a cell lies in the viewport, in pixels; nothing when scrolled out before TopRow or LeftCol.
  std::optional<QRect> cellRect(Long row, Long col) const;

 protected:
  // Qt's events: painting, resizing and scrolling the viewport, the pointer,
  // the wheel, keys and focus handed to the grid, and the grid's tooltip.
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct Look;
  struct Drag {
    bool column = true;  // a column's right edge, or a row's bottom edge
    Long line = 0;
    Long startSize = 0;  // twips
    double startAt = 0;  // the pointer, twips
  };

  void changed(const GridChange& change) noexcept override;

  // Painting (only the cells that show in `area`, viewport pixels).
  void paintBlock(QPainter& painter, const QRect& area, LineSpan rows, LineSpan cols, const Look& look);
  void paintCell(QPainter& painter, Long row, Long col, const QRect& cell, const Look& look);
  void paintFocusRect(QPainter& painter, const Look& look);
  const QImage& cachedImage(const PictureRef& picture);

  // Repainting what a notice names.
  void updateRange(const CellRange& range);
  void updateFromRow(Long row);
  void updateFromCol(Long col);
  void updateAfterCounts(const CellRange& range);
  void updateCurrentCell();

  // Scrolling: the pixels already drawn move, the lines that came into view are painted.
  void scrollViewport(const CellRange& fromTo);
  std::optional<int> rowsShiftPixels(Long fromTop, Long toTop) const;
  std::optional<int> colsShiftPixels(Long fromLeft, Long toLeft) const;
  // The bars' ranges, and the client area they leave the grid.
  void syncScrollBars();
  void syncBarRanges();
  void setClientArea(QSize pixels);

  std::optional<Drag> edgeAt(QPointF pixel) const;
  void showPointer(const std::optional<Drag>& edge);
  // A twip position of the grid as a pixel of the viewport, and back.
  int pixelX(LongLong twips) const;
  int pixelY(LongLong twips) const;
  QPointF twipsAt(QPointF pixel) const;

  FlexGrid& grid_;
  InputEntry& entry_;
  CellCover* cover_;               // the editors over the current cell, a child of the view
  bool syncing_ = false;           // the scroll bars follow the grid: no input from them
  std::optional<Drag> drag_;       // a line's edge being dragged
  bool releaseEndsDoubleClick_ = false;
  Long shownTop_ = 0, shownLeft_ = 0;  // TopRow and LeftCol as the last notice left them
  QPoint wheelTurned_;             // eighths of a degree not yet scrolled
  // Pictures as images, made once for each picture object the grid holds.
  struct CachedImage {
    std::weak_ptr<Picture> picture;
    QImage image;
  };
  std::unordered_map<const Picture*, CachedImage> images_;
};

}  // namespace korvel::qt

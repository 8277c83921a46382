// The grid surface on a Qt widget: a thin view that asks the surface where
// every cell lies and what it holds, and hands it the user's input in twips.
//
// Implemented:
// [x] Fixed and scrollable rows and columns, only the visible cells painted
//     (the surface's visibleLines and cellBounds; no line spans of its own).
// [x] Cell texts with their alignment (9: text left, numbers right), word wrap,
//     the grid's font for scrollable cells and the fixed font for fixed ones.
// [x] Colours: per cell, fixed, selection, background; system colours from the palette.
// [x] Grid lines flat, inset or raised, scrollable and fixed, in their colours.
// [x] Cell pictures at their alignment; a check box's picture drawn as the
//     style's item-view check indicator; text styles flat, raised and inset.
// [x] Selection per HighLight (never, always, with the focus) and the focus
//     rectangle (light or heavy) round the current cell while the view has the focus.
// [x] Scroll bars drive TopRow and LeftCol and follow them; ScrollBars chooses which.
//     Each shows when its lines do not all fit the viewport the other leaves;
//     they and the wheel stop with the last row and column whole at the end.
// [x] Scrolling moves the pixels already drawn and paints only the lines that
//     came into view.
// [x] Mouse move, down, up and double click in twips; keys as virtual key codes
//     with typed characters after them; the wheel, three rows a notch. All of
//     it enters through the form's input entry.
// [x] Dragging a column's right edge or a row's bottom edge in the fixed lines,
//     where AllowUserResizing allows.
// [x] The grid's ToolTipText as the tooltip, refreshed while it shows.
// [x] Repaints on the surface's change notices, the changed cells only where
//     the notice names cells; nothing while Redraw is off.
// [x] The grid's MousePointer over its cells (the grid has no MouseIcon of its own).
// [x] Read by assistive technology as a table of cells (accessible_grid.cpp).
#include "korvel/platform/qt/grid_view.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include "korvel/platform/qt/accessible_grid.h"
#include "korvel/platform/qt/cell_cover.h"
#include "korvel/platform/qt/check_indicator.h"
#include "korvel/platform/qt/conversions.h"
#include "korvel/platform/qt/cursors.h"
#include "korvel/platform/qt/key_codes.h"
#include "korvel/platform/surface/grid_sort.h"

namespace korvel::qt {

namespace {

// HighLight, FocusRect, GridLines and TextStyle values of the grid.
constexpr Long HighlightNever = 0, HighlightWithFocus = 2;
constexpr Long FocusHeavy = 2;
constexpr Long LinesFlat = 1, LinesRaised = 3;  // 2 is inset
constexpr Long TextRaised = 1, TextInset = 2, TextRaisedLight = 3, TextInsetLight = 4;
constexpr int CellPadding = 2;          // pixels between a cell's edge and its text
constexpr int EdgeSlack = 3;            // pixels either side of a line's edge that grab it
constexpr int WheelRows = 3;            // rows one notch of the wheel scrolls

QString textOf(const CellText& text) {
  return text.read([](auto view) {
    if constexpr (std::is_same_v<decltype(view), Latin1View>)
      return QString::fromLatin1(reinterpret_cast<const char*>(view.data()), qsizetype(view.size()));
    else
      return QString::fromUtf16(view.data(), qsizetype(view.size()));
  });
}

// Alignments 0..8 run left, centre, right in threes, each top, centre, bottom.
Qt::Alignment alignmentOf(Integer alignment) {
  static constexpr Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static constexpr Qt::Alignment down[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  if (alignment < 0 || alignment > 8) return Qt::AlignLeft | Qt::AlignVCenter;
  return across[alignment / 3] | down[alignment % 3];
}

LineSpan overlap(LineSpan span, Long first, Long last) {
  return {std::max(span.first, first), std::min(span.last, last)};
}

}  // namespace

// What every cell of one paint is drawn with, read from the grid once.
struct GridView::Look {
  QFont font, fontFixed;
  QColor backSel, foreSel, grid, gridFixed, light, dark, mid, midlight;
  Long gridLines, gridLinesFixed, textStyle, textStyleFixed, focusRect;
  bool highlight, wordWrap, focused;
  Long row, col, rowSel, colSel, fixedRows, fixedCols;
  bool currentCovered = false;  // an editor lies over the current cell (set after the others)
};

GridView::GridView(FlexGrid& grid, InputEntry& entry, QWidget* parent)
    : QAbstractScrollArea(parent), grid_(grid), entry_(entry) {
  installGridAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  cover_ = new CellCover(*this, [this] { entry_.run([&] { updateCurrentCell(); }); });
  grid_.addObserver(*this);
  shownTop_ = grid_.get_TopRow();
  shownLeft_ = grid_.get_LeftCol();
  syncScrollBars();
}

GridView::~GridView() {
  delete cover_;
  grid_.setClientArea(0, 0);
  grid_.removeObserver(*this);
}

int GridView::pixelX(LongLong twips) const { return pixelsOf(Single(twips), logicalDpiX()); }
int GridView::pixelY(LongLong twips) const { return pixelsOf(Single(twips), logicalDpiY()); }
QPointF GridView::twipsAt(QPointF pixel) const {
  return {twipsOf(pixel.x(), logicalDpiX()), twipsOf(pixel.y(), logicalDpiY())};
}

std::optional<QRect> GridView::cellRect(Long row, Long col) const {
  std::optional<FlexGrid::CellBounds> b = grid_.cellBounds(row, col);
  if (!b) return std::nullopt;
  int left = pixelX(b->left), top = pixelY(b->top);
  return QRect(left, top, pixelX(LongLong(b->left) + b->width) - left, pixelY(LongLong(b->top) + b->height) - top);
}

// Painting.

void GridView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPalette& pal = palette();
  const QRect area = event->rect();
  painter.fillRect(area, colorOf(grid_.get_BackColorBkg(), pal));
  entry_.run([&] {
    Look look{fontOf(*grid_.get_Font()),
              fontOf(*grid_.get_FontFixed()),
              colorOf(grid_.get_BackColorSel(), pal),
              colorOf(grid_.get_ForeColorSel(), pal),
              colorOf(grid_.get_GridColor(), pal),
              colorOf(grid_.get_GridColorFixed(), pal),
              pal.color(QPalette::Light),
              pal.color(QPalette::Dark),
              pal.color(QPalette::Mid),
              pal.color(QPalette::Midlight),
              grid_.get_GridLines(),
              grid_.get_GridLinesFixed(),
              grid_.get_TextStyle(),
              grid_.get_TextStyleFixed(),
              grid_.get_FocusRect(),
              false,
              bool(grid_.get_WordWrap()),
              hasFocus(),
              grid_.get_Row(),
              grid_.get_Col(),
              grid_.get_RowSel(),
              grid_.get_ColSel(),
              grid_.get_FixedRows(),
              grid_.get_FixedCols()};
    Long highLight = grid_.get_HighLight();
    look.highlight = highLight != HighlightNever && (highLight != HighlightWithFocus || look.focused);
    if (look.row < grid_.get_Rows() && look.col < grid_.get_Cols())
      if (std::optional<QRect> current = cellRect(look.row, look.col)) look.currentCovered = cover_->covers(*current);
    FlexGrid::VisibleLines lines = grid_.visibleLines();
    paintBlock(painter, area, lines.fixedRows, lines.fixedCols, look);
    paintBlock(painter, area, lines.fixedRows, lines.cols, look);
    paintBlock(painter, area, lines.rows, lines.fixedCols, look);
    paintBlock(painter, area, lines.rows, lines.cols, look);
    if (look.focused && look.focusRect != 0) paintFocusRect(painter, look);
  });
}

void GridView::paintBlock(QPainter& painter, const QRect& area, LineSpan rows, LineSpan cols, const Look& look) {
  if (rows.empty() || cols.empty()) return;
  for (Long r = rows.first; r <= rows.last; ++r) {
    std::optional<QRect> first = cellRect(r, cols.first);
    if (!first || first->height() <= 0 || first->top() > area.bottom() || first->bottom() < area.top()) continue;
    for (Long c = cols.first; c <= cols.last; ++c) {
      std::optional<QRect> cell = c == cols.first ? first : cellRect(r, c);
      if (cell && cell->width() > 0 && cell->intersects(area)) paintCell(painter, r, c, *cell, look);
    }
  }
}

void GridView::paintCell(QPainter& painter, Long row, Long col, const QRect& cell, const Look& look) {
  const QPalette& pal = palette();
  bool fixed = row < look.fixedRows || col < look.fixedCols;
  bool current = row == look.row && col == look.col;
  bool inSelection = row >= std::min(look.row, look.rowSel) && row <= std::max(look.row, look.rowSel) &&
                     col >= std::min(look.col, look.colSel) && col <= std::max(look.col, look.colSel);
  // The focus rectangle marks the current cell in place of the highlight; an
  // editor over it shows the cell's own background at its edges.
  bool highlighted = !fixed && look.highlight && inSelection &&
                     !(current && ((look.focused && look.focusRect != 0) || look.currentCovered));
  painter.fillRect(cell, highlighted ? look.backSel : colorOf(grid_.cellBackColor(row, col), pal));

  // Grid lines lie on the cell's own last pixels, right and bottom.
  Long lines = fixed ? look.gridLinesFixed : look.gridLines;
  QRect inner = cell;
  if (lines != 0) {
    // Filled, not stroked: a line then covers its own pixels at any device
    // pixel ratio, where a pen of one pixel straddles them.
    QPoint tl = cell.topLeft(), tr = cell.topRight(), bl = cell.bottomLeft(), br = cell.bottomRight();
    auto line = [&painter](QPoint from, QPoint to, const QColor& colour) { painter.fillRect(QRect(from, to), colour); };
    if (lines == LinesFlat) {
      const QColor& colour = fixed ? look.gridFixed : look.grid;
      line(tr, br, colour);
      line(bl, br, colour);
    } else {
      bool raised = lines == LinesRaised;
      line(tl, tr, raised ? look.light : look.dark);
      line(tl, bl, raised ? look.light : look.dark);
      line(tr, br, raised ? look.dark : look.light);
      line(bl, br, raised ? look.dark : look.light);
    }
    inner.adjust(0, 0, -1, -1);
  }
  // Nothing is drawn past the cell's own pixels: a picture loses what does not
  // fit, and drawText clips a text that does not fit to its rectangle.
  if (PictureRef picture = grid_.cellPicture(row, col)) {
    Qt::Alignment placing = alignmentOf(grid_.cellPictureAlignment(row, col));
    if (isCheckBox(*picture)) {
      drawCheckIndicator(painter, *this, *picture, placing, inner);
    } else {
      const QImage& image = cachedImage(picture);
      QRect placed = QStyle::alignedRect(Qt::LeftToRight, placing, image.size(), inner);
      QRect shown = placed & inner;
      if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), image, shown.translated(-placed.topLeft()));
    }
  }

  // The editor over the current cell shows its text; none peeks out beside it.
  const CellText& cellText = grid_.cellText(row, col);
  if (!cellText.empty() && !(current && look.currentCovered)) {
    Integer alignment = grid_.cellAlignment(row, col);
    Qt::Alignment align;
    if (alignment == CellFormat::GeneralAlignment) {
      Double number;
      align = Qt::AlignVCenter | (!fixed && parseSortNumber(cellText, number) ? Qt::AlignRight : Qt::AlignLeft);
    } else {
      align = alignmentOf(alignment);
    }
    int flags = int(align) | (look.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    QRect textRect = inner.adjusted(CellPadding, 0, -CellPadding, 0);
    QString text = textOf(cellText);
    painter.setFont(fixed ? look.fontFixed : look.font);
    Long style = fixed ? look.textStyleFixed : look.textStyle;
    if (style == TextRaised || style == TextRaisedLight || style == TextInset || style == TextInsetLight) {
      // Raised text casts a shadow below and right of it; inset text catches the light there.
      const QColor& under = style == TextRaised        ? look.dark
                            : style == TextRaisedLight ? look.mid
                            : style == TextInset       ? look.light
                                                       : look.midlight;
      painter.setPen(under);
      painter.drawText(textRect.translated(1, 1) & inner, flags, text);
    }
    painter.setPen(highlighted ? look.foreSel : colorOf(grid_.cellForeColor(row, col), pal));
    painter.drawText(textRect, flags, text);
  }
}

void GridView::paintFocusRect(QPainter& painter, const Look& look) {
  // A grid without cells still has a current cell, which is no cell at all.
  if (look.row < look.fixedRows || look.col < look.fixedCols) return;
  if (look.row >= grid_.get_Rows() || look.col >= grid_.get_Cols()) return;
  std::optional<QRect> cell = cellRect(look.row, look.col);
  if (!cell || cell->isEmpty()) return;
  QPen pen(colorOf(grid_.cellForeColor(look.row, look.col), palette()));
  if (look.focusRect == FocusHeavy) {
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(cell->adjusted(1, 1, -2, -2));
  } else {
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(cell->adjusted(0, 0, -2, -2));
  }
}

const QImage& GridView::cachedImage(const PictureRef& picture) {
  CachedImage& cached = images_[picture.get()];
  // A picture freed and another made at the same address is another picture.
  if (cached.picture.lock() != picture) cached = {picture, imageOf(*picture)};
  return cached.image;
}

// Repainting on the surface's notices.

void GridView::changed(const GridChange& change) noexcept {
  using Kind = GridChange::Kind;
  // Told after the change, so every index the notice names is in the grid
  // (or clipped to the visible lines first): nothing here raises.
  if (change.kind != Kind::Cells && change.kind != Kind::Selection) syncScrollBars();
  if (!grid_.get_Redraw()) return;
  switch (change.kind) {
    case Kind::Cells:
    case Kind::Selection: updateRange(change.range); break;
    case Kind::RowSizes: updateFromRow(change.range.row1); break;
    case Kind::ColSizes: updateFromCol(change.range.col1); break;
    case Kind::Counts: updateAfterCounts(change.range); break;
    case Kind::Scroll: scrollViewport(change.range); break;
    case Kind::Appearance:
    case Kind::Everything: viewport()->update(); break;
  }
  shownTop_ = grid_.get_TopRow();
  shownLeft_ = grid_.get_LeftCol();
}

void GridView::updateRange(const CellRange& range) {
  FlexGrid::VisibleLines lines = grid_.visibleLines();
  for (LineSpan rows : {lines.fixedRows, lines.rows}) {
    for (LineSpan cols : {lines.fixedCols, lines.cols}) {
      LineSpan r = overlap(rows, range.row1, range.row2), c = overlap(cols, range.col1, range.col2);
      if (r.empty() || c.empty()) continue;
      std::optional<QRect> from = cellRect(r.first, c.first), to = cellRect(r.last, c.last);
      if (from && to) viewport()->update(QRect(from->topLeft(), to->bottomRight()));
    }
  }
}

// A line that moves or resizes moves every line after it; one scrolled out
// before TopRow or LeftCol moves none that shows.
void GridView::updateFromRow(Long row) {
  FlexGrid::VisibleLines lines = grid_.visibleLines();
  if (lines.fixedCols.empty() && lines.cols.empty()) return;
  Long col = lines.fixedCols.empty() ? lines.cols.first : lines.fixedCols.first;
  if (row >= grid_.get_Rows()) return;
  if (std::optional<QRect> cell = cellRect(row, col))
    viewport()->update(QRect(0, cell->top(), viewport()->width(), viewport()->height()));
}

void GridView::updateFromCol(Long col) {
  FlexGrid::VisibleLines lines = grid_.visibleLines();
  if (lines.fixedRows.empty() && lines.rows.empty()) return;
  Long row = lines.fixedRows.empty() ? lines.rows.first : lines.fixedRows.first;
  if (col >= grid_.get_Cols()) return;
  if (std::optional<QRect> cell = cellRect(row, col))
    viewport()->update(QRect(cell->left(), 0, viewport()->width(), viewport()->height()));
}

// Lines that came, went or moved: those from the one before the first of
// them on (it may have become current as the grid kept its current cell
// inside) show something else, and everything does when the grid kept its
// scroll position inside or lines came or went before it. A load that adds
// rows past the visible ones repaints nothing.
void GridView::updateAfterCounts(const CellRange& range) {
  bool acrossRows = range.col1 == 0 && range.col2 == grid_.get_Cols() - 1;
  bool acrossCols = range.row1 == 0 && range.row2 == grid_.get_Rows() - 1;
  Long top = grid_.get_TopRow(), left = grid_.get_LeftCol();
  if (top != shownTop_ || left != shownLeft_ || acrossRows == acrossCols) return viewport()->update();
  if (acrossRows) {
    Long first = std::max(range.row1 - 1, Long(0));
    if (first >= grid_.get_FixedRows() && first < top) return viewport()->update();
    return updateFromRow(first);
  }
  Long first = std::max(range.col1 - 1, Long(0));
  if (first >= grid_.get_FixedCols() && first < left) return viewport()->update();
  updateFromCol(first);
}

void GridView::updateCurrentCell() {
  Long row = grid_.get_Row(), col = grid_.get_Col(), rowSel = grid_.get_RowSel(), colSel = grid_.get_ColSel();
  updateRange({std::min(row, rowSel), std::min(col, colSel), std::max(row, rowSel), std::max(col, colSel)});
}

// A scroll moves the pixels already drawn, leaving the fixed lines where they
// are, and paints only the lines that came into view, as Qt's own scroll areas
// do. A move along both axes, or one that keeps nothing in view, paints all.
void GridView::scrollViewport(const CellRange& fromTo) {
  bool down = fromTo.row1 != fromTo.row2, across = fromTo.col1 != fromTo.col2;
  // An observer told before this view may have removed lines since the scroll.
  if (std::max(fromTo.row1, fromTo.row2) >= grid_.get_Rows() || std::max(fromTo.col1, fromTo.col2) >= grid_.get_Cols())
    return viewport()->update();
  std::optional<int> shift;
  QRect band = viewport()->rect();
  if (down && !across) {
    shift = rowsShiftPixels(fromTo.row1, fromTo.row2);
    band.setTop(pixelY(grid_.rowDistance(0, grid_.get_FixedRows())));
  } else if (across && !down) {
    shift = colsShiftPixels(fromTo.col1, fromTo.col2);
    band.setLeft(pixelX(grid_.colDistance(0, grid_.get_FixedCols())));
  }
  if (!shift) return viewport()->update();
  viewport()->scroll(down ? 0 : *shift, down ? *shift : 0, band);
}

namespace {

// The pixels the scrollable lines of one axis move by when its first line
// goes from `from` to `to`: nothing when no line in view now was in view
// before, or when the lines move by different numbers of pixels, as each
// line's twips round to pixels on their own.
template <class Distance, class Pixel>
std::optional<int> shiftOf(Long fixed, Long from, Long to, LineSpan shown, Single room, Distance distance,
                           Pixel pixel) {
  LongLong fixedEnd = distance(0, fixed), moved = distance(from, to);
  if (shown.empty() || double(std::abs(moved)) >= double(room) - double(fixedEnd)) return std::nullopt;
  int shift = pixel(fixedEnd) - pixel(fixedEnd + moved);
  for (Long line = shown.first; line <= shown.last + 1; ++line) {
    LongLong now = fixedEnd + distance(to, line);
    if (pixel(now) - pixel(now + moved) != shift) return std::nullopt;
  }
  return shift;
}

}  // namespace

std::optional<int> GridView::rowsShiftPixels(Long fromTop, Long toTop) const {
  return shiftOf(
      grid_.get_FixedRows(), fromTop, toTop, grid_.visibleLines().rows, grid_.clientHeight(),
      [&](Long a, Long b) { return grid_.rowDistance(a, b); }, [&](LongLong twips) { return pixelY(twips); });
}

std::optional<int> GridView::colsShiftPixels(Long fromLeft, Long toLeft) const {
  return shiftOf(
      grid_.get_FixedCols(), fromLeft, toLeft, grid_.visibleLines().cols, grid_.clientWidth(),
      [&](Long a, Long b) { return grid_.colDistance(a, b); }, [&](LongLong twips) { return pixelX(twips); });
}

// The grid's lines show in the viewport, which the bars and the frame leave of
// the control. A bar shows when the lines do not all fit the room the other
// bar leaves, so a bar the one axis needs may make the other need its own.
void GridView::syncScrollBars() {
  // A layout the bars' changes start may sync them again inside this call.
  bool wasSyncing = std::exchange(syncing_, true);
  Long bars = grid_.get_ScrollBars();  // 0 none, 1 horizontal, 2 vertical, 3 both
  // Setting a policy lays the bars out again, which repaints them: only a change is set.
  Qt::ScrollBarPolicy across = bars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  Qt::ScrollBarPolicy down = bars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (horizontalScrollBarPolicy() != across) setHorizontalScrollBarPolicy(across);
  if (verticalScrollBarPolicy() != down) setVerticalScrollBarPolicy(down);
  QFrame::Shape frame = grid_.get_BorderStyle() ? QFrame::StyledPanel : QFrame::NoFrame;
  if (frameShape() != frame) setFrameShape(frame);
  const QSize whole = maximumViewportSize();
  const int barWidth = verticalScrollBar()->sizeHint().width(), barHeight = horizontalScrollBar()->sizeHint().height();
  bool showsAcross = false, showsDown = false;
  for (int pass = 0; pass < 3; ++pass) {
    setClientArea(
        QSize(whole.width() - (showsDown ? barWidth : 0), whole.height() - (showsAcross ? barHeight : 0)));
    CellPosition last = grid_.lastScrollPosition();
    bool needsDown = (bars & 2) && std::max(last.row, grid_.get_TopRow()) > grid_.get_FixedRows();
    bool needsAcross = (bars & 1) && std::max(last.col, grid_.get_LeftCol()) > grid_.get_FixedCols();
    if (needsDown == showsDown && needsAcross == showsAcross) break;
    showsDown = showsDown || needsDown;
    showsAcross = showsAcross || needsAcross;
  }
  syncBarRanges();
  syncing_ = wasSyncing;
}

void GridView::setClientArea(QSize pixels) {
  QPointF twips = twipsAt(QPointF(std::max(pixels.width(), 1), std::max(pixels.height(), 1)));
  grid_.setClientArea(Single(twips.x()), Single(twips.y()));
}

// The scroll bars count lines: TopRow runs over the scrollable rows up to the
// one that brings the last row to the bottom, LeftCol likewise; a bar whose
// lines all show has nothing to move. A TopRow the host set further stays
// within its bar.
void GridView::syncBarRanges() {
  FlexGrid::VisibleLines lines = grid_.visibleLines();
  CellPosition last = grid_.lastScrollPosition();
  auto sync = [](QScrollBar* bar, Long fixed, Long first, Long end, LineSpan shown) {
    bar->setRange(fixed, std::max({fixed, first, end}));
    bar->setPageStep(std::max<Long>(1, shown.empty() ? 1 : shown.last - shown.first));
    bar->setValue(first);
  };
  sync(verticalScrollBar(), grid_.get_FixedRows(), grid_.get_TopRow(), last.row, lines.rows);
  sync(horizontalScrollBar(), grid_.get_FixedCols(), grid_.get_LeftCol(), last.col, lines.cols);
}

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  entry_.run([&] { syncScrollBars(); });
}

void GridView::scrollContentsBy(int, int) {
  if (syncing_) return;
  entry_.run([&] { grid_.inputScroll(verticalScrollBar()->value(), horizontalScrollBar()->value()); });
}

// Input.

std::optional<GridView::Drag> GridView::edgeAt(QPointF pixel) const {
  Long resizing = grid_.get_AllowUserResizing();  // 1 columns, 2 rows, 3 both
  if (resizing == 0) return std::nullopt;
  QPointF at = twipsAt(pixel);
  Single slackX = twipsOf(EdgeSlack, logicalDpiX()), slackY = twipsOf(EdgeSlack, logicalDpiY());
  Long row = grid_.rowAt(Single(at.y())), col = grid_.colAt(Single(at.x()));
  // Columns are sized from the fixed rows, rows from the fixed columns.
  if ((resizing & 1) && row >= 0 && row < grid_.get_FixedRows()) {
    Long left = grid_.colAt(Single(at.x()) - slackX);
    if (left >= 0) {
      std::optional<FlexGrid::CellBounds> b = grid_.cellBounds(row, left);
      if (b && std::abs(double(b->left) + b->width - at.x()) <= slackX)
        return Drag{true, left, b->width, at.x()};
    }
  }
  if ((resizing & 2) && col >= 0 && col < grid_.get_FixedCols()) {
    Long above = grid_.rowAt(Single(at.y()) - slackY);
    if (above >= 0) {
      std::optional<FlexGrid::CellBounds> b = grid_.cellBounds(above, col);
      if (b && std::abs(double(b->top) + b->height - at.y()) <= slackY)
        return Drag{false, above, b->height, at.y()};
    }
  }
  return std::nullopt;
}

void GridView::mousePressEvent(QMouseEvent* event) {
  entry_.run([&] {
    if (event->button() == Qt::LeftButton) drag_ = edgeAt(event->position());
    // Dragging an edge sizes a line; it is no click on the header under it.
    if (drag_) return;
    QPointF at = twipsAt(event->position());
    grid_.inputMouseDown(mouseButtonsOf(event->button()), shiftMaskOf(event->modifiers()), Single(at.x()),
                         Single(at.y()));
  });
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  entry_.run([&] {
    if (drag_ && event->button() == Qt::LeftButton) {
      drag_.reset();
      return;
    }
    if (std::exchange(releaseEndsDoubleClick_, false)) return;
    QPointF at = twipsAt(event->position());
    grid_.inputMouseUp(mouseButtonsOf(event->button()), shiftMaskOf(event->modifiers()), Single(at.x()),
                       Single(at.y()));
  });
}

// Qt's press, release, double click, release is the runtime's down, up,
// click, double click: the double click is no second press, and its release
// raises nothing, as a double click the headless driver gives.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  entry_.run([&] {
    if (event->button() != Qt::LeftButton || edgeAt(event->position())) return;
    releaseEndsDoubleClick_ = true;
    QPointF at = twipsAt(event->position());
    grid_.inputDblClick(Single(at.x()), Single(at.y()));
  });
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  entry_.run([&] {
    QPointF at = twipsAt(event->position());
    if (drag_) {
      double moved = (drag_->column ? at.x() : at.y()) - drag_->startAt;
      Long size = Long(std::max(0.0, std::round(drag_->startSize + moved)));
      if (drag_->column) grid_.inputResizeCol(drag_->line, size);
      else grid_.inputResizeRow(drag_->line, size);
      return;
    }
    showPointer(edgeAt(event->position()));
    grid_.inputMouseMove(mouseButtonsOf(event->buttons()), shiftMaskOf(event->modifiers()), Single(at.x()),
                         Single(at.y()));
    // A handler may have given the grid another tooltip for the cell now under the pointer.
    if (QToolTip::isVisible()) {
      const String& tip = grid_.get_ToolTipText();
      QString text = QString::fromUtf16(tip.data(), qsizetype(tip.size()));
      if (text != QToolTip::text()) QToolTip::showText(event->globalPosition().toPoint(), text, viewport());
    }
  });
}

// A line's edge that may be dragged shows the splitter; elsewhere the grid's
// MousePointer, read at each move, as the grid tells no change of it.
void GridView::showPointer(const std::optional<Drag>& edge) {
  if (edge) return viewport()->setCursor(edge->column ? Qt::SplitHCursor : Qt::SplitVCursor);
  std::optional<QCursor> cursor = cursorOf(Integer(grid_.get_MousePointer()), nullptr);
  if (cursor) viewport()->setCursor(*cursor);
  else viewport()->unsetCursor();
}

// A fine wheel (a touchpad's) turns in parts of a notch; they add up to whole ones.
void GridView::wheelEvent(QWheelEvent* event) {
  entry_.run([&] {
    wheelTurned_ += event->angleDelta();
    // Whole notches only: QPoint's own division would round a half up.
    QPoint notches(wheelTurned_.x() / 120, wheelTurned_.y() / 120);
    wheelTurned_ -= notches * 120;
    // A wheel turned with Shift scrolls across, as a tilted one does.
    if (event->modifiers().testFlag(Qt::ShiftModifier)) notches = {notches.y(), notches.x()};
    if (notches.isNull()) return;
    // The wheel stops where the bars do.
    auto moved = [](QScrollBar* bar, Long from, LongLong by) {
      return Long(std::clamp<LongLong>(from + by, 0, std::max(from, bar->maximum())));
    };
    grid_.inputScroll(moved(verticalScrollBar(), grid_.get_TopRow(), -LongLong(notches.y()) * WheelRows),
                      moved(horizontalScrollBar(), grid_.get_LeftCol(), -LongLong(notches.x())));
  });
  event->accept();
}

void GridView::keyPressEvent(QKeyEvent* event) {
  entry_.run([&] {
    Integer shift = shiftMaskOf(event->modifiers());
    if (Integer code = virtualKeyOf(event->key(), event->modifiers())) grid_.inputKeyDown(code, shift);
    for (QChar ch : event->text()) grid_.inputChar(char16_t(ch.unicode()));
  });
  event->accept();
}

void GridView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  entry_.run([&] { updateCurrentCell(); });
}

void GridView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  entry_.run([&] { updateCurrentCell(); });
}

bool GridView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const String& tip = grid_.get_ToolTipText();
    if (tip.empty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), QString::fromUtf16(tip.data(), qsizetype(tip.size())), viewport());
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace korvel::qt

// FlexGrid's side for views: where any cell lies, what shows in the client
// area, the cell under a point, and the observers of its change notices.
//
// Choices within the grid's contract:
// - The client area is the grid's whole extent unless a view sets its own;
//   positions past the 32-bit range are cut off there, so a cell or a part of
//   one beyond it never shows.
// - A hidden line (size 0) shows nothing and no point hits it.
#include <algorithm>
#include <limits>

#include "korvel/platform/base/error.h"
#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/flex_grid_state.h"

namespace korvel {

namespace {

constexpr LongLong mostTwips = std::numeric_limits<Long>::max();

Long cut(LongLong pos) { return Long(std::min(pos, mostTwips)); }

Double clientExtent(Single extent) { return std::min(Double(extent), Double(mostTwips)); }

// A line, or the count: where the last line ends.
void checkLineOrEnd(Long line, Long count) {
  if (line < 0 || line > count) raise(ErrorNumber::InvalidPropertyArrayIndex);
}

}  // namespace

std::optional<FlexGrid::CellBounds> FlexGrid::cellBounds(Long row, Long col) const {
  impl_->checkCell(row, col);
  auto place = impl_->placeOf(row, col);
  if (!place) return std::nullopt;
  Long left = cut(place->left), top = cut(place->top);
  return CellBounds{left, top, cut(place->left + place->width) - left, cut(place->top + place->height) - top};
}

bool FlexGrid::cellOnScreen(Long row, Long col) const {
  std::optional<CellBounds> b = cellBounds(row, col);
  return b && b->width > 0 && b->height > 0 && Double(b->left) < clientExtent(clientWidth()) &&
         Double(b->top) < clientExtent(clientHeight());
}

std::optional<CellPosition> FlexGrid::cellAt(Single x, Single y) const {
  bool inside = x >= 0 && Double(x) < clientExtent(clientWidth()) && y >= 0 && Double(y) < clientExtent(clientHeight());
  if (!inside) return std::nullopt;
  Long r = rowAt(y), c = colAt(x);
  if (r < 0 || c < 0) return std::nullopt;
  return CellPosition{r, c};
}

FlexGrid::VisibleLines FlexGrid::visibleLines() const {
  auto rows = impl_->rowAxis();
  auto cols = impl_->colAxis();
  Double height = clientExtent(clientHeight()), width = clientExtent(clientWidth());
  return {rows.fixedShown(height), rows.scrollableShown(height), cols.fixedShown(width), cols.scrollableShown(width)};
}

void FlexGrid::setClientArea(Single width, Single height) {
  impl_->clientWidth = std::max(width, Single(0));
  impl_->clientHeight = std::max(height, Single(0));
}

Single FlexGrid::clientWidth() const { return impl_->clientWidth > 0 ? impl_->clientWidth : get_Width(); }
Single FlexGrid::clientHeight() const { return impl_->clientHeight > 0 ? impl_->clientHeight : get_Height(); }

CellPosition FlexGrid::lastScrollPosition() const {
  return {impl_->rowAxis().lastFirst(LongLong(clientExtent(clientHeight()))),
          impl_->colAxis().lastFirst(LongLong(clientExtent(clientWidth())))};
}

LongLong FlexGrid::rowDistance(Long from, Long to) const {
  checkLineOrEnd(from, impl_->rows());
  checkLineOrEnd(to, impl_->rows());
  return impl_->rowAxis().distance(from, to);
}

LongLong FlexGrid::colDistance(Long from, Long to) const {
  checkLineOrEnd(from, impl_->cols());
  checkLineOrEnd(to, impl_->cols());
  return impl_->colAxis().distance(from, to);
}

void FlexGrid::addObserver(FlexGridObserver& observer) { impl_->observers.add(observer); }
void FlexGrid::removeObserver(FlexGridObserver& observer) { impl_->observers.remove(observer); }

}  // namespace korvel

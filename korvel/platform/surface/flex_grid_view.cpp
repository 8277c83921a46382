// FlexGrid's side for views: where any cell lies, what shows in the client
// area, the cell under a point, which cells are check boxes, and the observers
// of its change notices.
//
// Choices within the grid's contract:
// - The client area is the grid's whole extent; positions past the 32-bit range
//   are cut off there, so a cell or a part of one beyond it never shows.
// - A hidden line (size 0) shows nothing and no point hits it.
#include <algorithm>
#include <limits>
#include <utility>

#include "korvel/platform/surface/flex_grid.h"
#include "korvel/platform/surface/flex_grid_state.h"

namespace korvel {

namespace {

constexpr LongLong mostTwips = std::numeric_limits<Long>::max();

Long cut(LongLong pos) { return Long(std::min(pos, mostTwips)); }

Double clientExtent(Single extent) { return std::min(Double(extent), Double(mostTwips)); }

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
  return b && b->width > 0 && b->height > 0 && Double(b->left) < clientExtent(get_Width()) &&
         Double(b->top) < clientExtent(get_Height());
}

std::optional<CellPosition> FlexGrid::cellAt(Single x, Single y) const {
  bool inside = x >= 0 && Double(x) < clientExtent(get_Width()) && y >= 0 && Double(y) < clientExtent(get_Height());
  if (!inside) return std::nullopt;
  Long r = rowAt(y), c = colAt(x);
  if (r < 0 || c < 0) return std::nullopt;
  return CellPosition{r, c};
}

FlexGrid::VisibleLines FlexGrid::visibleLines() const {
  auto rows = impl_->rowAxis();
  auto cols = impl_->colAxis();
  Double height = clientExtent(get_Height()), width = clientExtent(get_Width());
  return {rows.fixedShown(height), rows.scrollableShown(height), cols.fixedShown(width), cols.scrollableShown(width)};
}

void FlexGrid::setCheckBoxPictures(PictureRef checked, PictureRef unchecked) {
  impl_->checkedPicture = std::move(checked);
  impl_->uncheckedPicture = std::move(unchecked);
  impl_->changed({GridChange::Kind::Appearance, impl_->wholeGrid()});
}

FlexGrid::CheckState FlexGrid::cellCheckState(Long row, Long col) const {
  PictureRef picture = cellPicture(row, col);
  if (!picture) return CheckState::None;
  if (picture == impl_->checkedPicture) return CheckState::Checked;
  if (picture == impl_->uncheckedPicture) return CheckState::Unchecked;
  return CheckState::None;
}

void FlexGrid::addObserver(FlexGridObserver& observer) { impl_->observers.add(observer); }
void FlexGrid::removeObserver(FlexGridObserver& observer) { impl_->observers.remove(observer); }

}  // namespace korvel

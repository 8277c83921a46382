#include "korvel/platform/surface/cell_store.h"

#include <algorithm>
#include <iterator>

#include "korvel/platform/base/error.h"

namespace korvel {

namespace {

using LookList = std::vector<std::pair<Long, CellLook>>;

constexpr std::uint8_t DefaultAlignments = CellFormat::GeneralAlignment;

std::uint8_t packedAlignments(const CellFormat& format) {
  return std::uint8_t(format.alignment | format.pictureAlignment << 4);
}

// A grid of more cells than memory can address runs out of memory like any other.
std::size_t cellCountOf(Long rows, Long cols) {
  std::size_t count;
  if (__builtin_mul_overflow(std::size_t(rows), std::size_t(cols), &count)) raiseOutOfMemory();
  return count;
}

// The first `kept` bytes of `old` (which may be null when kept is 0), the rest default.
std::unique_ptr<std::uint8_t[]> alignmentsOf(Long count, const std::uint8_t* old, std::size_t kept) {
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(count));
  std::copy_n(old, kept, bytes.get());
  std::fill(bytes.get() + kept, bytes.get() + count, DefaultAlignments);
  return bytes;
}

// A row whose cells all have the default alignments again gives its bytes back.
void dropIfDefault(std::unique_ptr<std::uint8_t[]>& alignments, Long count) {
  if (std::all_of(alignments.get(), alignments.get() + count, [](std::uint8_t a) { return a == DefaultAlignments; }))
    alignments.reset();
}

LookList::iterator findLook(LookList& list, Long col) {
  return std::lower_bound(list.begin(), list.end(), col, [](const auto& entry, Long c) { return entry.first < c; });
}

void setLook(std::unique_ptr<LookList>& list, Long col, CellLook look) {
  if (!list) {
    if (look.isDefault()) return;
    auto made = std::make_unique<LookList>();
    made->emplace_back(col, std::move(look));
    list = std::move(made);
    return;
  }
  auto it = findLook(*list, col);
  bool present = it != list->end() && it->first == col;
  if (look.isDefault()) {
    if (present) list->erase(it);
    if (list->empty()) list.reset();
  } else if (present) {
    it->second = std::move(look);
  } else {
    list->emplace(it, col, std::move(look));
  }
}

}  // namespace

CellStore::CellStore(Long rows, Long cols, Long rowHeight) : cols_(cols) { setRows(rows, rowHeight); }

void CellStore::setRows(Long count, Long rowHeight) {
  const std::size_t oldRows = rows_.size(), newRows = std::size_t(count);
  if (newRows <= oldRows) {
    rows_.truncate(newRows);
    cells_.truncate(indexOf(count, 0));
    return;
  }
  const std::size_t cellCount = cellCountOf(count, cols_);
  rows_.resize(newRows);
  try {
    cells_.resize(cellCount);
  } catch (...) {
    // The rows' block goes back too: a store that could not grow holds no more than before.
    rows_.truncate(oldRows);
    rows_.shrinkToFit();
    throw;
  }
  for (std::size_t r = oldRows; r < newRows; ++r) rows_[r].height = rowHeight;
}

void CellStore::setCols(Long count) {
  if (count == cols_) return;
  const std::size_t kept = std::size_t(std::min(count, cols_));
  RelocatingArray<CellText> cells;
  cells.reserve(cellCountOf(rows(), count));
  // The new alignment bytes of the rows that have any, in row order.
  std::vector<std::unique_ptr<std::uint8_t[]>> alignments;
  auto hasAlignments = [](const Row& r) { return bool(r.alignments); };
  alignments.reserve(std::size_t(std::count_if(rows_.begin(), rows_.end(), hasAlignments)));
  for (const Row& row : rows_) {
    if (!row.alignments) continue;
    alignments.push_back(alignmentsOf(count, row.alignments.get(), kept));
    dropIfDefault(alignments.back(), count);
  }

  // Everything is allocated: from here on nothing fails.
  auto nextAlignments = alignments.begin();
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    CellText* from = cells_.begin() + r * std::size_t(cols_);
    cells.appendMoved(from, from + kept);
    cells.resize(cells.size() + (std::size_t(count) - kept));
    Row& row = rows_[r];
    if (row.alignments) row.alignments = std::move(*nextAlignments++);
    if (row.looks && count < cols_) {
      row.looks->erase(findLook(*row.looks, count), row.looks->end());
      if (row.looks->empty()) row.looks.reset();
    }
  }
  cells_ = std::move(cells);
  cols_ = count;
}

void CellStore::appendRow(std::span<CellText> texts, Long rowHeight) {
  rows_.emplaceBack().height = rowHeight;
  try {
    cells_.appendMoved(texts.begin(), texts.end());
  } catch (...) {
    rows_.truncate(rows_.size() - 1);
    throw;
  }
}

CellFormat CellStore::format(Long row, Long col) const {
  const Row& line = rows_[row];
  CellFormat format;
  if (line.alignments) {
    format.alignment = Integer(line.alignments[col] & 0x0F);
    format.pictureAlignment = Integer(line.alignments[col] >> 4);
  }
  if (line.looks) {
    auto it = findLook(*line.looks, col);
    if (it != line.looks->end() && it->first == col) {
      format.backColor = it->second.backColor;
      format.foreColor = it->second.foreColor;
      format.picture = it->second.picture;
    }
  }
  return format;
}

void CellStore::setFormat(Long row, Long col, CellFormat format) {
  Row& line = rows_[row];
  std::uint8_t alignments = packedAlignments(format);
  // A row's first alignment bytes are made before the look changes and taken
  // in after it, so a failure to make either changes nothing.
  std::unique_ptr<std::uint8_t[]> made;
  if (!line.alignments && alignments != DefaultAlignments) made = alignmentsOf(cols_, nullptr, 0);
  setLook(line.looks, col, CellLook{format.backColor, format.foreColor, std::move(format.picture)});
  if (made) line.alignments = std::move(made);
  if (line.alignments) {
    line.alignments[col] = alignments;
    if (alignments == DefaultAlignments) dropIfDefault(line.alignments, cols_);
  }
}

void CellStore::setAlignment(Long row, Long col, Integer alignment) {
  Row& line = rows_[row];
  const std::uint8_t old = line.alignments ? line.alignments[col] : DefaultAlignments;
  const std::uint8_t packed = std::uint8_t((old & 0xF0) | alignment);
  if (packed == old) return;
  if (!line.alignments) line.alignments = alignmentsOf(cols_, nullptr, 0);
  line.alignments[col] = packed;
  if (packed == DefaultAlignments) dropIfDefault(line.alignments, cols_);
}

void CellStore::clearContents() {
  for (CellText& text : cells_) text.clear();
  for (Row& row : rows_) {
    row.alignments.reset();
    row.looks.reset();
  }
}

void CellStore::removeRow(Long row) {
  cells_.erase(indexOf(row, 0), indexOf(row + 1, 0));
  rows_.erase(std::size_t(row), std::size_t(row) + 1);
}

// The rows move in place along each cycle of the order: the cells land where
// their new order puts them, and the grid needs no second block of its size.
void CellStore::permuteRows(Long first, std::span<const std::uint32_t> order) {
  std::vector<bool> placed(order.size());
  std::vector<CellText> held(static_cast<std::size_t>(cols_));
  auto cellsOf = [&](std::size_t i) { return cells_.begin() + indexOf(first + Long(i), 0); };
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (placed[start] || order[start] == start) continue;
    std::move(cellsOf(start), cellsOf(start) + cols_, held.begin());
    Row heldRow = std::move(rows_[first + start]);
    std::size_t to = start;
    for (std::size_t from = order[start]; from != start; from = order[from]) {
      std::move(cellsOf(from), cellsOf(from) + cols_, cellsOf(to));
      rows_[first + to] = std::move(rows_[first + from]);
      placed[to] = true;
      to = from;
    }
    std::move(held.begin(), held.end(), cellsOf(to));
    rows_[first + to] = std::move(heldRow);
    placed[to] = true;
  }
}

}  // namespace korvel

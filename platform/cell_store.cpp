/*
 * Resizes, formats and reorders the grid's rows, each of which owns its texts, alignment bytes and
 * sparse looks, so that moving a row moves them all. Setting a format splits it into a packed
 * alignment byte and a look, and reading joins the two again. Either side store appears with the
 * first value that is not default and goes with the last, so a null pointer means defaults for the
 * whole row. The code relies on alignment arrays being cols_ bytes long and look lists being
 * sorted by column.
 */
#include "platform/cell_store.h"

#include <algorithm>

namespace korvel {

namespace {

using LookList = std::vector<std::pair<Long, CellLook>>;

// The default picture alignment is 0, so the general alignment alone is already the packed default
// byte.
constexpr std::uint8_t DefaultAlignments = CellFormat::GeneralAlignment;

// Both values must lie in 0..15. Alignment 4 with picture alignment 2 packs to 0x24; a larger
// alignment would spill into the picture's bits.
std::uint8_t packedAlignments(const CellFormat& format) {
  return std::uint8_t(format.alignment | format.pictureAlignment << 4);
}

// The first `kept` bytes of `old` (which may be null when kept is 0), the rest default.
std::unique_ptr<std::uint8_t[]> alignmentsOf(Long count, const std::uint8_t* old, Long kept) {
  // The bytes start uninitialized because the copy and the fill together write all of them; kept
  // must not exceed count.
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

// Gives the first entry at or after col, or the end, so callers must still compare the column. The
// same position serves for inserting and for cutting off a tail.
LookList::iterator findLook(LookList& list, Long col) {
  return std::lower_bound(list.begin(), list.end(), col, [](const auto& entry, Long c) { return entry.first < c; });
}

void setLook(std::unique_ptr<LookList>& list, Long col, CellLook look) {
  if (!list) {
    if (look.isDefault()) return;
    list = std::make_unique<LookList>();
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
  if (count < rows()) {
    rows_.erase(rows_.begin() + count, rows_.end());
    return;
  }
  while (rows() < count) appendRow(newRow(rowHeight));
}

void CellStore::setCols(Long count) {
  for (GridRow& row : rows_) {
    row.cells.resize(std::size_t(count));
    if (row.alignments && count != cols_) {
      // The new array is built from the old one before the assignment frees it.
      row.alignments = alignmentsOf(count, row.alignments.get(), std::min(count, cols_));
      // Narrowing may have cut off the only alignment that was not default.
      dropIfDefault(row.alignments, count);
    }
    if (row.looks && count < cols_) {
      row.looks->erase(findLook(*row.looks, count), row.looks->end());
      if (row.looks->empty()) row.looks.reset();
    }
  }
  // Set last, because the loop needs the old count to see what each row held.
  cols_ = count;
}

GridRow CellStore::newRow(Long rowHeight) const {
  GridRow row;
  row.cells.resize(std::size_t(cols_));
  row.height = rowHeight;
  return row;
}

CellFormat CellStore::format(Long row, Long col) const {
  const GridRow& line = rows_[row];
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
  GridRow& line = rows_[row];
  std::uint8_t alignments = packedAlignments(format);
  if (line.alignments) {
    line.alignments[col] = alignments;
    // Only writing a default can make the whole row default, so other writes skip the scan.
    if (alignments == DefaultAlignments) dropIfDefault(line.alignments, cols_);
  } else if (alignments != DefaultAlignments) {
    line.alignments = alignmentsOf(cols_, nullptr, 0);
    line.alignments[col] = alignments;
  }
  setLook(line.looks, col, CellLook{format.backColor, format.foreColor, std::move(format.picture)});
}

void CellStore::clearContents() {
  for (GridRow& row : rows_) {
    for (CellText& text : row.cells) text.clear();
    row.alignments.reset();
    row.looks.reset();
  }
}

void CellStore::removeRow(Long row) { rows_.erase(rows_.begin() + row); }

void CellStore::permuteRows(Long first, std::span<const std::uint32_t> order) {
  std::vector<GridRow> moved;
  moved.reserve(order.size());
  // Rows leave for a temporary first, since writing in place would overwrite rows still to be
  // read. Each index must occur once: a second use would find a row already moved from.
  for (std::uint32_t from : order) moved.push_back(std::move(rows_[first + from]));
  std::move(moved.begin(), moved.end(), rows_.begin() + first);
}

}  // namespace korvel

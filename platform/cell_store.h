// The grid's cells: rows as movable units (so sorting and removing rows only
// moves row handles), each row a vector of compact cell texts. Alignments, which
// loads set on whole rows, take a byte a cell; colours and pictures, which few
// cells have, a sparse side list.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/cell_text.h"
#include "platform/picture.h"

namespace korvel {

struct CellFormat {
  // Alignment 9: text to the left and numbers to the right, as a cell never aligned shows them.
  static constexpr Integer GeneralAlignment = 9;

  OLE_COLOR backColor = 0;  // 0: the grid's own colour
  OLE_COLOR foreColor = 0;
  Integer alignment = GeneralAlignment;  // 0..15, as the store packs it in four bits
  Integer pictureAlignment = 0;          // likewise
  PictureRef picture;
};

// The part of a cell's format that few cells have.
struct CellLook {
  OLE_COLOR backColor = 0;
  OLE_COLOR foreColor = 0;
  PictureRef picture;

  bool isDefault() const { return backColor == 0 && foreColor == 0 && !picture; }
};

struct GridRow {
  std::vector<CellText> cells;
  Long height = 0;
  // One byte a column, alignment in the low four bits and picture alignment in
  // the high four; null while every cell of the row has the default ones.
  std::unique_ptr<std::uint8_t[]> alignments;
  // Cells with a colour or picture by column, ascending; null while none has.
  std::unique_ptr<std::vector<std::pair<Long, CellLook>>> looks;
};

class CellStore {
 public:
  CellStore(Long rows, Long cols, Long rowHeight);

  Long rows() const { return Long(rows_.size()); }
  Long cols() const { return cols_; }

  // Adds lines at the end (empty, new rows rowHeight tall) or drops them from the end.
  void setRows(Long count, Long rowHeight);
  void setCols(Long count);
  // A row of empty cells, filled by a bulk load before it is appended.
  GridRow newRow(Long rowHeight) const;
  void appendRow(GridRow row) { rows_.push_back(std::move(row)); }

  // Indexes are checked by the caller.
  const CellText& cell(Long row, Long col) const { return rows_[row].cells[col]; }
  CellText& cell(Long row, Long col) { return rows_[row].cells[col]; }
  Long height(Long row) const { return rows_[row].height; }
  void setHeight(Long row, Long height) { rows_[row].height = height; }

  // A cell never formatted reads as the defaults.
  CellFormat format(Long row, Long col) const;
  // Parts set back to default give back the memory only they used.
  void setFormat(Long row, Long col, CellFormat format);

  // Empties every cell's text and formatting; counts and heights stay.
  void clearContents();
  void removeRow(Long row);
  // Rows first .. first + order.size() - 1 take the rows first + order[i], in that order.
  void permuteRows(Long first, std::span<const std::uint32_t> order);

 private:
  std::vector<GridRow> rows_;
  Long cols_;
};

}  // namespace korvel

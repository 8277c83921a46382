// The grid's cells: rows as movable units (so sorting and removing rows only
// moves row handles), each row a vector of compact cell texts, with per-cell
// formatting in a sparse side list since few cells are ever formatted.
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
  Integer alignment = GeneralAlignment;
  Integer pictureAlignment = 0;
  PictureRef picture;

  bool isDefault() const {
    return backColor == 0 && foreColor == 0 && alignment == GeneralAlignment && pictureAlignment == 0 && !picture;
  }
};

struct GridRow {
  std::vector<CellText> cells;
  Long height = 0;
  // Formatted cells of the row by column, ascending; null while none is formatted.
  std::unique_ptr<std::vector<std::pair<Long, CellFormat>>> formats;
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

  // Null for a cell with default formatting.
  const CellFormat* format(Long row, Long col) const;
  // A default format removes the cell from the side list.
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

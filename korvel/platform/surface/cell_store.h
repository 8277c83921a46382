// The grid's cells: one block of compact cell texts, row after row, so a pass
// over the grid reads memory in order, also after a sort, which moves the rows'
// cells into their new places. The block grows in place (RelocatingArray), so
// a load never holds it twice. Beside it one record a row: its height and
// formats. Alignments, which loads set on whole rows, take a byte a cell;
// colours and pictures, which few cells have, a sparse side list.
//
// A change allocates all it needs before it changes anything, so running out
// of memory (std::bad_alloc, or OutOfMemory for a count no memory could hold)
// leaves the store as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "korvel/platform/base/picture.h"
#include "korvel/platform/surface/cell_text.h"
#include "korvel/platform/surface/relocating_array.h"

namespace korvel {

// One cell's formatting, as the grid's per-cell members read and set it.
struct CellFormat {
  // Alignment 9: text to the left and numbers to the right, as a cell never aligned shows them.
  static constexpr Integer GeneralAlignment = 9;

  OLE_COLOR backColor = 0;  // 0: the grid's own colour
  OLE_COLOR foreColor = 0;  // likewise
  Integer alignment = GeneralAlignment;  // 0..15, as the store packs it in four bits
  Integer pictureAlignment = 0;          // likewise
  PictureRef picture;                    // none when empty
};

// The part of a cell's format that few cells have.
struct CellLook {
  // The colours (0: the grid's own) and the picture, as in CellFormat.
  OLE_COLOR backColor = 0;
  OLE_COLOR foreColor = 0;
  PictureRef picture;

  // Whether the cell has none of them, so the side list need not keep it.
  bool isDefault() const { return backColor == 0 && foreColor == 0 && !picture; }
};

// The cells of a grid, with each row's height and formats.
class CellStore {
 public:
  // Empty cells, rows rowHeight tall.
  CellStore(Long rows, Long cols, Long rowHeight);

  // The counts of rows and columns.
  Long rows() const { return Long(rows_.size()); }
  Long cols() const { return cols_; }

  // Adds lines at the end (empty, new rows rowHeight tall) or drops them from the end.
  void setRows(Long count, Long rowHeight);
  void setCols(Long count);
  // Adds a row rowHeight tall at the end, taking over the texts of its cells
  // (cols() of them), which are left empty.
  void appendRow(std::span<CellText> texts, Long rowHeight);

  // Indexes are checked by the caller.
  const CellText& cell(Long row, Long col) const { return cells_[indexOf(row, col)]; }
  CellText& cell(Long row, Long col) { return cells_[indexOf(row, col)]; }
  Long height(Long row) const { return rows_[row].height; }
  void setHeight(Long row, Long height) { rows_[row].height = height; }

  // A cell never formatted reads as the defaults.
  CellFormat format(Long row, Long col) const;
  // Parts set back to default give back the memory only they used.
  void setFormat(Long row, Long col, CellFormat format);
  // The same for the alignment alone (0..15), the rest of the format left as it
  // is: loads align cell after cell.
  void setAlignment(Long row, Long col, Integer alignment);

  // Empties every cell's text and formatting; counts and heights stay.
  void clearContents();
  void removeRow(Long row);
  // Rows first .. first + order.size() - 1 take the rows first + order[i], in that order.
  void permuteRows(Long first, std::span<const std::uint32_t> order);

 private:
  struct Row {
    Long height = 0;
    // One byte a column, alignment in the low four bits and picture alignment in
    // the high four; null while every cell of the row has the default ones.
    std::unique_ptr<std::uint8_t[]> alignments;
    // Cells with a colour or picture by column, ascending; null while none has.
    std::unique_ptr<std::vector<std::pair<Long, CellLook>>> looks;
  };

  std::size_t indexOf(Long row, Long col) const { return std::size_t(row) * std::size_t(cols_) + std::size_t(col); }

  RelocatingArray<Row> rows_;
  RelocatingArray<CellText> cells_;  // rows() * cols(), row after row
  Long cols_;
};

}  // namespace korvel

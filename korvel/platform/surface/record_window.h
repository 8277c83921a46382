// A bounded window over a query's records, for a grid in virtual mode: the
// records are read a block at a time when a cell of theirs is asked for, and
// beyond MaxBlocks the block used longest ago is dropped, so the grid holds
// what is on screen and some read ahead, whatever the query's size.
#pragma once

#include <cstdint>
#include <vector>

#include "korvel/platform/data/database.h"
#include "korvel/platform/surface/cell_text.h"

namespace korvel {

// The records of one RecordBlocks source, read a block at a time.
class RecordWindow {
 public:
  // Records a block, and blocks held at most.
  static constexpr Long BlockRecords = 256;
  static constexpr std::size_t MaxBlocks = 16;

  // Each record takes fixedCols columns before its fields, empty or, when
  // numbered, the first carrying the record number (" 1" for the first).
  RecordWindow(RecordBlocksRef records, Long fixedCols, bool numbered);

  // The source's record and field counts, as read when the window was made;
  // the source; whether the first fixed column numbers the records.
  Long records() const { return count_; }
  Long fields() const { return fields_; }
  RecordBlocks& source() const { return *records_; }
  RecordBlocksRef shared() const { return records_; }
  bool numbered() const { return numbered_; }

  // The text of record `record` (0-based) in grid column `col`, read with its
  // block when that is not held. Valid until MaxBlocks other blocks are read.
  // A failed read raises its error and keeps the blocks held.
  const CellText& cell(Long record, Long col);

 private:
  struct Block {
    Long first = 0, count = 0;
    std::uint64_t used = 0;
    std::vector<CellText> cells;  // count * cols_, record after record
  };

  Block& blockOf(Long record);
  Block read(Long first);

  RecordBlocksRef records_;
  Long fixedCols_;
  bool numbered_;
  Long fields_, cols_, count_;
  std::vector<Block> blocks_;
  std::uint64_t uses_ = 0;
  String text_;  // each value's text in turn, its room kept
};

}  // namespace korvel

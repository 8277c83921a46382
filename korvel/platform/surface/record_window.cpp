/*
 * Serves cells out of at most MaxBlocks blocks of records. A lookup finds the block covering the
 * record or reads it from the source, then indexes into its flat cell array. Each lookup stamps
 * its block from one growing counter, and the lowest stamp picks the block to replace.
 */
#include "korvel/platform/surface/record_window.h"

#include <algorithm>

#include "korvel/platform/base/text.h"

namespace korvel {

// records_ is declared first, so the counts are read through it; the parameter has been moved from
// by then.
RecordWindow::RecordWindow(RecordBlocksRef records, Long fixedCols, bool numbered)
    : records_(std::move(records)),
      fixedCols_(fixedCols),
      numbered_(numbered && fixedCols > 0),
      fields_(records_->get_Fields().get_Count()),
      cols_(fixedCols + fields_),
      count_(records_->get_RecordCount()) {
  blocks_.reserve(MaxBlocks);
}

const CellText& RecordWindow::cell(Long record, Long col) {
  Block& block = blockOf(record);
  // With 1 fixed column and 3 fields, record 300 lies 44 rows into the block from 256, so column 2
  // is cell 44 * 4 + 2 = 178.
  return block.cells[std::size_t(record - block.first) * std::size_t(cols_) + std::size_t(col)];
}

RecordWindow::Block& RecordWindow::blockOf(Long record) {
  for (Block& block : blocks_)
    if (record >= block.first && record < block.first + block.count) {
      block.used = ++uses_;
      return block;
    }
  // Read before one is dropped: a read that fails keeps every block held.
  Block made = read(record - record % BlockRecords);
  made.used = ++uses_;
  if (blocks_.size() < MaxBlocks) return blocks_.emplace_back(std::move(made));
  Block& oldest = *std::min_element(blocks_.begin(), blocks_.end(),
                                    [](const Block& a, const Block& b) { return a.used < b.used; });
  oldest = std::move(made);
  return oldest;
}

RecordWindow::Block RecordWindow::read(Long first) {
  Block block;
  block.first = first;
  // The last block may be short: of 600 records, the one from 512 holds 88.
  const Long wanted = std::min(BlockRecords, count_ - first);
  block.cells.resize(std::size_t(wanted) * std::size_t(cols_));
  Fields& fields = records_->get_Fields();
  records_->read(first, wanted, [&] {
    CellText* row = block.cells.data() + std::size_t(block.count) * std::size_t(cols_);
    if (numbered_) {
      text_.assign(1, u' ');
      text_ += integerText(LongLong(first) + block.count + 1);
      row[0].assign(text_);
    }
    for (Long i = 0; i < fields_; ++i) {
      fields(i).readText(text_);
      row[fixedCols_ + i].assign(text_);
    }
    ++block.count;
  });
  // Records the result lost since it was counted read as empty.
  block.count = wanted;
  return block;
}

}  // namespace korvel

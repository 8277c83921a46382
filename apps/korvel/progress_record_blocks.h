// A query read in blocks that tells a progress line of each record read: an
// export reads its records in order, once an output, so the line counts the
// records written.
#pragma once

#include "apps/korvel/progress_line.h"
#include "korvel/platform/data/database.h"

namespace korvel::cli {

class ProgressRecordBlocks final : public RecordBlocks {
 public:
  // line outlives this.
  ProgressRecordBlocks(RecordBlocksRef records, ProgressLine& line) : records_(std::move(records)), line_(line) {}

  Long get_RecordCount() const override { return records_->get_RecordCount(); }
  Fields& get_Fields() override { return records_->get_Fields(); }
  void read(Long first, Long count, const std::function<void()>& each) override;
  std::shared_ptr<RecordBlocks> orderedBy(const FieldOrder& order) override {
    return std::make_shared<ProgressRecordBlocks>(records_->orderedBy(order), line_);
  }

 private:
  RecordBlocksRef records_;
  ProgressLine& line_;
};

}  // namespace korvel::cli

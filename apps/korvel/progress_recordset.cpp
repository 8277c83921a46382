/*
 * Advances the wrapped recordset first and only then counts the record, so a move that throws is
 * not counted.
 */
#include "apps/korvel/progress_recordset.h"

namespace korvel::cli {

ProgressRecordset::ProgressRecordset(RecordsetRef records, ProgressLine& line, Long total)
    : records_(std::move(records)), line_(line), total_(total) {}

void ProgressRecordset::MoveNext() {
  records_->MoveNext();
  line_.update(++done_, total_);
}

}  // namespace korvel::cli

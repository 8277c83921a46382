#include "apps/korvel/progress_recordset.h"

namespace korvel::cli {

ProgressRecordset::ProgressRecordset(RecordsetRef records, ProgressLine& line)
    : records_(std::move(records)), line_(line) {
  if (!line_.shows() || records_->get_EOF()) return;
  records_->MoveLast();
  total_ = records_->get_RecordCount();
  records_->MoveFirst();
}

void ProgressRecordset::MoveNext() {
  records_->MoveNext();
  line_.update(++done_, total_);
}

}  // namespace korvel::cli

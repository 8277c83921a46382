// A recordset that tells a progress line of each record a load moves past,
// against the count the tool took first (see result_size.h).
#pragma once

#include "apps/korvel/progress_line.h"
#include "korvel/platform/data/database.h"

namespace korvel::cli {

class ProgressRecordset final : public Recordset {
 public:
  // records is on its first record and holds total; line outlives this.
  ProgressRecordset(RecordsetRef records, ProgressLine& line, Long total);

  bool get_EOF() const override { return records_->get_EOF(); }
  bool get_BOF() const override { return records_->get_BOF(); }
  Fields& get_Fields() override { return records_->get_Fields(); }
  void MoveFirst() override { records_->MoveFirst(); }
  void MoveLast() override { records_->MoveLast(); }
  void MoveNext() override;
  Long get_AbsolutePosition() const override { return records_->get_AbsolutePosition(); }
  Long get_RecordCount() const override { return records_->get_RecordCount(); }

 private:
  RecordsetRef records_;
  ProgressLine& line_;
  Long done_ = 0;
  Long total_ = 0;
};

}  // namespace korvel::cli

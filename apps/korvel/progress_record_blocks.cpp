/*
 * Passes a block read on to the wrapped records, moving the progress line after each record's
 * callback, counting on from first.
 */
#include "apps/korvel/progress_record_blocks.h"

namespace korvel::cli {

void ProgressRecordBlocks::read(Long first, Long count, const std::function<void()>& each) {
  Long done = first;
  const Long total = get_RecordCount();
  records_->read(first, count, [&] {
    each();
    line_.update(++done, total);
  });
}

}  // namespace korvel::cli

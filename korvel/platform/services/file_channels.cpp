/*
 * Builds partial and multi-record reads on the one-record GetRecord that each implementation
 * supplies.
 */
#include "korvel/platform/services/file_channels.h"

#include "korvel/platform/base/error.h"

namespace korvel {

void FileChannels::GetRecord(Integer channel, Long record, std::string& into, Long length) {
  std::string whole = GetRecord(channel, record);
  // Checked before into is touched, so a bad length leaves the caller's buffer as it was.
  if (length < 1 || std::size_t(length) > whole.size()) raise(ErrorNumber::BadRecordLength, "Bad record length");
  into.assign(whole, 0, std::size_t(length));
}

void FileChannels::GetRecords(Integer channel, Long firstRecord, Long count, Long length, std::string& into) {
  if (count < 0) raise(ErrorNumber::InvalidCall);
  std::string one;
  into.clear();
  for (Long k = 0; k < count; ++k) {
    // From record 2, a count of 3 reads records 2, 3 and 4.
    GetRecord(channel, firstRecord + k, one, length);
    into += one;
  }
}

}  // namespace korvel

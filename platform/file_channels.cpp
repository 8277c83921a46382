/*
 * Reads a channel's record and hands the caller only its first length bytes.
 */
#include "platform/file_channels.h"

#include "platform/error.h"

namespace korvel {

void FileChannels::GetRecord(Integer channel, Long record, std::string& into, Long length) {
  std::string whole = GetRecord(channel, record);
  // For an 8-byte record, lengths 1 to 8 pass; any other raises before into is changed.
  if (length < 1 || std::size_t(length) > whole.size()) raise(ErrorNumber::BadRecordLength, "Bad record length");
  into.assign(whole, 0, std::size_t(length));
}

}  // namespace korvel

/*
 * Overrides report their kind to strike() and then forward to FileChannelsWrapper, so a raised
 * fault leaves the wrapped call unmade; Close alone takes the two steps the other way round.
 * strike() feeds both the log in kinds and the countdown in fault, and firstOf() reads that log
 * back.
 */
#include "testing/faulty_file_channels.h"

#include <algorithm>

namespace korvel::testing {

// The mask is tested first, so an excluded kind touches neither log nor countdown: with counted at
// 3 (Opens and Writes), a read gives 3 & 4 = 0 and returns.
void FaultyFileChannels::strike(Calls kind) {
  if (!(counted & kind)) return;
  // Logged before the fault is asked, so the call that fails has its entry too.
  kinds.push_back(kind);
  if (fault.strikes()) raise(fault.error);
}

// With kinds holding Opens, Writes, Syncs, asking for Syncs gives 2 and for Kills 3, the size.
// Entries are compared whole, so pass one kind, not a mask.
std::size_t FaultyFileChannels::firstOf(Calls kind) const {
  return std::size_t(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
}

void FaultyFileChannels::Open(Integer channel, StringView path, Long recordLength) {
  strike(Opens);
  FileChannelsWrapper::Open(channel, path, recordLength);
}

// An error from the wrapped close itself leaves before strike(), so that close is neither logged
// nor counted.
void FaultyFileChannels::Close(Integer channel) {
  FileChannelsWrapper::Close(channel);
  strike(Closes);
}

void FaultyFileChannels::Put(Integer channel, Long position, const std::string& bytes) {
  strike(Writes);
  FileChannelsWrapper::Put(channel, position, bytes);
}

void FaultyFileChannels::Put(Integer channel, const std::string& bytes) {
  strike(Writes);
  FileChannelsWrapper::Put(channel, bytes);
}

void FaultyFileChannels::PutRecord(Integer channel, Long record, const std::string& bytes) {
  strike(Writes);
  FileChannelsWrapper::PutRecord(channel, record, bytes);
}

std::string FaultyFileChannels::GetRecord(Integer channel, Long record) {
  strike(Reads);
  return FileChannelsWrapper::GetRecord(channel, record);
}

void FaultyFileChannels::GetRecord(Integer channel, Long record, std::string& into, Long length) {
  strike(Reads);
  FileChannelsWrapper::GetRecord(channel, record, into, length);
}

// The batch strikes once whatever count is: reading 50 records adds one entry to kinds.
void FaultyFileChannels::GetRecords(Integer channel, Long firstRecord, Long count, Long length, std::string& into) {
  strike(Reads);
  FileChannelsWrapper::GetRecords(channel, firstRecord, count, length, into);
}

std::string FaultyFileChannels::Get(Integer channel, Long count) {
  strike(Reads);
  return FileChannelsWrapper::Get(channel, count);
}

void FaultyFileChannels::Kill(StringView path) {
  strike(Kills);
  FileChannelsWrapper::Kill(path);
}

// A struck fault leaves by the raised error, not as a false result.
bool FaultyFileChannels::OpenNew(Integer channel, StringView path, Long mode) {
  strike(Opens);
  return FileChannelsWrapper::OpenNew(channel, path, mode);
}

void FaultyFileChannels::SetMode(Integer channel, Long mode) {
  strike(ModeChanges);
  FileChannelsWrapper::SetMode(channel, mode);
}

void FaultyFileChannels::Sync(Integer channel) {
  strike(Syncs);
  FileChannelsWrapper::Sync(channel);
}

void FaultyFileChannels::OpenThrough(Integer channel, StringView path) {
  strike(Opens);
  FileChannelsWrapper::OpenThrough(channel, path);
}

PathDescription FaultyFileChannels::Describe(StringView path) {
  strike(Describes);
  return FileChannelsWrapper::Describe(path);
}

String FaultyFileChannels::ReadLink(StringView path) {
  strike(Describes);
  return FileChannelsWrapper::ReadLink(path);
}

void FaultyFileChannels::CheckWritable(StringView path) {
  strike(Describes);
  FileChannelsWrapper::CheckWritable(path);
}

void FaultyFileChannels::Rename(StringView from, StringView to) {
  strike(Renames);
  FileChannelsWrapper::Rename(from, to);
}

void FaultyFileChannels::SyncFolder(StringView folder) {
  strike(Syncs);
  FileChannelsWrapper::SyncFolder(folder);
}

}  // namespace korvel::testing

#include "testing/faulty_file_channels.h"

namespace korvel::testing {

void FaultyFileChannels::strike(Calls kind) {
  if ((counted & kind) && fault.strikes()) raise(fault.error);
}

void FaultyFileChannels::Open(Integer channel, StringView path, Long recordLength) {
  strike(Opens);
  FileChannelsWrapper::Open(channel, path, recordLength);
}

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

}  // namespace korvel::testing

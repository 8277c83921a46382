// File channels that fail on a countdown: the calls that reach the disk (of the
// kinds chosen) count towards the fault, and the one it strikes raises its
// number instead of being made.
#pragma once

#include "testing/fault.h"
#include "testing/file_channels_wrapper.h"

namespace korvel::testing {

class FaultyFileChannels : public FileChannelsWrapper {
 public:
  // The kinds of call the fault counts.
  enum Calls : unsigned { Opens = 1, Writes = 2, Reads = 4, Closes = 8, Kills = 16, All = 31 };

  using FileChannelsWrapper::FileChannelsWrapper;

  Fault fault;
  unsigned counted = All;

  void Open(Integer channel, StringView path, Long recordLength) override;
  // A close that fails still lets the channel go, as a failing close(2) does.
  void Close(Integer channel) override;
  void Put(Integer channel, Long position, const std::string& bytes) override;
  void Put(Integer channel, const std::string& bytes) override;
  void PutRecord(Integer channel, Long record, const std::string& bytes) override;
  std::string GetRecord(Integer channel, Long record) override;
  void GetRecord(Integer channel, Long record, std::string& into, Long length) override;
  void GetRecords(Integer channel, Long firstRecord, Long count, Long length, std::string& into) override;
  std::string Get(Integer channel, Long count) override;
  void Kill(StringView path) override;

 private:
  void strike(Calls kind);
};

}  // namespace korvel::testing

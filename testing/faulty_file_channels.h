// File channels that fail on a countdown: the calls that reach the disk (of the
// kinds chosen) count towards the fault, and the one it strikes raises its
// number instead of being made. Calls whose contract lets nothing fail
// (Discard, RemoveIfUnlocked, ListFolder) pass on uncounted.
#pragma once

#include <vector>

#include "korvel/platform/services/file_channels_wrapper.h"
#include "testing/fault.h"

namespace korvel::testing {

class FaultyFileChannels : public FileChannelsWrapper {
 public:
  // The kinds of call the fault counts.
  enum Calls : unsigned {
    Opens = 1,  // Open, OpenNew, OpenThrough
    Writes = 2,
    Reads = 4,
    Closes = 8,
    Kills = 16,
    Describes = 32,  // Describe, ReadLink, CheckWritable
    Renames = 64,
    Syncs = 128,  // Sync, SyncFolder
    ModeChanges = 256,
    All = 511,
  };

  using FileChannelsWrapper::FileChannelsWrapper;

  Fault fault;
  unsigned counted = All;
  // The kind of each call counted, in order: where a step came among them.
  std::vector<Calls> kinds;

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
  bool OpenNew(Integer channel, StringView path, Long mode) override;
  void SetMode(Integer channel, Long mode) override;
  void Sync(Integer channel) override;
  void OpenThrough(Integer channel, StringView path) override;
  PathDescription Describe(StringView path) override;
  String ReadLink(StringView path) override;
  void CheckWritable(StringView path) override;
  void Rename(StringView from, StringView to) override;
  void SyncFolder(StringView folder) override;

  // Where the first call of kind came among those counted, or kinds.size() when none did.
  std::size_t firstOf(Calls kind) const;

 private:
  void strike(Calls kind);
};

}  // namespace korvel::testing

// File channels that pass every call on to others: a test double derives from
// it and overrides only the calls it changes.
#pragma once

#include "korvel/platform/services/file_channels.h"

namespace korvel {

// File channels that pass every call on to target: a test double overrides only the calls it fails.
class FileChannelsWrapper : public FileChannels {
 public:
  // target must outlive the wrapper's use.
  explicit FileChannelsWrapper(FileChannels& target) : target_(target) {}
  // The wrapper holds only a reference, so a copy would be a second route to the same channels,
  // and a double's own state, such as a count of calls, would split between the two.
  FileChannelsWrapper(const FileChannelsWrapper&) = delete;
  FileChannelsWrapper& operator=(const FileChannelsWrapper&) = delete;

  // The channels the calls go on to.
  FileChannels& target() const { return target_; }

  // The number comes from target, and so do the open channels: the wrapper keeps no table of its
  // own, so channels opened through it and directly on target share one numbering.
  Integer FreeFile() override { return target_.FreeFile(); }
  void Open(Integer channel, StringView path, Long recordLength) override { target_.Open(channel, path, recordLength); }
  void Close(Integer channel) override { target_.Close(channel); }
  // Each overload passes on separately. A double that is to fail every write has to override both
  // forms of Put and PutRecord, since overriding one leaves the others going straight to target.
  void Put(Integer channel, Long position, const std::string& bytes) override { target_.Put(channel, position, bytes); }
  void Put(Integer channel, const std::string& bytes) override { target_.Put(channel, bytes); }
  void PutRecord(Integer channel, Long record, const std::string& bytes) override {
    target_.PutRecord(channel, record, bytes);
  }
  std::string GetRecord(Integer channel, Long record) override { return target_.GetRecord(channel, record); }
  void GetRecord(Integer channel, Long record, std::string& into, Long length) override {
    target_.GetRecord(channel, record, into, length);
  }
  // Passed on as one call, not split into GetRecord calls, so a double that overrides only
  // GetRecord does not see these reads.
  void GetRecords(Integer channel, Long firstRecord, Long count, Long length, std::string& into) override {
    target_.GetRecords(channel, firstRecord, count, length, into);
  }
  std::string Get(Integer channel, Long count) override { return target_.Get(channel, count); }
  bool Eof(Integer channel) override { return target_.Eof(channel); }
  LongLong Lof(Integer channel) override { return target_.Lof(channel); }
  bool FileExists(StringView path) override { return target_.FileExists(path); }
  void Kill(StringView path) override { target_.Kill(path); }

  bool OpenNew(Integer channel, StringView path, Long mode) override { return target_.OpenNew(channel, path, mode); }
  void SetMode(Integer channel, Long mode) override { target_.SetMode(channel, mode); }
  void Sync(Integer channel) override { target_.Sync(channel); }
  void Discard(Integer channel) override { target_.Discard(channel); }
  void RemoveIfUnlocked(StringView path) override { target_.RemoveIfUnlocked(path); }
  void OpenThrough(Integer channel, StringView path) override { target_.OpenThrough(channel, path); }

  // FileTargetOf calls this for each name on its walk and calls ReadLink only after a Link answer.
  // A double that invents a link here must therefore answer ReadLink for it too.
  PathDescription Describe(StringView path) override { return target_.Describe(path); }
  String ReadLink(StringView path) override { return target_.ReadLink(path); }
  void CheckWritable(StringView path) override { target_.CheckWritable(path); }
  void Rename(StringView from, StringView to) override { target_.Rename(from, to); }
  void SyncFolder(StringView folder) override { target_.SyncFolder(folder); }
  std::vector<String> ListFolder(StringView folder) override { return target_.ListFolder(folder); }
  String TemporaryFolder() override { return target_.TemporaryFolder(); }

 private:
  // Not owned, and fixed for the wrapper's life. Calls that target makes on itself run target's
  // own methods, not a double's overrides.
  FileChannels& target_;
};

}  // namespace korvel

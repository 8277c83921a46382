// The temporary file a replacement is written to: made exclusively, with no
// more access than the file it becomes, locked while it is written and named
// after its target, so that one a killed process left is known and removed
// by the next replacement of that target.
#pragma once

#include <string>

#include "korvel/platform/services/file_channels.h"

namespace korvel {

// The temporary file a replacement is written to before it is renamed over its target.
class TemporaryFile {
 public:
  // Removes the leftovers of targetName's earlier replacements in folder
  // (those no live process holds locked), then makes a fresh empty file there
  // as ".<targetName>.korvel-tmp-<16 hex digits>" with mode (less the umask),
  // held on a channel of files until it is renamed or removed.
  TemporaryFile(FileChannels& files, StringView folder, StringView targetName, Long mode);
  // Removes the file unless it was renamed.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const String& path() const { return path_; }  // where the file is

  // Gives the file its final access bits.
  void setMode(Long mode);
  // Brings the file's contents to the disk.
  void sync();
  // Puts the file in destination's place, a name in the same folder, and
  // brings that change to the disk; the file is then no longer removed. A
  // failure after the rename itself is raised with the file in its place.
  void renameTo(StringView destination);

 private:
  void unpublish();

  FileChannels& files_;
  String folder_;
  String path_;
  Integer channel_ = 0;
  bool renamed_ = false;
  bool published_ = false;  // the path a signal handler removes
};

}  // namespace korvel

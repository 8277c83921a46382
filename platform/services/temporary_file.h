// The temporary file a replacement is written to: made exclusively, with no
// more access than the file it becomes, locked while it is written and named
// after its target, so that one a killed process left is known and removed
// by the next replacement of that target.
#pragma once

#include <sys/types.h>

#include <string>

namespace korvel {

class TemporaryFile {
 public:
  // Removes the leftovers of targetName's earlier replacements in folder
  // (those no live process holds locked), then makes a fresh empty file there
  // as ".<targetName>.korvel-tmp-<16 hex digits>" with mode (less the umask).
  TemporaryFile(const std::string& folder, const std::string& targetName, mode_t mode);
  // Removes the file unless it was renamed.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

  // Gives the file its final access bits.
  void setMode(mode_t mode);
  // Brings the file's contents to the disk.
  void sync();
  // Puts the file in destination's place, a name in the same folder, and
  // brings that change to the disk; the file is then no longer removed.
  void renameTo(const std::string& destination);

 private:
  void publish();
  void unpublish();

  std::string folder_;
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
  bool published_ = false;  // the path a signal handler removes
};

// For a program's main: SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the
// temporary file of the replacement under way, then end the process as the
// signal would have. A signal the process ignores stays ignored.
void RemoveTemporaryFileOnSignals();

}  // namespace korvel

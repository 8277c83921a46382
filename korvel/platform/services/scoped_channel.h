// A channel open for the length of one step and closed on every way out.
#pragma once

#include "korvel/platform/services/file_channels.h"

namespace korvel {

// A file channel that closes on every way out of the step that opened it.
class ScopedChannel {
 public:
  // Opens path on the lowest free channel, as FileChannels::Open does.
  ScopedChannel(FileChannels& files, StringView path, Long recordLength = 0);
  // Takes charge of a channel already open.
  ScopedChannel(FileChannels& files, Integer openChannel) : files_(files), number_(openChannel) {}
  // Reached without close() only when an error is on its way to the caller,
  // which stays the one reported.
  ~ScopedChannel();
  ScopedChannel(const ScopedChannel&) = delete;
  ScopedChannel& operator=(const ScopedChannel&) = delete;

  // The channel's number.
  Integer number() const { return number_; }
  // Closes on the normal path, where a failure to close must reach the caller.
  void close();

 private:
  FileChannels& files_;
  Integer number_;
  bool open_ = true;
};

}  // namespace korvel

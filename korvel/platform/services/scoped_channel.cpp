#include "korvel/platform/services/scoped_channel.h"

#include "korvel/platform/base/error.h"

namespace korvel {

ScopedChannel::ScopedChannel(FileChannels& files, StringView path, Long recordLength)
    : files_(files), number_(files.FreeFile()) {
  files_.Open(number_, path, recordLength);
}

ScopedChannel::~ScopedChannel() {
  if (open_) try {
      files_.Close(number_);
    } catch (const Error&) {
      // The error on its way is the first, and the one the caller hears of.
    }
}

void ScopedChannel::close() {
  open_ = false;
  files_.Close(number_);
}

}  // namespace korvel

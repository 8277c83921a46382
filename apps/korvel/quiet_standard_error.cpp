#include "apps/korvel/quiet_standard_error.h"

#include <stdio.h>

namespace korvel::cli {
namespace {

ssize_t discard(void*, const char*, size_t size) { return ssize_t(size); }

}  // namespace

QuietStandardError::QuietStandardError()
    : kept_(stderr), discarding_(::fopencookie(nullptr, "w", {nullptr, discard, nullptr, nullptr})) {
  // Without the stream the messages stay; the export goes on.
  if (discarding_) stderr = discarding_;
}

QuietStandardError::~QuietStandardError() {
  if (!discarding_) return;
  stderr = kept_;
  std::fclose(discarding_);
}

}  // namespace korvel::cli

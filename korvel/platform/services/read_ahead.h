// A read-ahead window over one open file: small reads are served from one
// larger read of the file, and writes to the file are copied into it.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace korvel {

// A window of one file's bytes that serves small reads from one larger read.
class ReadAhead {
 public:
  // The window's size: reads this large go to the file directly.
  static constexpr std::size_t kCapacity = 64 * 1024;

  // Copies the file's bytes at offset into out[0, count) as far as the file
  // goes and returns how many. readFile(offset, into, count) reads the file
  // itself the same way; it is called only when the window lacks some of them,
  // to refill it, or directly for a read as large as the window.
  template <class ReadFile>
  std::size_t read(off_t offset, char* out, std::size_t count, ReadFile&& readFile) {
    if (holds(offset, count)) {  // the common case: a record inside the window
      copy(out, window_.get() + (offset - start_), count);
      return count;
    }
    if (count == 0) return 0;
    if (count >= kCapacity) return readFile(offset, out, count);
    if (!window_) window_ = std::make_unique_for_overwrite<char[]>(kCapacity);
    held_ = 0;  // a refill that raises leaves nothing claimed
    start_ = windowStartFor(offset, count);
    held_ = readFile(start_, window_.get(), kCapacity);
    off_t heldEnd = start_ + off_t(held_);
    std::size_t available = offset < heldEnd ? std::min(count, std::size_t(heldEnd - offset)) : 0;
    if (available > 0) copy(out, window_.get() + (offset - start_), available);
    return available;
  }

  // Takes in bytes that have just reached the file at offset, where the window
  // holds that part of it. Bytes beyond what it holds are read afresh later.
  void wrote(off_t offset, const char* bytes, std::size_t count) {
    off_t from = std::max(offset, start_);
    off_t to = std::min(offset + off_t(count), start_ + off_t(held_));
    if (from < to) std::memcpy(window_.get() + (from - start_), bytes + (from - offset), std::size_t(to - from));
  }

 private:
  // Record fields are a few bytes: copied inline rather than through a call.
  static void copy(char* to, const char* from, std::size_t count) {
    if (count <= 16) {
      for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    } else {
      std::memcpy(to, from, count);
    }
  }

  bool holds(off_t offset, std::size_t count) const {
    return offset >= start_ && offset + off_t(count) <= start_ + off_t(held_);
  }

  // Refills start on a window boundary, so a reader going backwards refills
  // once per window as one going forwards does; a read that would cross the
  // boundary starts the window at itself instead.
  static off_t windowStartFor(off_t offset, std::size_t count) {
    off_t boundary = offset - offset % off_t(kCapacity);
    return offset + off_t(count) <= boundary + off_t(kCapacity) ? boundary : offset;
  }

  std::unique_ptr<char[]> window_;  // allocated at the first read
  off_t start_ = 0;
  std::size_t held_ = 0;  // bytes of the file from start_ that window_ holds
};

}  // namespace korvel

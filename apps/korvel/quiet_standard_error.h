// Keeps a library's own messages off the tool's standard error: the xlsx
// writer prints "[ERROR]" lines with fprintf(stderr, ...) beside the error it
// returns, which the tool reports as its one line.
#pragma once

#include <cstdio>

namespace korvel::cli {

// While one lives, C's stderr stream is one that discards what it is given.
// The C library lets a program set its stderr (glibc documents stdin, stdout
// and stderr as variables a program may assign), so the descriptor itself
// stays as it was: the tool's own lines (C++ streams, writes to descriptor 2)
// still reach it. The tool runs on one thread, so nothing else of its own
// writes through stderr meanwhile.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  std::FILE* kept_;
  std::FILE* discarding_;
};

}  // namespace korvel::cli

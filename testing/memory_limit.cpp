/*
 * Runs a step in a death test's child process under a capped address space and carries the verdict
 * out as text: an empty string becomes exit code 0, anything else goes to stderr with code 1.
 */
#include "testing/memory_limit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_ADDRESS_SANITIZER 1
#endif
#endif

namespace korvel::testing {

namespace {

// The first field of statm is the total size in pages; 2560 pages of 4096 bytes give 10 MiB. A
// failed read leaves 0, which runHeld reports.
std::size_t addressSpaceInUse() {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

std::string runHeld(std::size_t headroom, const std::function<std::string()>& step) {
  std::size_t inUse = addressSpaceInUse();
  if (inUse == 0) return "the address space in use could not be read";
  rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0) return "getrlimit failed";
  // Only the soft limit moves: 100 MiB in use with 16 MiB of headroom makes it 116 MiB.
  limit.rlim_cur = inUse + headroom;
  if (setrlimit(RLIMIT_AS, &limit) != 0) return "setrlimit failed";
  try {
    return step();
  } catch (const std::exception& e) {
    return std::string("an exception escaped: ") + e.what();
  } catch (...) {
    return "an exception of an unknown type escaped";
  }
}

// Ends the process the step ran in, telling the test what went wrong.
[[noreturn]] void exitWith(const std::string& wrong) {
  std::fputs(wrong.c_str(), stderr);
  std::fflush(stderr);
  // _exit skips static destructors and atexit handlers, which would otherwise run under the cap.
  _exit(wrong.empty() ? 0 : 1);
}

}  // namespace

std::optional<std::string> memoryLimitUnavailable() {
#ifdef KORVEL_ADDRESS_SANITIZER
  return "AddressSanitizer ends the process on a failed allocation instead of throwing std::bad_alloc";
#else
  return std::nullopt;
#endif
}

void expectRightUnderMemoryLimit(std::size_t headroom, const std::function<std::string()>& step) {
  // The process runs the test anew rather than going on from a copy of this one.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The empty pattern accepts any stderr output, so the exit code alone decides.
  EXPECT_EXIT(exitWith(runHeld(headroom, step)), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace korvel::testing

// A signal handler may not allocate: the path of the one replacement under
// way lives in a fixed buffer, and the handler only unlinks it and raises the
// signal again.
#include "korvel/platform/services/temporary_file_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace korvel {
namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

char pendingPath[4096];
std::atomic<bool> pending{false};
std::atomic_flag pendingTaken = ATOMIC_FLAG_INIT;

void removePendingAndEnd(int signal) {
  if (pending.load()) ::unlink(pendingPath);
  // SA_RESETHAND has put the default action back, so the signal, held until
  // this handler returns, ends the process as it would have.
  ::raise(signal);
}

sigset_t cleanedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kCleanedSignals) sigaddset(&set, signal);
  return set;
}

// The cleaned signals, held back for the length of a scope.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t set = cleanedSignals();
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

void RemoveTemporaryFileOnSignals() {
  struct sigaction action {};
  action.sa_handler = removePendingAndEnd;
  action.sa_mask = cleanedSignals();
  action.sa_flags = SA_RESETHAND;
  for (int signal : kCleanedSignals) {
    struct sigaction old;
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
}

void WithRemovalSignalsHeld(const std::function<void()>& make) {
  HeldSignals held;
  make();
}

bool PublishForRemoval(const std::string& path) noexcept {
  if (path.size() >= sizeof pendingPath || pendingTaken.test_and_set()) return false;
  std::memcpy(pendingPath, path.c_str(), path.size() + 1);
  pending.store(true);
  return true;
}

void WithdrawFromRemoval() noexcept {
  pending.store(false);
  pendingTaken.clear();
}

}  // namespace korvel

// The lock is flock(2) on the open file. The kernel drops it when the process
// ends, however it ends, so a leftover is an unlocked file of the pattern,
// while a replacement under way anywhere (this process included: each open
// file holds its own lock) keeps its file locked. No process id is trusted:
// ids are reused, and a folder may be shared between machines.
//
// A signal handler may not allocate: the path of the one replacement under
// way lives in a fixed buffer (a second at the same time, on another thread,
// or a path too long for the buffer, goes without and is left to the next
// replacement's clean-up), and the
// signals are held back while the file is made, so that none falls between
// the file and its publication.
#include "platform/services/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/base/system_errors.h"

namespace korvel {
namespace {

constexpr const char* kTag = ".korvel-tmp-";
constexpr std::size_t kHexDigits = 16;
// Longest part of the target's name kept in the temporary file's, so that
// its name stays within the file system's limit of 255 bytes.
constexpr std::size_t kNameBytesKept = 160;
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

std::string keptName(std::string name) {
  if (name.size() > kNameBytesKept) {
    std::size_t cut = kNameBytesKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

bool isTemporaryName(const std::string& entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kHexDigits && entry.compare(0, prefix.size(), prefix) == 0 &&
         entry.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

// Removes the file at path when no one holds it locked. A leftover that will
// not go (another user's, say) is no failure of this replacement.
void removeIfUnlocked(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held, named;
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
    ::unlink(path.c_str());
  ::close(fd);
}

void removeLeftovers(const std::string& folder, const std::string& prefix) {
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return;  // making the new file reports what is wrong with the folder
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(entries))
    if (isTemporaryName(entry->d_name, prefix)) leftovers.push_back(folder + "/" + entry->d_name);
  ::closedir(entries);
  for (const auto& path : leftovers) removeIfUnlocked(path);
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& targetName, mode_t mode)
    : folder_(folder) {
  const std::string prefix = "." + keptName(targetName) + kTag;
  removeLeftovers(folder, prefix);
  std::random_device random;
  for (;;) {
    char tag[kHexDigits + 1];
    std::snprintf(tag, sizeof tag, "%08x%08x", unsigned(random()), unsigned(random()));
    path_ = folder + "/" + prefix + tag;
    int error = 0;
    {
      HeldSignals held;
      fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd_ < 0)
        error = errno;
      else
        publish();
    }
    if (error == EEXIST) continue;
    if (error != 0) raiseForSystemError(error);
    // Another replacement's clean-up may have taken the file before it was locked.
    struct stat info;
    bool taken = (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
                 (::fstat(fd_, &info) == 0 && info.st_nlink == 0);
    if (!taken) return;
    unpublish();
    ::close(fd_);
    fd_ = -1;
  }
}

TemporaryFile::~TemporaryFile() {
  // Removed before its lock goes, so no clean-up takes it meanwhile.
  if (!renamed_) ::unlink(path_.c_str());
  unpublish();
  ::close(fd_);
}

void TemporaryFile::setMode(mode_t mode) {
  if (::fchmod(fd_, mode) != 0) raiseForSystemError(errno);
}

void TemporaryFile::sync() {
  if (::fsync(fd_) != 0) raiseForSystemError(errno);
}

void TemporaryFile::renameTo(const std::string& destination) {
  if (::rename(path_.c_str(), destination.c_str()) != 0) raiseForSystemError(errno);
  renamed_ = true;
  unpublish();
  // The rename lasts once the folder that records it is on the disk too.
  int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;  // a folder that may be written but not read cannot be synced
  int error = ::fsync(folder) == 0 ? 0 : errno;
  ::close(folder);
  // Some file systems have no way to sync a folder; the rename stands there as it is.
  if (error != 0 && error != EINVAL && error != ENOTSUP && error != EROFS) raiseForSystemError(error);
}

void TemporaryFile::publish() {
  if (path_.size() >= sizeof pendingPath || pendingTaken.test_and_set()) return;
  std::memcpy(pendingPath, path_.c_str(), path_.size() + 1);
  pending.store(true);
  published_ = true;
}

void TemporaryFile::unpublish() {
  if (!published_) return;
  pending.store(false);
  pendingTaken.clear();
  published_ = false;
}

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

}  // namespace korvel

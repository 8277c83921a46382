// A link in the system's own folders (procfs) reads as the name of whatever
// is open there ("pipe:[1234]", or the path of a log that standard output
// appends to), which is no file of the user's to replace: such links are told
// apart from those to follow.
//
// The locks are flock(2) on an open file. The kernel drops one when its
// process ends, however it ends, so a leftover is an unlocked file, while a
// replacement under way anywhere (this process included: each open file holds
// its own lock) keeps its file locked. No process id is trusted: ids are
// reused, and a folder may be shared between machines.
#include "korvel/platform/services/posix_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "korvel/platform/base/system_errors.h"
#include "korvel/platform/services/path_names.h"

namespace korvel::posix {
namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool onProcFs(const std::string& folder) {
  struct statfs info;
  return ::statfs(folder.c_str(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

PathDescription describe(const std::string& path) {
  using Kind = PathDescription::Kind;
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    raiseForSystemError(errno);
  }
  const Long mode = Long(info.st_mode & 07777);
  if (S_ISDIR(info.st_mode)) return {Kind::Folder, mode};
  if (S_ISREG(info.st_mode)) return {Kind::RegularFile, mode};
  if (!S_ISLNK(info.st_mode)) return {Kind::Device, mode};
  return {onProcFs(folderOf(path)) ? Kind::SystemLink : Kind::Link, mode};
}

std::string readLink(const std::string& link) {
  std::string target(256, '\0');
  for (;;) {
    ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n < 0) raiseForSystemError(errno);
    if (std::size_t(n) < target.size()) {
      target.resize(std::size_t(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

void checkWritable(const std::string& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) raiseForSystemError(errno);
}

void rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) raiseForSystemError(errno);
}

void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder that may be written but not read cannot be synced
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems have no way to sync a folder; a rename stands there as it is.
  if (error != 0 && error != EINVAL && error != ENOTSUP && error != EROFS) raiseForSystemError(error);
}

std::vector<std::string> listFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return names;
  while (const dirent* entry = ::readdir(entries)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(entries);
  return names;
}

void removeIfUnlocked(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held, named;
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && sameFile(held, named))
    ::unlink(path.c_str());
  ::close(fd);
}

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

int descriptorNamedBy(const std::string& path) {
  struct stat folder, own;
  if (::stat(folderOf(path).c_str(), &folder) != 0 || ::stat("/proc/self/fd", &own) != 0 || !sameFile(folder, own))
    return -1;
  std::string number = nameOf(path);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) return -1;
  return std::atoi(number.c_str());
}

}  // namespace korvel::posix

// Links are followed one at a time rather than by realpath(3): a link kept by
// the system for an open descriptor reads as the name of whatever is open
// there ("pipe:[1234]", or the path of a log that standard output appends
// to), which is no file of the user's to replace. So a link in the system's
// own folders (procfs) ends the walk: this process's descriptors are written
// through as they stand, others are opened and written through.
#include "platform/services/file_target.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/base/system_errors.h"

namespace korvel {
namespace {

// As many links as the kernel follows in one name.
constexpr int kMaxLinks = 40;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool onProcFs(const std::string& folder) {
  struct statfs info;
  return ::statfs(folder.c_str(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// The descriptor a link in this process's own descriptor folder stands for, or -1.
int descriptorOf(const std::string& link) {
  struct stat folder, own;
  if (::stat(folderOf(link).c_str(), &folder) != 0 || ::stat("/proc/self/fd", &own) != 0 || !sameFile(folder, own))
    return -1;
  std::string number = nameOf(link);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) return -1;
  return std::atoi(number.c_str());
}

std::string linkTarget(const std::string& link) {
  std::string target(256, '\0');
  for (;;) {
    ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n < 0) raiseForSystemError(errno);
    if (std::size_t(n) < target.size()) {
      target.resize(std::size_t(n));
      break;
    }
    target.resize(target.size() * 2);
  }
  const std::string folder = folderOf(link);
  if (folder == "." || (!target.empty() && target.front() == '/')) return target;
  return folder + "/" + target;
}

}  // namespace

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileTarget FileTargetOf(const std::string& name) {
  std::string path = name;
  for (int links = 0;; ++links) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
      int error = errno;
      if (links > 0 && (error == ENOENT || error == ENOTDIR))
        raise(ErrorNumber::PathFileAccessError, name + " is a symbolic link to " + path + ", which does not exist");
      if (error == ENOENT) return {.kind = FileTarget::Kind::NewFile, .path = path};
      raiseForSystemError(error);
    }
    if (S_ISDIR(info.st_mode)) raise(ErrorNumber::PathFileAccessError, name + " is a folder");
    if (S_ISREG(info.st_mode))
      return {.kind = FileTarget::Kind::RegularFile, .path = path, .mode = mode_t(info.st_mode & 07777)};
    if (!S_ISLNK(info.st_mode)) return {.kind = FileTarget::Kind::Device, .path = path};
    if (int descriptor = descriptorOf(path); descriptor >= 0)
      return {.kind = FileTarget::Kind::Descriptor, .path = path, .descriptor = descriptor};
    if (onProcFs(folderOf(path))) return {.kind = FileTarget::Kind::Device, .path = path};
    if (links == kMaxLinks)
      raise(ErrorNumber::PathFileAccessError, name + " leads through more than 40 symbolic links; they may form a loop");
    path = linkTarget(path);
  }
}

}  // namespace korvel

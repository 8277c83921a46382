/*
 * Reduces each path to an identity taken from the file system, or to none when it can't be
 * compared, and checks it against those of the paths before it. Paths are only looked up, so no
 * file is opened or created. The answer holds for the moment of the call.
 */
#include "apps/korvel/same_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace korvel::cli {
namespace {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  std::string lastPart;  // of a name not there yet; its folder gives device and inode
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    // lastPart stays empty here, so an existing file never equals a name still to be created.
    return FileIdentity{info.st_dev, info.st_ino, {}};
  }
  struct stat link;
  // A link that leads nowhere is refused when written, whatever else is named.
  if (errno != ENOENT || ::lstat(path.c_str(), &link) == 0) return std::nullopt;
  const std::size_t slash = path.rfind('/');
  // out/a.html gives out and a.html, /a.html gives / and a.html, and a.html alone gives . and
  // a.html.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string lastPart = slash == std::string::npos ? path : path.substr(slash + 1);
  if (lastPart.empty() || lastPart == "." || lastPart == "..") return std::nullopt;
  if (::stat(folder.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, lastPart};
}

}  // namespace

std::optional<std::string> sameFileAmong(std::span<const NamedPath> paths) {
  std::vector<std::optional<FileIdentity>> identities;
  for (const NamedPath& named : paths) {
    identities.push_back(identityOf(named.path));
    // Two empty optionals compare equal, so the test of the newest identity keeps two devices from
    // being reported as one file.
    for (std::size_t earlier = 0; earlier + 1 < identities.size(); ++earlier)
      if (identities.back() && identities[earlier] == identities.back())
        return "--" + named.option + " " + named.path + " is the same file as --" + paths[earlier].option + " " +
               paths[earlier].path;
  }
  return std::nullopt;
}

}  // namespace korvel::cli

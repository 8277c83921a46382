// Whether names given on the command line lead to one file, so that an
// output never overwrites the database it is read from or another output.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace korvel::cli {

// A path as the option that named it.
struct NamedPath {
  std::string option;  // without the leading "--"
  std::string path;
};

// The first two of paths that are one file, as "--html x is the same file as
// --db y"; none when all differ. Files are compared by device and inode, so
// links and other spellings are caught; a name not there yet by its folder's
// device and inode and its last part. What is no regular file (a device, a
// pipe, a folder) is written through, never replaced, and is not compared.
std::optional<std::string> sameFileAmong(std::span<const NamedPath> paths);

}  // namespace korvel::cli

// What a target's name leads to: a regular file to replace (or a new one to
// make), or something to write through because there is no file of the
// user's to replace there (a device, a pipe, a terminal, a descriptor).
#pragma once

#include <sys/types.h>

#include <string>

namespace korvel {

struct FileTarget {
  enum class Kind {
    NewFile,      // nothing there yet: made at path
    RegularFile,  // replaced at path, the file the name leads to through its links
    Descriptor,   // one of this process's open descriptors, written at its own position
    Device,       // anything else but a folder: opened at path and written through
  };
  Kind kind = Kind::NewFile;
  std::string path;
  int descriptor = -1;  // Descriptor only
  mode_t mode = 0;      // RegularFile only: its access bits

  bool replaced() const { return kind == Kind::NewFile || kind == Kind::RegularFile; }
};

// Follows name's symbolic links to what they lead to. A link to a regular
// file leads to that file, which is replaced while the link stays; a link
// kept by the system for an open descriptor (/dev/stdout, /proc/self/fd/N)
// leads to the descriptor. Raises PathFileAccessError (75) for a folder, a
// link to nothing and a loop of links, and the system's number when name
// cannot be looked at.
FileTarget FileTargetOf(const std::string& name);

// The folder part of a path ("." for a bare name) and the name in it.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace korvel

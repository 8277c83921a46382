// What a target's name leads to: a regular file to replace (or a new one to
// make), or something to write through because there is no file of the
// user's to replace there (a device, a pipe, a terminal, a descriptor).
#pragma once

#include "korvel/platform/services/file_channels.h"

namespace korvel {

// Where an export's bytes go: the kind of target, its path, and a regular file's access bits.
struct FileTarget {
  // The three kinds of target.
  enum class Kind {
    NewFile,         // nothing there yet: made at path
    RegularFile,     // replaced at path, the file the name leads to through its links
    WrittenThrough,  // anything else but a folder: opened at path and written through
  };
  // What is there, and the path the bytes go to.
  Kind kind = Kind::NewFile;
  String path;
  Long mode = 0;  // RegularFile only: its access bits

  // Whether the target is replaced by renaming a finished file over it.
  bool replaced() const { return kind != Kind::WrittenThrough; }
};

// Follows name's symbolic links to what they lead to. A link to a regular
// file leads to that file, which is replaced while the link stays; a link
// kept by the system for something open (/dev/stdout, /proc/self/fd/N) ends
// the walk, to be written through. Raises PathFileAccessError (75) for a
// folder, a link to nothing and a loop of links, and the system's number
// when name cannot be looked at.
FileTarget FileTargetOf(FileChannels& files, StringView name);

}  // namespace korvel

// The path questions of the POSIX file channels, on the system's bytes: what
// a name leads to, links, renames, folders and the clean-up of leftovers.
// Only the POSIX channels include this.
#pragma once

#include <string>
#include <vector>

#include "korvel/platform/services/file_channels.h"

namespace korvel::posix {

// The POSIX answers behind FileChannels' path members, each raising the
// system's error as the platform's number where one fails: what a path
// leads to (its last link not followed), a link's text, whether the path may
// be written, a rename, a folder synced (where the file system can), a
// folder's names (none when it cannot be read), a leftover temporary file
// removed unless a live process holds it, and the folder temporary files go
// in ($TMPDIR, else /tmp).
PathDescription describe(const std::string& path);
std::string readLink(const std::string& link);
void checkWritable(const std::string& path);
void rename(const std::string& from, const std::string& to);
void syncFolder(const std::string& folder);
std::vector<std::string> listFolder(const std::string& folder);
void removeIfUnlocked(const std::string& path);
std::string temporaryFolder();
// The number of this process's open descriptor that the link at path
// stands for (in /proc/self/fd, by whatever name), or -1.
int descriptorNamedBy(const std::string& path);

}  // namespace korvel::posix

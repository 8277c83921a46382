// Writing an export so that the file it replaces survives any failure: the
// bytes go to a temporary file first and take the target's place only when
// complete.
#pragma once

#include <functional>

#include "korvel/platform/services/file_channels.h"

namespace korvel {

// Writes the whole file at the path it is given, raising on failure.
using FileWriter = std::function<void(StringView path)>;

// Runs write on a fresh, empty temporary file, then puts the result in
// target's place. A regular file keeps its access bits, which the temporary
// file has from the start; a new one gets 0666 less the umask. A link to a
// regular file stays, and the file it leads to is replaced. What is not a
// regular file (a device, a pipe, a terminal, an open descriptor such as
// /dev/stdout) receives the finished bytes in order and is never renamed
// over. When anything fails, target is left as it was, no temporary file
// stays and the error travels on. A folder, a link to nothing or a loop of
// links raises PathFileAccessError (75) before anything is written.
void ReplaceFile(FileChannels& files, StringView target, const FileWriter& write);

// The same for a writer that changes part of a file: the temporary file
// starts as a copy of target's bytes. A target that may not be written
// raises PermissionDenied (70) and stays, as it would if written in place.
void UpdateFile(FileChannels& files, StringView target, const FileWriter& write);

}  // namespace korvel

// Writing an export so that the file it replaces survives any failure: the
// bytes go to a sibling file first and take the target's name only when complete.
#pragma once

#include <functional>

#include "platform/file_channels.h"

namespace korvel {

// Writes the whole file at the path it is given, raising on failure.
using FileWriter = std::function<void(StringView path)>;

// Runs write on a fresh sibling of target, then puts the result in target's
// place. When write or the replacing fails, the sibling is removed, target is
// left as it was and the error travels on. A folder named target raises
// PathFileAccessError (75) before anything is written; a device or pipe named
// target receives the bytes, since there is no file there to keep.
void ReplaceFile(FileChannels& files, StringView target, const FileWriter& write);

}  // namespace korvel

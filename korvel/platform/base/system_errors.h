// The runtime's file error numbers for the operating system's error codes.
#pragma once

namespace korvel {

// Raises the number a failed system call on a file stands for (errno value).
[[noreturn]] void raiseForSystemError(int error);

}  // namespace korvel

// Removing the temporary file of the replacement under way when a signal ends
// the process. A signal handler belongs to the whole process, not to a set of
// file channels, so this stands beside the POSIX channels rather than among
// them; like the channels, it is the only place that asks the system.
#pragma once

#include <functional>
#include <string>

namespace korvel {

// For a program's main: SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the
// temporary file of the replacement under way, then end the process as the
// signal would have. A signal the process ignores stays ignored.
void RemoveTemporaryFileOnSignals();

// Runs make with those signals held back, so that none falls between the
// making of a file and its publication.
void WithRemovalSignalsHeld(const std::function<void()>& make);
// Publishes the file at path (the system's bytes) as the one a signal
// removes. False, publishing nothing, while another is published (a second
// replacement at the same time, on another thread) or when path is too long
// for the handler's fixed buffer: that file is left to the next
// replacement's clean-up.
bool PublishForRemoval(const std::string& path) noexcept;
// Takes back what PublishForRemoval published.
void WithdrawFromRemoval() noexcept;

}  // namespace korvel

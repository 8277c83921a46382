// Running a step with little memory left: in a fresh process of its own (a new
// start of the test, so no memory an earlier test freed is at hand) whose
// address space may grow only a given number of bytes past what it holds when
// the step begins, so an allocation beyond them fails as on a machine out of
// memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace korvel::testing {

// Why this build cannot hold a process to a memory limit, or nothing when it
// can. AddressSanitizer ends the process when an allocation fails instead of
// throwing std::bad_alloc, and needs address space of its own beyond any limit.
std::optional<std::string> memoryLimitUnavailable();

// Runs step as told above and expects it to return "": it returns what went
// wrong otherwise, and an exception escaping it counts as wrong too. The test
// runs again up to this call in the new process, so what comes before it must
// do the same each time.
void expectRightUnderMemoryLimit(std::size_t headroom, const std::function<std::string()>& step);

inline constexpr std::size_t MiB = std::size_t(1) << 20;

}  // namespace korvel::testing

// A stable order of numbers in linear time, for sorting rows by a numeric key.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "korvel/platform/base/types.h"

namespace korvel {

// order[i] is the index of the number that comes i-th; equal numbers (0 and
// -0 included) keep their order, ascending or descending. No NaN is expected.
std::vector<std::uint32_t> stableOrderOfNumbers(std::span<const Double> numbers, bool descending);

}  // namespace korvel

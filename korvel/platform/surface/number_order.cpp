#include "korvel/platform/surface/number_order.h"

#include <array>
#include <cstring>
#include <numeric>
#include <utility>

namespace korvel {

namespace {

// Bits that order as the numbers do when compared as unsigned integers.
std::uint64_t orderedBits(Double number) {
  if (number == 0) number = 0;  // -0 equals 0, so it must not sort before it
  std::uint64_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  constexpr std::uint64_t sign = std::uint64_t(1) << 63;
  return (bits & sign) ? ~bits : bits | sign;
}

}  // namespace

// A least-significant-byte-first radix sort: each pass is stable, so the
// whole is; a byte that all keys share is skipped.
std::vector<std::uint32_t> stableOrderOfNumbers(std::span<const Double> numbers, bool descending) {
  const std::size_t n = numbers.size();
  std::vector<std::uint64_t> keys(n), keysOut(n);
  std::vector<std::uint32_t> order(n), orderOut(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t bits = orderedBits(numbers[i]);
    keys[i] = descending ? ~bits : bits;
  }
  std::iota(order.begin(), order.end(), std::uint32_t(0));
  for (int shift = 0; shift < 64; shift += 8) {
    std::array<std::size_t, 256> count{};
    for (std::uint64_t key : keys) ++count[(key >> shift) & 0xFF];
    if (count[(keys.empty() ? 0 : keys[0] >> shift) & 0xFF] == n) continue;
    std::size_t at = 0;
    for (std::size_t& c : count) at += std::exchange(c, at);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t to = count[(keys[i] >> shift) & 0xFF]++;
      keysOut[to] = keys[i];
      orderOut[to] = order[i];
    }
    keys.swap(keysOut);
    order.swap(orderOut);
  }
  return order;
}

}  // namespace korvel

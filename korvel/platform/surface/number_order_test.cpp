/*
 * Holds the radix sort to the answer of std::stable_sort on the same numbers, in both directions.
 * A stable order is unique, so the two index vectors must agree entry for entry, ties included. A
 * second test pins down the two zeros by hand.
 */
#include "korvel/platform/surface/number_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <cmath>
#include <random>

namespace korvel {
namespace {

std::vector<std::uint32_t> byStableSort(const std::vector<Double>& numbers, bool descending) {
  std::vector<std::uint32_t> order(numbers.size());
  std::iota(order.begin(), order.end(), std::uint32_t(0));
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return descending ? numbers[a] > numbers[b] : numbers[a] < numbers[b];
  });
  return order;
}

TEST(StableOrderOfNumbers, MatchesAStableSortBothWays) {
  // The fixed seed draws the same numbers on each run, so a failure can be repeated.
  std::mt19937_64 random(5);
  const Double specials[] = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e-300, 1e300, -1e300, 5e-324, 0.1, 123.375};
  for (std::size_t size : {0u, 1u, 2u, 7u, 1000u, 50000u}) {
    std::vector<Double> numbers(size);
    for (Double& x : numbers) {
      switch (random() % 4) {
        case 0: x = specials[random() % std::size(specials)]; break;
        case 1: x = Double(std::int64_t(random() % 200) - 100); break;  // many ties
        case 2: x = std::ldexp(Double(random() % 1000000) - 500000, int(random() % 200) - 100); break;
        default: x = 0; break;
      }
    }
    for (bool descending : {false, true})
      EXPECT_EQ(stableOrderOfNumbers(numbers, descending), byStableSort(numbers, descending))
          << size << (descending ? " descending" : " ascending");
  }
}

TEST(StableOrderOfNumbers, ZeroAndNegativeZeroAreTies) {
  std::vector<Double> numbers = {0.0, -0.0, 0.0, -0.0};
  // Equal keys make the sort skip its passes and return 0, 1, 2, 3. Were -0 keyed below 0,
  // ascending would give 1, 3, 0, 2.
  EXPECT_EQ(stableOrderOfNumbers(numbers, false), (std::vector<std::uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(stableOrderOfNumbers(numbers, true), (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace korvel

/*
 * Checks parseNumber against a fixed table of accepted and refused spellings, then against
 * std::from_chars on random short decimals drawn from a fixed seed, so a failure repeats on the
 * next run.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace korvel {
namespace {

TEST(ParseNumber, TakesDecimalsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool ok;
    Double value;
  };
  for (Case c : {Case{"12", true, 12}, Case{" -3.5 ", true, -3.5}, Case{"+7", true, 7}, Case{".5", true, 0.5},
                 Case{"5.", true, 5}, Case{"1e3", true, 1000}, Case{"2.5E-1", true, 0.25},
                 Case{"1234567890123456789", true, 1234567890123456789.0}, Case{"", false, 0}, Case{" ", false, 0},
                 Case{".", false, 0}, Case{"-", false, 0}, Case{"1e", false, 0}, Case{"inf", false, 0},
                 Case{"nan", false, 0}, Case{"1,5", false, 0}, Case{"12a", false, 0}, Case{"--1", false, 0}}) {
    // No row expects -999, so accepting a text without writing value fails the second check.
    Double value = -999;
    EXPECT_EQ(parseNumber(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// The short path divides by a power of ten; it must give exactly the value
// from_chars rounds to, for every decimal it takes.
TEST(ParseNumber, ShortDecimalsReadExactlyAsFromChars) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    // At most 15 digits stay below 10^15, so without their point they fit a Double exactly (2^53
    // is about 9.007e15).
    int digits = 1 + int(random() % 15);
    std::string text = random() % 2 ? "-" : "";
    std::string number;
    for (int d = 0; d < digits; ++d) number += char('0' + random() % 10);
    // The point may also stand first or last: 123 can become .123 or 123. with nothing after it.
    int point = int(random() % (digits + 1));
    number.insert(std::size_t(point), ".");
    text += number;
    Double ours = 0, expected = 0;
    ASSERT_TRUE(parseNumber(text, ours)) << text;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ours, expected) << text;
    // -0.0 equals 0.0, so only the sign bit shows whether a text such as "-0." kept its minus.
    ASSERT_EQ(std::signbit(ours), std::signbit(expected)) << text;
  }
}

}  // namespace
}  // namespace korvel

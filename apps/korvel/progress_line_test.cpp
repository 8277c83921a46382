// The progress line on a clock the test turns: when it appears, how often it
// is redrawn, and that it is wiped at the end.
#include "apps/korvel/progress_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace korvel::cli {
namespace {

// 12,345 records in 1.5 seconds make 8,230 a second; zero seconds give a rate of 0 where a
// division would have no meaning.
TEST(ProgressLineTest, TextTellsDoneOfTotalAndTheRate) {
  struct Case {
    LongLong done, total;
    double seconds;
    const char* text;
  } cases[] = {
      {12345, 100000, 1.5, "korvel: loading records: 12,345 of 100,000 (8,230 a second)"},
      {0, 0, 2, "korvel: loading records: 0 of 0 (0 a second)"},
      {999, 1000, 1, "korvel: loading records: 999 of 1,000 (999 a second)"},
      {1234567, 1234567, 0, "korvel: loading records: 1,234,567 of 1,234,567 (0 a second)"},
  };
  for (const Case& c : cases) EXPECT_EQ(progressText("loading records", c.done, c.total, c.seconds), c.text);
}

TEST(ProgressLineTest, ShowsAfterASecondRedrawsAtMostTenTimesASecondAndIsWiped) {
  double now = 100;
  std::vector<std::string> written;
  // Held in an optional so that the test can end the line's life itself and then look at what the
  // destructor wrote.
  std::optional<ProgressLine> line;
  line.emplace("writing rows", [&](std::string_view text) { written.emplace_back(text); }, [&] { return now; });
  struct Step {
    double at;
    LongLong done;
    const char* written;  // null: nothing
  } steps[] = {
      {100.5, 10, nullptr},  // too soon to show anything
      {101.0, 2000, "\rkorvel: writing rows: 2,000 of 5,000 (2,000 a second)"},
      {101.05, 2100, nullptr},  // redrawn too soon
      {102.0, 4000, "\rkorvel: writing rows: 4,000 of 5,000 (2,000 a second)"},
      {110.0, 5000, "\rkorvel: writing rows: 5,000 of 5,000 (500 a second)  "},  // wipes the longer line's end
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    written.clear();
    // The clock lambda reads now by reference, so it must be set before update is called.
    now = step.at;
    line->update(step.done, 5000);
    EXPECT_EQ(written, step.written ? std::vector<std::string>{step.written} : std::vector<std::string>{});
  }
  written.clear();
  line.reset();
  // The last text is two characters shorter than this one, yet the wipe must still span the
  // longest line drawn.
  const std::size_t longest = std::string_view("korvel: writing rows: 2,000 of 5,000 (2,000 a second)").size();
  EXPECT_EQ(written, std::vector<std::string>{"\r" + std::string(longest, ' ') + "\r"});
}

TEST(ProgressLineTest, AStepTooShortToShowLeavesNothing) {
  double now = 0;
  std::vector<std::string> written;
  {
    ProgressLine line(
        "loading records", [&](std::string_view text) { written.emplace_back(text); }, [&] { return now; });
    now = 0.9;
    line.update(1, 1);
  }
  EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace korvel::cli

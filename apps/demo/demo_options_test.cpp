/*
 * Runs the parser on argument lists written out here and checks the fields it fills and the exact
 * error text it returns.
 */
#include "apps/demo/demo_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvel::demo {
namespace {

std::optional<std::string> parse(std::vector<std::string> args, DemoOptions& out) {
  // The parser starts reading at index 1, so a program name must fill slot 0.
  args.insert(args.begin(), "korvel-demo");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so they are taken after the insert, which may move
  // those strings.
  for (std::string& a : args) argv.push_back(a.data());
  return parseDemoOptions(int(argv.size()), argv.data(), out);
}

TEST(DemoOptions, ReadsEachOptionAndRefusesBadUsage) {
  DemoOptions none;
  EXPECT_EQ(parse({}, none), std::nullopt);
  EXPECT_EQ(none.db, std::nullopt);
  EXPECT_EQ(none.sql, SampleQuery);
  EXPECT_EQ(none.screenshot, std::nullopt);

  DemoOptions all;
  EXPECT_EQ(parse({"--sql", "SELECT 1", "--db", "a.db", "--virtual", "--screenshot", "s.png"}, all), std::nullopt);
  EXPECT_TRUE(all.virtualRows);
  EXPECT_EQ(all.db, "a.db");
  EXPECT_EQ(all.sql, "SELECT 1");
  EXPECT_EQ(all.screenshot, "s.png");
  EXPECT_FALSE(all.help);

  for (const char* help : {"--help", "-h"}) {
    DemoOptions asked;
    EXPECT_EQ(parse({"--db", "a.db", help}, asked), std::nullopt) << help;
    EXPECT_TRUE(asked.help) << help;
    EXPECT_EQ(asked.db, "a.db");
  }

  struct Bad {
    std::vector<std::string> args;
    std::string problem;
  };
  // In the last case argc is 3: --help uses up index 1 alone, so --db is read as a name at index 2
  // and finds no value.
  for (const Bad& bad : {Bad{{"--bogus", "x"}, "unknown option --bogus"}, Bad{{"--db"}, "option --db needs a value"},
                         Bad{{"a.db"}, "unknown option a.db"}, Bad{{"--help", "--db"}, "option --db needs a value"}}) {
    DemoOptions out;
    EXPECT_EQ(parse(bad.args, out), bad.problem);
  }
}

}  // namespace
}  // namespace korvel::demo

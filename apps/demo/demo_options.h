// The demo's command line: which database and query it shows, and whether it
// writes a screenshot instead of opening a window.
#pragma once

#include <optional>
#include <string>

namespace korvel::demo {

// The query the demo shows by default, over the sample database's customers.
inline constexpr const char* SampleQuery = "SELECT id, name, city, balance, joined, notes FROM customers ORDER BY id";

struct DemoOptions {
  // An SQLite file or a PostgreSQL connection string; the sample database when absent.
  std::optional<std::string> db;
  std::string sql = SampleQuery;
  std::optional<std::string> screenshot;  // a PNG file to draw the loaded form into
  bool help = false;                      // print the usage and end
  bool virtualRows = false;               // both grids show the query in virtual mode
};

inline constexpr const char* DemoUsage =
    "usage: korvel-demo [--db DATABASE] [--sql QUERY] [--virtual] [--screenshot FILE.png]\n"
    "       korvel-demo --help\n"
    "\n"
    "Shows the record grid and the enhanced grid on a form, both loaded with QUERY\n"
    "from DATABASE: an SQLite file, or a PostgreSQL connection string such as\n"
    "\"host=localhost dbname=shop\" or \"postgresql://user@localhost/shop\" (the\n"
    "sample customers in a new SQLite file when no --db is given).\n"
    "--virtual shows the records in virtual mode: counted first and read a window at\n"
    "a time, read-only, so a table of any size opens at once.\n"
    "--screenshot draws the loaded form offscreen into FILE.png and ends.\n"
    "-h, --help prints this text and ends.\n";

// Reads "--name value" pairs, --virtual and --help; an error text for bad usage.
std::optional<std::string> parseDemoOptions(int argc, char** argv, DemoOptions& out);

}  // namespace korvel::demo

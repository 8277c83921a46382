// korvel: the command-line face of the library. Binds a query's records to a
// headless enhanced grid and prints them, and writes the sample database.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "grid/VerazerOvoz.h"
#include "platform/headless/form.h"
#include "platform/sample_database.h"
#include "platform/text.h"

namespace {

using namespace korvel;

constexpr const char* kUsage =
    "usage: korvel export --db FILE --sql QUERY [--xls OUT.xls] [--html OUT.html]\n"
    "       korvel sample --db FILE\n"
    "\n"
    "export  runs QUERY on the SQLite database FILE and loads the records into a grid;\n"
    "        --xls writes it as a BIFF2 worksheet, --html as an HTML page; with\n"
    "        neither it prints the grid as tab-separated text, headings first\n"
    "sample  writes a small sample database (table customers) to FILE\n";

struct Options {
  std::string command;
  std::optional<std::string> db, sql, xls, html;
};

// Parses "COMMAND --name value ..."; returns an error text for bad usage.
std::optional<std::string> parse(int argc, char** argv, Options& out) {
  if (argc < 2) return "no command given";
  out.command = argv[1];
  if (out.command != "export" && out.command != "sample") return "unknown command '" + out.command + "'";
  for (int i = 2; i < argc; i += 2) {
    std::string name = argv[i];
    if (i + 1 >= argc) return "option " + name + " needs a value";
    std::string value = argv[i + 1];
    if (name == "--db") out.db = value;
    else if (name == "--sql" && out.command == "export") out.sql = value;
    else if (name == "--xls" && out.command == "export") out.xls = value;
    else if (name == "--html" && out.command == "export") out.html = value;
    else return "unknown option " + name;
  }
  if (!out.db) return "--db FILE is required";
  if (out.command == "export" && !out.sql) return "--sql QUERY is required";
  return std::nullopt;
}

void printGrid(const VerazerOvoz& grid) {
  // The binding leaves the fixed columns empty, so they are not printed.
  std::string out;
  for (Long r = 0; r < grid.get_Rows(); ++r) {
    for (Long c = grid.get_FixedCols(); c < grid.get_Cols(); ++c) {
      if (c > grid.get_FixedCols()) out += '\t';
      out += toUtf8(grid.get_TextMatrix(r, c));
    }
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// Opens the database, naming the file in the error a user sees.
DatabaseRef openDatabase(const std::string& path) {
  try {
    return OpenSqliteDatabase(fromUtf8(path));
  } catch (const Error& e) {
    throw Error(e.number(), "cannot open " + path + ": " + e.description());
  }
}

int exportRecords(const Options& options) {
  DatabaseRef db = openDatabase(*options.db);
  headless::Form form;
  auto& grid = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  grid.putref_RecordSet(db->OpenRecordset(fromUtf8(*options.sql)));
  if (options.xls) {
    String name = fromUtf8(*options.xls);
    grid.SaveAllToExcel(name);
  }
  if (options.html) {
    String name = fromUtf8(*options.html);
    grid.SaveAllToHtml(name);
  }
  if (!options.xls && !options.html) printGrid(grid);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto problem = parse(argc, argv, options)) {
    std::cerr << "korvel: " << *problem << "\n\n" << kUsage;
    return 2;
  }
  try {
    if (options.command == "sample") {
      CreateSampleDatabase(fromUtf8(*options.db));
      return 0;
    }
    return exportRecords(options);
  } catch (const Error& e) {
    std::cerr << "korvel: error " << e.number() << ": " << e.description() << '\n';
    return 1;
  }
}

// korvel: the command-line face of the library. Binds a query's records to a
// headless enhanced grid and prints them, and writes the sample database.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "korvel/apps/korvel/sample_database.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/system_errors.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "korvel/platform/services/replace_file.h"
#include "korvel/platform/services/temporary_file_signals.h"

namespace {

using namespace korvel;

constexpr const char* kUsage =
    "usage: korvel export --db FILE --sql QUERY [--xls OUT.xls] [--html OUT.html]\n"
    "       korvel sample --db FILE [--force]\n"
    "\n"
    "export  runs QUERY on the SQLite database FILE and loads the records into a grid;\n"
    "        --xls writes it as a BIFF2 worksheet, --html as an HTML page; with\n"
    "        neither it prints the grid as tab-separated text, headings first\n"
    "sample  writes a small sample database (table customers) to FILE, which must\n"
    "        not exist yet; --force replaces it\n";

// The runtime's number for a failure with no number of its own.
constexpr Long kInternalError = 51;

struct Options {
  std::string command;
  std::optional<std::string> db, sql, xls, html;
  bool force = false;
};

// Parses "COMMAND --name value ... [--force]"; returns an error text for bad usage.
std::optional<std::string> parse(int argc, char** argv, Options& out) {
  if (argc < 2) return "no command given";
  out.command = argv[1];
  if (out.command != "export" && out.command != "sample") return "unknown command '" + out.command + "'";
  for (int i = 2; i < argc; i += 2) {
    std::string name = argv[i];
    if (name == "--force" && out.command == "sample") {
      out.force = true;
      --i;
      continue;
    }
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

// A closed standard descriptor would go to the next file opened (the
// database, say), and what was meant for it would land in that file: each is
// held by /dev/null, opened for reading, so that writing it fails as writing
// a closed one does.
void holdClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd)
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY);
}

[[noreturn]] void raiseForStandardOutput(int error) {
  try {
    raiseForSystemError(error);
  } catch (const Error& e) {
    throw Error(e.number(), std::string("cannot write to standard output: ") + std::strerror(error));
  }
}

void writeStandardOutput(const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) raiseForStandardOutput(errno);
}

// What is still buffered reaches standard output here, so this is where a
// full disk or a closed pipe shows.
void closeStandardOutput() {
  if (std::fclose(stdout) != 0) raiseForStandardOutput(errno);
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
  writeStandardOutput(out);
}

void report(Long number, const std::string& description) {
  std::cerr << "korvel: error " << number << ": " << description << '\n';
}

// Runs one step; a failure of any kind is one error line, and false.
bool succeeds(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const Error& e) {
    report(e.number(), e.description());
  } catch (const std::bad_alloc&) {
    report(ErrorNumber::OutOfMemory, standardDescription(ErrorNumber::OutOfMemory));
  } catch (const std::exception& e) {
    report(kInternalError, std::string("Internal error: ") + e.what());
  }
  return false;
}

// Opens the database, naming the file in the error a user sees.
DatabaseRef openDatabase(const std::string& path) {
  try {
    return OpenSqliteDatabase(fromPathBytes(path));
  } catch (const Error& e) {
    throw Error(e.number(), "cannot open " + path + ": " + e.description());
  }
}

// Each output is written even when one before it failed; true when all were.
bool exportRecords(const Options& options) {
  std::unique_ptr<headless::Form> form;
  VerazerOvoz* grid = nullptr;
  if (!succeeds([&] {
        DatabaseRef db = openDatabase(*options.db);
        form = std::make_unique<headless::Form>();
        grid = &form->add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
        grid->putref_RecordSet(db->OpenRecordset(fromUtf8(*options.sql)));
      }))
    return false;
  bool all = true;
  if (options.xls) all &= succeeds([&] {
    String name = fromPathBytes(*options.xls);
    grid->SaveAllToExcel(name);
  });
  if (options.html) all &= succeeds([&] {
    String name = fromPathBytes(*options.html);
    grid->SaveAllToHtml(name);
  });
  if (!options.xls && !options.html) all &= succeeds([&] { printGrid(*grid); });
  return all;
}

// Nothing there is lost without --force, and with it the sample takes the
// old file's place only once complete.
bool writeSample(const Options& options) {
  return succeeds([&] {
    const std::string& path = *options.db;
    struct stat existing;
    if (!options.force && ::lstat(path.c_str(), &existing) == 0)
      raise(ErrorNumber::FileAlreadyExists, path + " already exists (give --force to replace it)");
    auto files = NewPosixFileChannels();
    ReplaceFile(*files, fromPathBytes(path), [](StringView temporary) { CreateSampleDatabase(temporary); });
  });
}

}  // namespace

int main(int argc, char** argv) {
  holdClosedStandardDescriptors();
  RemoveTemporaryFileOnSignals();
  Options options;
  if (auto problem = parse(argc, argv, options)) {
    std::cerr << "korvel: " << *problem << "\n\n" << kUsage;
    return 2;
  }
  bool done = options.command == "sample" ? writeSample(options) : exportRecords(options);
  done &= succeeds(closeStandardOutput);
  return done ? 0 : 1;
}

// korvel: the command-line face of the library. Binds a query's records to a
// headless enhanced grid and prints or exports them, and writes the sample
// database. Each command is a row of kCommands: its word, its options and what
// it runs.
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
#include <span>
#include <string>
#include <vector>

#include "apps/korvel/command_line.h"
#include "apps/korvel/component_commands.h"
#include "apps/korvel/file_errors.h"
#include "apps/korvel/progress_line.h"
#include "apps/korvel/progress_record_blocks.h"
#include "apps/korvel/quiet_standard_error.h"
#include "apps/korvel/result_size.h"
#include "apps/korvel/same_file.h"
#include "apps/korvel/sample_database.h"
#include "korvel/export/excel_file.h"
#include "korvel/export/grid_text.h"
#include "korvel/export/html_export.h"
#include "korvel/export/spreadsheet_export.h"
#include "korvel/export/xlsx_export.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/system_errors.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "korvel/platform/services/replace_file.h"
#include "korvel/platform/services/temporary_file_signals.h"

namespace {

using namespace korvel;
using cli::Arguments;
using cli::Option;

constexpr const char* kHelp =
    "Usage: korvel COMMAND [OPTION]...\n"
    "Loads the records of a query into a headless Korvel grid and prints or\n"
    "exports them; writes a sample database to try it on.\n"
    "\n"
    "  korvel export --db FILE --sql QUERY [--xls OUT] [--xlsx OUT] [--html OUT]\n"
    "                [--csv | --csv-for-spreadsheets]\n"
    "      runs QUERY on the SQLite database FILE, or on the PostgreSQL database a\n"
    "      connection string names (postgresql://... or \"host=... dbname=...\"), and\n"
    "      loads the records into a grid,\n"
    "      headings first; --xls writes them as a BIFF2 worksheet (.xls), --xlsx as\n"
    "      an Office Open XML workbook (.xlsx), --html as an HTML page. --csv prints\n"
    "      them as CSV (RFC 4180), every value exactly as it is;\n"
    "      --csv-for-spreadsheets prints CSV for a spreadsheet to open: a value\n"
    "      beginning with =, +, -, @, tab or carriage return gains a leading ' so\n"
    "      that it is not taken for a formula. With no output named the records\n"
    "      are printed as tab-separated text, one record a line, with a tab,\n"
    "      carriage return, line feed or backslash of a value written \\t, \\r, \\n\n"
    "      or \\\\. An output that is the database or another output is refused.\n"
    "      Past 16,384 rows an .xls brings a warning: some readers stop there.\n"
    "  korvel sample --db FILE [--force]\n"
    "      writes a small sample database (table customers) to FILE, which must not\n"
    "      exist yet; --force replaces it.\n"
    "  korvel typelib\n"
    "      prints the component's type library as interface-definition text.\n"
    "  korvel register | unregister\n"
    "      runs the component's registration exports on the per-user registry file\n"
    "      (KORVEL_REGISTRY, else ~/.config/korvel/registry).\n"
    "  korvel toolbox --out DIR\n"
    "      writes the toolbox pictures 30000.bmp and 30001.bmp into DIR, made when\n"
    "      missing.\n"
    "\n"
    "An option's value follows it as --name VALUE or --name=VALUE. An output named -\n"
    "is standard output (a file named - is ./-); only one output can go there. A\n"
    "file is replaced only once its new contents are complete. A load or export\n"
    "that takes over a second shows its progress on standard error when that is a\n"
    "terminal.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when everything was done, 1 when something failed (each failure\n"
    "is one line on standard error), 2 for a command line that cannot be used.\n";

constexpr const char* kVersion =
    "korvel (Korvel) " KORVEL_VERSION "\n"
    "MIT License: free to use, change and share, with no warranty.\n";

// Exit statuses.
constexpr int kDone = 0, kFailed = 1, kUsage = 2;

// The runtime's number for a failure with no number of its own.
constexpr Long kInternalError = 51;

// An output named so is standard output, written through, never replaced.
constexpr std::string_view kStandardOutputName = "-";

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

// Opens the database, naming the file in the error a user sees; a server's
// error names its database itself, and the connection string may hold a password.
DatabaseRef openDatabase(const std::string& name) {
  try {
    return OpenDatabase(fromPathBytes(name));
  } catch (const Error& e) {
    if (IsConnectionString(fromPathBytes(name))) throw;
    throw Error(e.number(), "cannot open " + name + ": " + e.description());
  }
}

void warn(const std::string& text) { std::cerr << "korvel: warning: " << text << '\n'; }

// Readers of the BIFF2 format's own era stop at its row limit (xlrd refuses
// the file, gnumeric keeps 16,384 rows); the worksheet holds more.
constexpr Long kRowsEveryXlsReaderReads = 16384;

void warnOfRowsSomeReadersLeave(const FlexGrid& grid, const std::string& shown) {
  const Long rows = std::min(grid.get_Rows(), ExcelFile::LastRow);
  if (rows <= kRowsEveryXlsReaderReads) return;
  warn(shown + " holds " + cli::groupedDigits(rows) + " rows; some .xls readers read no further than row " +
       cli::groupedDigits(kRowsEveryXlsReaderReads) + " (--xlsx keeps them all)");
}

// The file outputs of export, in the order they are written. Each leaves out
// the grid's fixed column, which binding leaves empty, as the printed text does.
struct FileOutput {
  std::string_view option;
  std::function<void(const FlexGrid& grid, FileChannels& files, String& name, const std::string& shown)> write;
};

const FileOutput kFileOutputs[] = {
    {"xls",
     [](const FlexGrid& grid, FileChannels& files, String& name, const std::string& shown) {
       try {
         SaveColumnsToExcel(grid, files, name, grid.get_FixedCols());
       } catch (const Error& e) {
         if (e.number() == ErrorNumber::Overflow) warnOfRowsSomeReadersLeave(grid, shown);  // the file is written
         throw;
       }
       warnOfRowsSomeReadersLeave(grid, shown);
     }},
    {"xlsx",
     [](const FlexGrid& grid, FileChannels& files, String& name, const std::string& shown) {
       cli::ProgressLine line = cli::ProgressLine::onStandardError("writing rows to " + shown);
       cli::QuietStandardError quiet;  // the writer's own lines would repeat the one error line
       SaveColumnsToXlsx(grid, files, name, grid.get_FixedCols(),
                         [&](Long done, Long total) { line.update(done, total); });
     }},
    {"html",
     [](const FlexGrid& grid, FileChannels& files, String& name, const std::string&) {
       SaveSelectionToHtml(grid, files, name, 0, grid.get_FixedCols(), grid.get_Rows() - 1, grid.get_Cols() - 1);
     }},
};

// The printed form asked for, if any.
std::optional<TextForm> printedFormOf(const Arguments& options) {
  if (options.has("csv-for-spreadsheets")) return TextForm::CsvForSpreadsheets;
  if (options.has("csv")) return TextForm::Csv;
  return std::nullopt;
}

// The grid is printed when asked for as CSV or when no file is named.
bool printsGrid(const Arguments& options) {
  if (printedFormOf(options)) return true;
  for (const FileOutput& output : kFileOutputs)
    if (options.has(output.option)) return false;
  return true;
}

// A file named as the database: not a connection string. Telling one may
// need libpq; when it cannot be told, opening says why.
bool namesADatabaseFile(const std::string& db) {
  try {
    return !IsConnectionString(fromPathBytes(db));
  } catch (const Error&) {
    return false;
  }
}

// An output that is the database or another output would replace it.
std::optional<std::string> outputOverwritingAnInput(const Arguments& options) {
  std::vector<cli::NamedPath> paths;
  if (namesADatabaseFile(options.value("db"))) paths.push_back({"db", options.value("db")});
  for (const FileOutput& output : kFileOutputs)
    if (const std::string* name = options.find(output.option); name && *name != kStandardOutputName)
      paths.push_back({std::string(output.option), *name});
  return cli::sameFileAmong(paths);
}

std::optional<std::string> checkExport(const Arguments& options) {
  int toStandardOutput = printsGrid(options) ? 1 : 0;
  for (const FileOutput& output : kFileOutputs)
    if (const std::string* name = options.find(output.option); name && *name == kStandardOutputName)
      ++toStandardOutput;
  if (toStandardOutput > 1) return "only one output can go to standard output";
  return outputOverwritingAnInput(options);
}

// Shows the query in the grid, which holds a window of its records, read
// again by each output, so memory does not grow with their count. The records
// are counted first, so a result too large for an .xlsx workbook is refused
// before any record is read.
void showRecords(const Arguments& options, VerazerOvoz& grid, cli::ProgressLine& line) {
  DatabaseRef db = openDatabase(options.value("db"));
  RecordBlocksRef records = db->OpenRecordBlocks(fromUtf8(options.value("sql")));
  if (options.has("xlsx")) cli::checkFitsXlsx(records->get_RecordCount(), records->get_Fields().get_Count());
  grid.grid().putref_RecordBlocks(std::make_shared<cli::ProgressRecordBlocks>(std::move(records), line));
}

// Each output is written even when one before it failed; true when all were.
bool exportRecords(const Arguments& options) {
  std::unique_ptr<headless::Form> form;
  VerazerOvoz* grid = nullptr;
  cli::ProgressLine line = cli::ProgressLine::onStandardError("writing records");
  if (!succeeds([&] {
        form = std::make_unique<headless::Form>();
        grid = &form->add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
        showRecords(options, *grid, line);
      }))
    return false;
  bool all = true;
  for (const FileOutput& output : kFileOutputs) {
    const std::string* path = options.find(output.option);
    if (!path) continue;
    const bool standard = *path == kStandardOutputName;
    const std::string shown = standard ? "standard output" : *path;
    all &= succeeds([&] {
      cli::namingFile(shown, [&] {
        String name = fromPathBytes(standard ? "/dev/stdout" : *path);
        output.write(grid->grid(), form->files(), name, shown);
      });
    });
  }
  if (printsGrid(options)) {
    const TextForm form = printedFormOf(options).value_or(TextForm::TabSeparated);
    all &= succeeds([&] { writeGridText(grid->grid(), form, writeStandardOutput); });
  }
  return all;
}

// Nothing there is lost without --force, and with it the sample takes the
// old file's place only once complete.
bool writeSample(const Arguments& options) {
  return succeeds([&] {
    const std::string& path = options.value("db");
    struct stat existing;
    if (!options.has("force") && ::lstat(path.c_str(), &existing) == 0)
      raise(ErrorNumber::FileAlreadyExists, path + " already exists (give --force to replace it)");
    auto files = NewPosixFileChannels();
    cli::namingFile(path, [&] {
      ReplaceFile(*files, fromPathBytes(path), [](StringView temporary) { CreateSampleDatabase(temporary); });
    });
  });
}

// The component's own commands print what they did.
bool runComponent(const char* name, const Arguments& options) {
  std::string out;
  const std::string* folder = options.find("out");
  return succeeds([&] { app::runComponentCommand({name, folder ? *folder : std::string()}, out); }) &&
         succeeds([&] { writeStandardOutput(out); });
}

struct Command {
  std::string_view name;
  std::vector<Option> options;
  std::vector<std::string_view> required;
  std::optional<std::string> (*check)(const Arguments&);  // usage the options alone cannot tell; may be null
  bool (*run)(const Arguments&);
};

const Command kCommands[] = {
    {"export",
     {{"db", true},
      {"sql", true},
      {"xls", true},
      {"xlsx", true},
      {"html", true},
      {"csv", false},
      {"csv-for-spreadsheets", false}},
     {"db", "sql"},
     checkExport,
     exportRecords},
    {"sample", {{"db", true}, {"force", false}}, {"db"}, nullptr, writeSample},
    {"typelib", {}, {}, nullptr, [](const Arguments& o) { return runComponent("typelib", o); }},
    {"register", {}, {}, nullptr, [](const Arguments& o) { return runComponent("register", o); }},
    {"unregister", {}, {}, nullptr, [](const Arguments& o) { return runComponent("unregister", o); }},
    {"toolbox", {{"out", true}}, {"out"}, nullptr, [](const Arguments& o) { return runComponent("toolbox", o); }},
};

// Every command also takes these.
const Option kHelpOption{"help", false, 'h'}, kVersionOption{"version", false};

int usageError(const std::string& problem) {
  std::cerr << "korvel: " << problem << "\nTry 'korvel --help' for more information.\n";
  return kUsage;
}

int show(const char* text) {
  std::cout << text;
  return succeeds(closeStandardOutput) ? kDone : kFailed;
}

int runCommandLine(int argc, char** argv) {
  const std::span<char* const> words(argv + std::min(argc, 1), argv + argc);
  if (words.empty()) return usageError("no command given");
  const std::string_view first = words[0];
  if (first == "--help" || first == "-h") return show(kHelp);
  if (first == "--version") return show(kVersion);

  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (c.name == first) command = &c;
  if (!command) return usageError("unknown command '" + std::string(first) + "'");
  std::vector<Option> known = command->options;
  known.push_back(kHelpOption);
  known.push_back(kVersionOption);
  Arguments options;
  if (auto problem = cli::parseOptions(words.subspan(1), known, options)) return usageError(*problem);
  if (options.has("help")) return show(kHelp);
  if (options.has("version")) return show(kVersion);
  for (std::string_view name : command->required)
    if (!options.has(name)) return usageError("option --" + std::string(name) + " is required");
  if (command->check)
    if (auto problem = command->check(options)) return usageError(*problem);

  bool done = command->run(options);
  done &= succeeds(closeStandardOutput);
  return done ? kDone : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  holdClosedStandardDescriptors();
  RemoveTemporaryFileOnSignals();
  return runCommandLine(argc, argv);
}

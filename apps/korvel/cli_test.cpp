// The command-line tool run as a user runs it, with its standard output on a
// file, a pipe, a full device or closed, and ended by signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "apps/korvel/sample_database.h"
#include "korvel/platform/base/text.h"
#include "testing/database_backends.h"
#include "testing/external_readers.h"
#include "testing/temp_dir.h"

extern char** environ;

namespace korvel {
namespace {

namespace fs = std::filesystem;

// Enough rows that the page outgrows a pipe's buffer many times over.
constexpr const char* kManyRows =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
    "SELECT i, 'a line of text that makes the page long enough to fill a pipe' AS t FROM n";

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The program's own lines on standard error; a sanitizer's notes, when the
// tests run under one, are not the program's.
std::vector<std::string> errorLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; start < text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    if (text.compare(start, 8, "korvel: ") == 0) lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

struct Outcome {
  int exitCode = -1;  // -1 when a signal ended the program
  int signal = 0;
  std::string errors;  // what it wrote to standard error
};

class KorvelTest : public ::testing::Test {
 protected:
  KorvelTest() { CreateSampleDatabase(fromUtf8(db.string())); }

  // Starts the program with its standard output on out (closed when -1) and
  // TMPDIR set when tmpdir is not empty. The signals start at their defaults.
  pid_t start(const std::vector<std::string>& args, int out, const std::string& tmpdir = "") {
    int err = ::open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out < 0)
      posix_spawn_file_actions_addclose(&actions, 1);
    else
      posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> words = {"korvel"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
      if (tmpdir.empty() || std::string(*v).rfind("TMPDIR=", 0) != 0) variables.push_back(*v);
    if (!tmpdir.empty()) variables.push_back("TMPDIR=" + tmpdir);
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    int started = posix_spawn(&pid, KORVEL_PROGRAM, &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(err);
    EXPECT_EQ(started, 0) << KORVEL_PROGRAM;
    return pid;
  }

  Outcome finish(pid_t pid) {
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    Outcome outcome;
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    outcome.errors = contentsOf(dir / "stderr");
    return outcome;
  }

  // Runs the program to its end with its standard output on the file "stdout".
  Outcome run(const std::vector<std::string>& args, const std::string& tmpdir = "") {
    int out = ::open((dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Outcome outcome = finish(start(args, out, tmpdir));
    ::close(out);
    return outcome;
  }

  std::vector<std::string> exportTo(const std::vector<std::string>& outputs, const std::string& sql = kManyRows) {
    std::vector<std::string> args = {"export", "--db", db.string(), "--sql", sql};
    args.insert(args.end(), outputs.begin(), outputs.end());
    return args;
  }

  testing::TempDir dir;
  fs::path db = dir / "customers.db";
};

TEST_F(KorvelTest, SampleRefusesWhatIsAlreadyThere) {
  writeFile(dir / "notes.txt", "not a database");
  writeFile(dir / "empty", "");
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "absent", dir / "dangling");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const fs::path& path : {dir / "notes.txt", db, dir / "empty", dir / "folder", dir / "dangling", dir / "fifo"}) {
    SCOPED_TRACE(path);
    const auto kind = fs::symlink_status(path).type();
    const std::string before = fs::is_regular_file(fs::symlink_status(path)) ? contentsOf(path) : "";
    Outcome outcome = run({"sample", "--db", path.string()});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(errorLinesOf(outcome.errors).size(), 1u) << outcome.errors;
    EXPECT_EQ(outcome.errors.rfind("korvel: error 58: " + path.string() + " already exists", 0), 0u)
        << outcome.errors;
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
    if (kind == fs::file_type::regular) {
      EXPECT_TRUE(contentsOf(path) == before);
    }
  }
  EXPECT_EQ(fs::read_symlink(dir / "dangling"), dir / "absent");
}

TEST_F(KorvelTest, SampleWithForceReplacesAFileAndKeepsItsAccess) {
  writeFile(dir / "notes.txt", "not a database");
  ::chmod((dir / "notes.txt").c_str(), 0640);
  Outcome outcome = run({"sample", "--db", (dir / "notes.txt").string(), "--force"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(fs::status(dir / "notes.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  outcome = run({"export", "--db", (dir / "notes.txt").string(), "--sql", "SELECT count(*) AS n FROM customers"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(contentsOf(dir / "stdout"), "n\n20\n");

  fs::create_directory(dir / "folder");
  outcome = run({"sample", "--force", "--db", (dir / "folder").string()});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.errors.rfind("korvel: error 75: ", 0), 0u) << outcome.errors;
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

// Bytes that are no UTF-8 in a path name reach the file system as they are.
TEST_F(KorvelTest, PathNamesThatAreNotUtf8AreKeptByteForByte) {
  const fs::path database = dir / "a\xFF" "b.db", page = dir / "p\xC0\xAF.html";
  Outcome outcome = run({"sample", "--db", database.string()});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
  outcome = run({"export", "--db", database.string(), "--sql", "SELECT 1 AS n", "--html", page.string()});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_TRUE(fs::is_regular_file(database));
  EXPECT_NE(contentsOf(page).find("<td>n</td>"), std::string::npos);
}

// Output that cannot be written is an error, reported at the latest when the
// buffered rest is flushed; a closed standard output takes no other file's place.
TEST_F(KorvelTest, StandardOutputThatCannotBeWrittenIsAnError) {
  const std::string dbBefore = contentsOf(db);
  struct Case {
    const char* name;
    int out;
  } cases[] = {
      {"/dev/full", ::open("/dev/full", O_WRONLY | O_CLOEXEC)},
      {"closed", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = finish(start({"export", "--db", db.string(), "--sql", "SELECT * FROM customers"}, c.out));
    EXPECT_EQ(outcome.exitCode, 1);
    auto lines = errorLinesOf(outcome.errors);
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    EXPECT_EQ(lines[0].rfind("korvel: error ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("cannot write to standard output"), std::string::npos) << lines[0];
    if (c.out >= 0) ::close(c.out);
  }
  EXPECT_TRUE(contentsOf(db) == dbBefore);
}

// Standard output named as the target is written through as it stands: a
// log it appends to keeps its lines and gains the page after them; a pipe
// takes the page.
TEST_F(KorvelTest, StandardOutputAsTargetIsWrittenThrough) {
  for (const char* target : {"/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"}) {
    SCOPED_TRACE(target);
    fs::path log = dir / "log.txt";
    writeFile(log, "an earlier line\n");
    struct stat before;
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    int appending = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    Outcome outcome = finish(start(exportTo({"--html", target}), appending));
    ::close(appending);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    std::string logged = contentsOf(log);
    EXPECT_EQ(logged.rfind("an earlier line\n<", 0), 0u) << logged.substr(0, 80);
    EXPECT_NE(logged.find("</html>"), std::string::npos);
    struct stat after;
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the log is the file it was";

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    pid_t pid = start(exportTo({"--html", target}), ends[1]);
    ::close(ends[1]);
    std::string piped;
    char buffer[65536];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) piped.append(buffer, std::size_t(n));
    ::close(ends[0]);
    outcome = finish(pid);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_TRUE(piped == logged.substr(std::string("an earlier line\n").size()));
  }
}

// Every output is attempted; each failure is one line, and any makes the exit 1.
TEST_F(KorvelTest, EachOutputIsWrittenAndEachFailureReported) {
  const std::string bad = (dir / "missing" / "out").string();
  const char* const kinds[] = {"xls", "xlsx", "html"};
  for (int failing = 0; failing < 8; ++failing) {
    SCOPED_TRACE(::testing::Message() << "failing outputs (bits xls, xlsx, html): " << failing);
    std::vector<std::string> outputs;
    std::size_t failures = 0;
    for (int k = 0; k < 3; ++k) {
      const bool fails = (failing >> k) & 1;
      fs::remove(dir / (std::string("out.") + kinds[k]));
      outputs.push_back(std::string("--") + kinds[k]);
      outputs.push_back(fails ? bad : (dir / (std::string("out.") + kinds[k])).string());
      failures += fails;
    }
    Outcome outcome = run(exportTo(outputs, "SELECT * FROM customers"));
    EXPECT_EQ(outcome.exitCode, failures > 0 ? 1 : 0);
    auto lines = errorLinesOf(outcome.errors);
    EXPECT_EQ(lines.size(), failures) << outcome.errors;
    for (const auto& line : lines) EXPECT_EQ(line.rfind("korvel: error 76: ", 0), 0u) << line;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(fs::exists(dir / (std::string("out.") + kinds[k])), !((failing >> k) & 1));
  }
}

TEST_F(KorvelTest, AnUnusableTemporaryFolderIsOneErrorLine) {
  writeFile(dir / "plain", "x");
  for (const fs::path& tmpdir : {dir / "missing", dir / "plain"}) {
    SCOPED_TRACE(tmpdir);
    Outcome outcome = run(exportTo({"--html", "/dev/null"}, "SELECT * FROM customers"), tmpdir.string());
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitCode, 1);
    auto lines = errorLinesOf(outcome.errors);
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    EXPECT_EQ(lines[0].rfind("korvel: error 76: cannot make a temporary file in " + tmpdir.string(), 0), 0u)
        << lines[0];
  }
}

// The program is stopped while it writes a page through a pipe that is not
// read: the signal removes its temporary file and ends it. SIGKILL cannot be
// caught; its leftover goes at the next export of the same target.
TEST_F(KorvelTest, ASignalRemovesTheTemporaryFile) {
  const fs::path tmpdir = dir / "tmp";
  fs::create_directory(tmpdir);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    pid_t pid = start(exportTo({"--html", "/dev/stdout"}), ends[1], tmpdir.string());
    ::close(ends[1]);
    char first;
    ASSERT_EQ(::read(ends[0], &first, 1), 1) << "the page has begun to arrive";
    ASSERT_FALSE(fs::is_empty(tmpdir)) << "its bytes are gathered in the temporary folder";
    ::kill(pid, signal);
    Outcome outcome = finish(pid);
    ::close(ends[0]);
    EXPECT_EQ(outcome.signal, signal) << outcome.errors;
    if (signal != SIGKILL) {
      EXPECT_TRUE(fs::is_empty(tmpdir));
      continue;
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmpdir)) left.push_back(entry.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".stdout.korvel-tmp-", 0), 0u) << left[0];
    outcome = run(exportTo({"--html", "/dev/stdout"}, "SELECT * FROM customers"), tmpdir.string());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_TRUE(fs::is_empty(tmpdir));
  }
}

TEST_F(KorvelTest, HelpAndVersionGoToStandardOutputAndExitZero) {
  const std::string kVersionText = std::string("korvel (Korvel) ") + KORVEL_VERSION + "\n";
  struct Case {
    std::vector<std::string> args;
    bool version;
  } cases[] = {
      {{"--help"}, false},
      {{"-h"}, false},
      {{"export", "--help"}, false},
      {{"sample", "--db", "x", "-h"}, false},
      {{"--version"}, true},
      {{"export", "--version"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.errors, "");
    const std::string out = contentsOf(dir / "stdout");
    if (c.version) {
      EXPECT_EQ(out.substr(0, kVersionText.size()), kVersionText);
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    } else {
      EXPECT_EQ(out.rfind("Usage: korvel COMMAND [OPTION]...\n", 0), 0u) << out;
      for (const char* named : {"export", "sample", "--xlsx", "--csv", "--csv-for-spreadsheets", "--help", "--version"})
        EXPECT_NE(out.find(named), std::string::npos) << named;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "x"));
}

// A command line that cannot be used is one line naming why, a pointer to
// the help, and exit 2; nothing runs.
TEST_F(KorvelTest, UnusableCommandLinesExitTwoWithAHint) {
  const std::string db = this->db.string();
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{}, "no command given"},
      {{"bogus"}, "unknown command 'bogus'"},
      {{"-x"}, "unknown command '-x'"},
      {{"export", "--db"}, "option --db needs a value"},
      {{"export", "--db=" + db}, "option --sql is required"},
      {{"export", "--sql", "SELECT 1"}, "option --db is required"},
      {{"export", "--db", db, "--sql", "SELECT 1", "--bogus", "x"}, "unknown option --bogus"},
      {{"export", "--db", db, "--sql", "SELECT 1", "-q"}, "unknown option -q"},
      {{"export", "--db", db, "--sql", "SELECT 1", "stray"}, "unexpected argument 'stray'"},
      {{"export", "--db", db, "--sql", "SELECT 1", "--csv=yes"}, "option --csv takes no value"},
      {{"sample", "--db", db, "--force=1"}, "option --force takes no value"},
      {{"sample", "--db", db, "--sql", "x"}, "unknown option --sql"},
      {{"export", "--db", db, "--sql", "SELECT 1", "--html", "-", "--xlsx", "-"},
       "only one output can go to standard output"},
      {{"export", "--db", db, "--sql", "SELECT 1", "--xls", "-", "--csv"}, "only one output can go to standard output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.errors,
              std::string("korvel: ") + c.problem + "\nTry 'korvel --help' for more information.\n");
    EXPECT_EQ(contentsOf(dir / "stdout"), "");
  }
}

TEST_F(KorvelTest, AnOptionTakesItsValueAfterAnEqualsSignOrAsTheNextWord) {
  const std::string sql = "SELECT name FROM customers WHERE id = 2";
  run({"export", "--db", db.string(), "--sql", sql});
  const std::string spaced = contentsOf(dir / "stdout");
  EXPECT_EQ(spaced, "name\nMarek Nowak\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"export", "--db=" + db.string(), "--sql=" + sql},
           {"export", "--sql=" + sql, "--db", db.string()},
       }) {
    Outcome outcome = run(args);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(contentsOf(dir / "stdout"), spaced);
  }
}

// Whatever a value holds, one record is one line of the printed text.
TEST_F(KorvelTest, PrintedRecordsAreOneLineEachAsTabSeparatedTextOrCsv) {
  const std::string sql =
      "SELECT 'plain' AS a, 'tab' || char(9) || 'in' AS \"b,c\", 'two' || char(13, 10) || 'lines' AS d, "
      "'back\\slash \"quoted\"' AS e, 'x,y' AS f, '' AS g, 'Zoë' AS h";
  struct Case {
    std::vector<std::string> extra;
    const char* printed;
  } cases[] = {
      {{},
       "a\tb,c\td\te\tf\tg\th\n"
       "plain\ttab\\tin\ttwo\\r\\nlines\tback\\\\slash \"quoted\"\tx,y\t\tZo\xC3\xAB\n"},
      {{"--csv"},
       "a,\"b,c\",d,e,f,g,h\r\n"
       "plain,tab\tin,\"two\r\nlines\",\"back\\slash \"\"quoted\"\"\",\"x,y\",,Zo\xC3\xAB\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra.empty() ? "tab-separated" : "csv");
    std::vector<std::string> args = {"export", "--db", db.string(), "--sql", sql};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Outcome outcome = run(args);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(contentsOf(dir / "stdout"), c.printed);
  }
  // A CSV reader gives the values back.
  writeFile(dir / "read.csv", contentsOf(dir / "stdout"));
  testing::TempDir scratch;
  testing::Cells cells = testing::dumpedCells("csv", dir / "read.csv", scratch);
  EXPECT_TRUE(cells[std::pair(1, 2)] == u"two\r\nlines");
  EXPECT_TRUE(cells[std::pair(1, 3)] == u"back\\slash \"quoted\"");
}

// What a user asks of a database file itself, as the sqlite3 shell would print it.
TEST_F(KorvelTest, APragmaPrintsItsRecords) {
  Outcome outcome = run({"export", "--db", db.string(), "--sql", "PRAGMA table_info(customers)"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
  const std::string printed = contentsOf(dir / "stdout");
  EXPECT_TRUE(printed.starts_with("cid\tname\ttype\tnotnull\tdflt_value\tpk\n0\tid\tINTEGER\t0\t\t1\n1\tname\t"))
      << printed;
}

// An output named - is standard output as it stands: the file it is on keeps
// its name and place and gains the export after what it held.
TEST_F(KorvelTest, AnOutputNamedDashIsStandardOutput) {
  struct Case {
    const char* option;
    std::string starts;  // what the export's bytes begin with
  } cases[] = {
      {"--xls", std::string("\x09\x00\x04\x00", 4)},
      {"--xlsx", "PK\x03\x04"},
      {"--html", "<html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    fs::path log = dir / "log.txt";
    writeFile(log, "before\n");
    struct stat before;
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    int appending = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    Outcome outcome = finish(start(exportTo({c.option, "-"}, "SELECT * FROM customers"), appending));
    ::close(appending);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    const std::string logged = contentsOf(log);
    EXPECT_EQ(logged.substr(0, 7 + c.starts.size()), "before\n" + c.starts);
    struct stat after;
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (std::string(c.option) != "--xlsx") {
      // The same bytes as the export to a file (the workbook's own clock stamps differ).
      run(exportTo({c.option, (dir / "file").string()}, "SELECT * FROM customers"));
      EXPECT_TRUE(logged.substr(7) == contentsOf(dir / "file"));
    }
  }
  EXPECT_FALSE(fs::exists(dir / "-"));
}

// The sample's balances read back as numbers a spreadsheet sums, its names
// and dates as text, the headings bold.
TEST_F(KorvelTest, TheSampleExportedAsXlsxHasNumbersThatSum) {
  testing::CommandResult check = testing::run(testing::python() + " -c 'import openpyxl'");
  ASSERT_EQ(check.status, 0) << "openpyxl is required (Debian package python3-openpyxl):\n" << check.output;
  Outcome outcome = run({"export", "--db", db.string(), "--sql", "SELECT * FROM customers", "--xlsx",
                         (dir / "sample.xlsx").string()});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  run({"export", "--db", db.string(), "--sql", "SELECT printf('%.2f', sum(balance)) AS s FROM customers"});
  const std::string total = contentsOf(dir / "stdout").substr(2);

  writeFile(dir / "sum.py", R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
heads = [c.value for c in sheet[1]]
column = heads.index("balance") + 1
kinds = {sheet.cell(r, column).data_type for r in range(2, sheet.max_row + 1)}
names = {sheet.cell(r, heads.index("name") + 1).data_type for r in range(2, sheet.max_row + 1)}
total = sum(sheet.cell(r, column).value for r in range(2, sheet.max_row + 1))
bold = int(all(c.font.b for c in sheet[1] if c.value))
print(sheet.max_row - 1, "".join(sorted(kinds)), "".join(sorted(names)), bold, "%.2f" % total)
)PY");
  testing::CommandResult read = testing::run(testing::python() + " " + testing::quoted((dir / "sum.py").string()) +
                                             " " + testing::quoted((dir / "sample.xlsx").string()));
  ASSERT_EQ(read.status, 0) << read.output;
  EXPECT_EQ(read.output, "20 n s 1 " + total);
}

// A REAL column computed in SQL, whose values have more digits than a cell
// shows, still sums in the workbook to what SQLite sums: every cell is a number.
TEST_F(KorvelTest, RealsComputedInSqlExportAsXlsxNumbersThatSum) {
  testing::CommandResult check = testing::run(testing::python() + " -c 'import openpyxl'");
  ASSERT_EQ(check.status, 0) << "openpyxl is required (Debian package python3-openpyxl):\n" << check.output;
  writeFile(dir / "sum.py", R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
column = [c.value for c in sheet[1]].index("x") + 1
cells = [sheet.cell(r, column) for r in range(2, sheet.max_row + 1)]
print(sum(c.data_type == "n" for c in cells), sum(c.data_type != "n" for c in cells),
      repr(sum(c.value for c in cells if c.data_type == "n")))
)PY");
  for (const char* expression : {"balance", "balance * 1.1", "balance / 3", "balance / 7e6", "balance * 1e12"}) {
    SCOPED_TRACE(expression);
    const std::string from = std::string(" AS x FROM customers");
    Outcome outcome = run({"export", "--db", db.string(), "--sql", "SELECT " + std::string(expression) + from,
                           "--xlsx", (dir / "sample.xlsx").string()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    run({"export", "--db", db.string(), "--sql", "SELECT printf('%.17g', sum(" + std::string(expression) + "))" + from});
    const double expected = std::stod(contentsOf(dir / "stdout").substr(2));

    testing::CommandResult read = testing::run(testing::python() + " " + testing::quoted((dir / "sum.py").string()) +
                                               " " + testing::quoted((dir / "sample.xlsx").string()));
    ASSERT_EQ(read.status, 0) << read.output;
    std::istringstream words(read.output);
    int numbers = 0, texts = -1;
    double total = 0;
    words >> numbers >> texts >> total;
    EXPECT_EQ(numbers, 20);
    EXPECT_EQ(texts, 0);
    EXPECT_NEAR(total, expected, std::fabs(expected) * 1e-9);
  }
}

// The same export from the sample's file and from its rows on a server.
TEST_F(KorvelTest, TheSampleOnAServerExportsAsFromItsFile) {
  KORVEL_SKIP_WITHOUT(testing::Backend::Postgres);
  testing::TestDatabase server(testing::Backend::Postgres);
  WriteSampleTables(*server.database);
  const std::string sql = "SELECT * FROM customers ORDER BY id";
  Outcome outcome = run({"export", "--db", db.string(), "--sql", sql});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  const std::string fromFile = contentsOf(dir / "stdout");
  outcome = run({"export", "--db", server.name(), "--sql", sql});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(contentsOf(dir / "stdout"), fromFile);
  EXPECT_NE(fromFile.find("Zoë Ångström\tUppsala\t1250.75\t2019-03-14"), std::string::npos) << fromFile;
}

// A server that refuses is one error line naming the database, and the
// password in the connection string is never printed.
TEST_F(KorvelTest, AServerThatRefusesIsOneErrorLineWithoutThePassword) {
  testing::TempDir empty;
  std::vector<std::pair<std::string, std::string>> cases = {
      {"host=" + empty.path().string() + " dbname=accounts password=never-shown", "No such file or directory"}};
  if (const char* tcp = std::getenv("KORVEL_TEST_POSTGRES_TCP"))
    cases.push_back({std::string(tcp) + " password=never-shown", "password authentication failed"});
  for (const auto& [connection, reason] : cases) {
    SCOPED_TRACE(reason);
    Outcome outcome = run({"export", "--db", connection, "--sql", "SELECT 1"});
    EXPECT_EQ(outcome.exitCode, 1);
    ASSERT_EQ(errorLinesOf(outcome.errors).size(), 1u) << outcome.errors;
    const std::string line = errorLinesOf(outcome.errors)[0];
    EXPECT_EQ(line.rfind("korvel: error 3001: cannot open PostgreSQL database \"", 0), 0u) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << line;
    EXPECT_EQ(outcome.errors.find("never-shown"), std::string::npos) << outcome.errors;
  }
}

// The tool's file outputs agree with its printed text: the grid's fixed
// column, which binding leaves empty, is left out of each.
TEST_F(KorvelTest, TheFileOutputsLeaveOutTheFixedColumn) {
  ASSERT_TRUE(testing::hasProgram("ssconvert")) << "ssconvert is required (Debian package gnumeric)";
  const testing::CellTable shown = {{u"name", u"city"}, {u"Zoë Ångström", u"Uppsala"}, {u"Marek Nowak", u"Kraków"}};
  struct Case {
    const char* option;
    testing::Cells (*read)(const fs::path&, const testing::TempDir&);
  } cases[] = {
      {"xls", testing::readWithXlrd},
      {"xlsx", testing::readWithGnumeric},
      {"html", testing::readHtml},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const fs::path out = dir / (std::string("out.") + c.option);
    Outcome outcome = run(exportTo({std::string("--") + c.option, out.string()},
                                   "SELECT name, city FROM customers WHERE id <= 2 ORDER BY id"));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    testing::TempDir scratch;
    EXPECT_EQ(c.read(out, scratch), testing::cellsOf(shown));
  }
}

// An output that is the database or another output, however it is spelt, is
// refused before anything is read or written.
TEST_F(KorvelTest, AnOutputThatIsAnInputOrAnotherOutputIsRefused) {
  fs::create_directory(dir / "sub");
  fs::create_hard_link(db, dir / "hard.db");
  fs::create_symlink(db, dir / "soft.db");
  const std::string d = db.string(), out = (dir / "out.x").string();
  struct Case {
    std::vector<std::string> outputs;
    std::string problem;
  } cases[] = {
      {{"--html", d}, "--html " + d + " is the same file as --db " + d},
      {{"--xls", (dir / "." / "customers.db").string()},
       "--xls " + (dir / "." / "customers.db").string() + " is the same file as --db " + d},
      {{"--xlsx", (dir / "hard.db").string()},
       "--xlsx " + (dir / "hard.db").string() + " is the same file as --db " + d},
      {{"--html", (dir / "soft.db").string()},
       "--html " + (dir / "soft.db").string() + " is the same file as --db " + d},
      {{"--xls", out, "--html", out}, "--html " + out + " is the same file as --xls " + out},
      {{"--xls", out, "--xlsx", (dir / "sub" / ".." / "out.x").string()},
       "--xlsx " + (dir / "sub" / ".." / "out.x").string() + " is the same file as --xls " + out},
  };
  const std::string before = contentsOf(db);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    Outcome outcome = run(exportTo(c.outputs, "SELECT * FROM customers"));
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.errors, "korvel: " + c.problem + "\nTry 'korvel --help' for more information.\n");
    EXPECT_TRUE(contentsOf(db) == before);
    EXPECT_FALSE(fs::exists(out));
  }
  // Devices are written through, never replaced: the same one twice is no loss.
  Outcome outcome = run(exportTo({"--xls", "/dev/null", "--html", "/dev/null"}, "SELECT * FROM customers"));
  EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
}

// Every file error the tool reports names the file it concerns.
TEST_F(KorvelTest, FileErrorsNameTheFile) {
  writeFile(dir / "plain", "x");
  fs::create_directory(dir / "folder");
  const std::string missing = (dir / "missing").string(), plain = (dir / "plain").string();
  const std::string folder = (dir / "folder").string();
  struct Case {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {exportTo({"--xls", missing + "/a.xls"}, "SELECT 1"),
       "korvel: error 76: Path not found: '" + missing + "/a.xls'"},
      {exportTo({"--xlsx", missing + "/a.xlsx"}, "SELECT 1"),
       "korvel: error 76: Path not found: '" + missing + "/a.xlsx'"},
      {exportTo({"--html", "/dev/full"}, "SELECT 1"), "korvel: error 61: Disk full: '/dev/full'"},
      {exportTo({"--xlsx", "/dev/full"}, "SELECT 1"), "korvel: error 61: Disk full: '/dev/full'"},
      {exportTo({"--html", folder}, "SELECT 1"), "korvel: error 75: " + folder + " is a folder"},
      {{"sample", "--db", missing + "/x.db"}, "korvel: error 76: Path not found: '" + missing + "/x.db'"},
      {{"sample", "--db", "/dev/full", "--force"}, "korvel: error 61: Disk full: '/dev/full'"},
      {{"toolbox", "--out", plain + "/icons"}, "korvel: error 76: Path not found: '" + plain + "/icons'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(errorLinesOf(outcome.errors), std::vector<std::string>{c.line}) << outcome.errors;
  }
}

// Readers of the format's own era read no further than row 16,384: past it
// the tool warns once, and the worksheet still holds every row.
TEST_F(KorvelTest, AnXlsPastRow16384WarnsOnce) {
  const std::string rows =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %) SELECT i FROM n";
  auto upTo = [&](int last) {
    std::string sql = rows;
    return sql.replace(sql.find('%'), 1, std::to_string(last));
  };
  const fs::path xls = dir / "rows.xls";
  struct Case {
    int records;
    std::vector<std::string> warnings;
  } cases[] = {
      {16383, {}},
      {16384, {"korvel: warning: " + xls.string() +
               " holds 16,385 rows; some .xls readers read no further than row 16,384 (--xlsx keeps them all)"}},
      {70000, {"korvel: warning: " + xls.string() +
               " holds 65,536 rows; some .xls readers read no further than row 16,384 (--xlsx keeps them all)",
               "korvel: error 6: 4465 cells were left out of the worksheet, the first at grid row 65536, column 1. "
               "Grid rows 65536 to 70000 were left out: a worksheet has 65536 rows."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    Outcome outcome = run(exportTo({"--xls", xls.string(), "--html", (dir / "rows.html").string()}, upTo(c.records)));
    EXPECT_EQ(outcome.exitCode, c.warnings.size() == 2 ? 1 : 0);
    EXPECT_EQ(errorLinesOf(outcome.errors), c.warnings) << outcome.errors;
  }
}

// The count comes before the load: a result the workbook cannot hold is
// refused at once and the old file kept. Each record is a blob, which the
// load would refuse (13) at its first record, so a 13 shows the load began.
TEST_F(KorvelTest, AnXlsxTooLargeIsRefusedBeforeTheRecordsLoad) {
  const fs::path book = dir / "book.xlsx";
  writeFile(book, "the old workbook");
  auto blobs = [](int count) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
           ") SELECT zeroblob(1) AS b FROM n";
  };
  // One record fewer passes the check, and each output then reads the
  // records and refuses the blobs itself.
  const std::string blobRefused = "korvel: error 13: Type mismatch: field 'b' holds binary data";
  struct Case {
    int records;
    std::vector<std::string> lines;
  } cases[] = {
      {1048576,
       {"korvel: error 6: the query gives 1,048,576 records; an .xlsx worksheet holds at most 1,048,575 below its "
        "heading row"}},
      {1048575, {blobRefused, blobRefused}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    Outcome outcome = run(exportTo({"--xlsx", book.string(), "--xls", (dir / "also.xls").string()}, blobs(c.records)));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(errorLinesOf(outcome.errors), c.lines) << outcome.errors;
    EXPECT_EQ(contentsOf(book), "the old workbook");
    EXPECT_FALSE(fs::exists(dir / "also.xls"));
  }
}

// A writer's failure is the tool's one error line: the xlsx writer's own
// "[ERROR]" lines stay off standard error. A file-size limit makes the
// workbook's zip fail as it is written.
TEST_F(KorvelTest, AnXlsxWriterFailureIsOneLine) {
  const fs::path book = dir / "book.xlsx";
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 1024;
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int out = ::open((dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t pid = start(exportTo({"--xlsx", book.string()}, "SELECT 1"), out);
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, previous);
  Outcome outcome = finish(pid);
  ::close(out);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.errors,
            "korvel: error 57: cannot write the .xlsx file: Device I/O error: '" + book.string() + "'\n");
  EXPECT_FALSE(fs::exists(book));
}

// Plain CSV is the data as it is; the spreadsheet form keeps a spreadsheet
// from taking a value for a formula.
TEST_F(KorvelTest, CsvForSpreadsheetsQuotesWhatBeginsAFormula) {
  const std::string sql =
      "SELECT '=HYPERLINK(\"http://x\")' AS a, '+1' AS b, '-2' AS c, '@SUM(A1)' AS d, char(9) || 'tab' AS e, "
      "char(13) || 'cr' AS f, 'a=b' AS g, '' AS h, ' =x' AS i, '=' AS \"=j\"";
  struct Case {
    const char* option;
    const char* printed;
  } cases[] = {
      {"--csv",
       "a,b,c,d,e,f,g,h,i,=j\r\n"
       "\"=HYPERLINK(\"\"http://x\"\")\",+1,-2,@SUM(A1),\ttab,\"\rcr\",a=b,, =x,=\r\n"},
      {"--csv-for-spreadsheets",
       "a,b,c,d,e,f,g,h,i,'=j\r\n"
       "\"'=HYPERLINK(\"\"http://x\"\")\",'+1,'-2,'@SUM(A1),'\ttab,\"'\rcr\",a=b,, =x,'=\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Outcome outcome = run({"export", "--db", db.string(), "--sql", sql, c.option});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(contentsOf(dir / "stdout"), c.printed);
  }
}

}  // namespace
}  // namespace korvel

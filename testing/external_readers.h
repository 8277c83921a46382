// Real programs reading exported files back, for the tests: xlrd, Gnumeric's
// ssconvert, LibreOffice and Python's HTML parser. Each gives the cells it
// found, non-empty ones only, keyed by 0-based (row, column).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "testing/export_checks.h"
#include "testing/temp_dir.h"

namespace korvel::testing {

using Cells = std::map<std::pair<int, int>, String>;

// Non-empty cells of a table, where a reader should find them.
inline Cells cellsOf(const CellTable& table, int firstRow = 0, int firstCol = 0) {
  Cells cells;
  for (std::size_t r = 0; r < table.size(); ++r)
    for (std::size_t c = 0; c < table[r].size(); ++c)
      if (!table[r][c].empty()) cells[{firstRow + int(r), firstCol + int(c)}] = table[r][c];
  return cells;
}

// Prints each non-empty cell as "row col hex-of-UTF-8", whatever the source.
inline constexpr const char* kDumpScript = R"PY(
import sys

def show(cells):
    for (r, c), text in sorted(cells.items()):
        if text != "":
            print(r, c, text.encode("utf-8").hex())

def from_xls(path):
    import xlrd
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    cells = {}
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype != xlrd.XL_CELL_TEXT and cell.ctype != xlrd.XL_CELL_EMPTY:
                sys.exit("cell %d,%d is not text but type %d" % (r, c, cell.ctype))
            cells[(r, c)] = cell.value
    return cells

def from_csv(path):
    import csv
    cells = {}
    with open(path, encoding="utf-8", newline="") as f:
        for r, row in enumerate(csv.reader(f)):
            for c, text in enumerate(row):
                cells[(r, c)] = text
    return cells

def from_html(path):
    from html.parser import HTMLParser
    class Table(HTMLParser):
        def __init__(self):
            super().__init__()
            self.cells, self.row, self.col, self.text = {}, -1, -1, None
        def handle_starttag(self, tag, attrs):
            if tag == "tr":
                self.row, self.col = self.row + 1, -1
            elif tag == "td":
                self.col, self.text = self.col + 1, ""
        def handle_endtag(self, tag):
            if tag == "td":
                # An empty cell is written as one no-break space.
                self.cells[(self.row, self.col)] = "" if self.text == "\xa0" else self.text
                self.text = None
        def handle_data(self, data):
            if self.text is not None:
                self.text += data
    with open(path, "rb") as f:
        page = f.read().decode("cp1252")
    parser = Table()
    parser.feed(page)
    parser.close()
    return parser.cells

show({"xls": from_xls, "csv": from_csv, "html": from_html}[sys.argv[1]](sys.argv[2]))
)PY";

inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct CommandResult {
  int status;
  std::string output;
};

// Runs a shell command, its output and errors gathered.
inline CommandResult run(const std::string& command) {
  CommandResult result{-1, ""};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  result.status = ::pclose(pipe);
  return result;
}

inline bool hasProgram(const std::string& name) { return run("command -v " + quoted(name)).status == 0; }

// Debian's own interpreter, where python3-xlrd installs; else the first on the path.
inline std::string python() { return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// Reads the dump script's lines back into cells; a failed run fails the test.
inline Cells dumpedCells(const std::string& kind, const std::filesystem::path& file, const TempDir& dir) {
  auto script = dir / "dump_cells.py";
  writeFile(script, kDumpScript);
  CommandResult result = run(python() + " " + quoted(script.string()) + " " + kind + " " + quoted(file.string()));
  Cells cells;
  if (result.status != 0) {
    ADD_FAILURE() << "reading " << file << " as " << kind << " failed:\n" << result.output;
    return cells;
  }
  std::istringstream lines(result.output);
  int row, col;
  std::string hex;
  while (lines >> row >> col >> hex) {
    std::string utf8;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) utf8.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
    cells[{row, col}] = fromUtf8(utf8);
  }
  return cells;
}

// ssconvert or LibreOffice turned the worksheet into this CSV file.
inline Cells csvCells(const std::filesystem::path& csv, const CommandResult& conversion, const TempDir& dir) {
  if (conversion.status != 0 || !std::filesystem::exists(csv)) {
    ADD_FAILURE() << "the conversion to " << csv << " failed:\n" << conversion.output;
    return {};
  }
  return dumpedCells("csv", csv, dir);
}

inline Cells readWithXlrd(const std::filesystem::path& xls, const TempDir& dir) {
  return dumpedCells("xls", xls, dir);
}

inline Cells readWithGnumeric(const std::filesystem::path& xls, const TempDir& dir) {
  auto csv = dir / "gnumeric.csv";
  CommandResult conversion = run("ssconvert --export-type=Gnumeric_stf:stf_csv " + quoted(xls.string()) + " " +
                                 quoted(csv.string()));
  return csvCells(csv, conversion, dir);
}

inline Cells readWithLibreOffice(const std::filesystem::path& xls, const TempDir& dir) {
  auto out = dir / "libreoffice";
  std::filesystem::create_directories(out);
  // 44,34,76: comma-separated, double-quoted, UTF-8; a private profile so a running office is not disturbed.
  CommandResult conversion =
      run("soffice -env:UserInstallation=file://" + (dir / "profile").string() +
          " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " + quoted(out.string()) +
          " " + quoted(xls.string()));
  return csvCells(out / (xls.stem().string() + ".csv"), conversion, dir);
}

inline Cells readHtml(const std::filesystem::path& page, const TempDir& dir) { return dumpedCells("html", page, dir); }

}  // namespace korvel::testing

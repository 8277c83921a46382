// Exporting a large grid to a worksheet and to an HTML page, each against its
// file's bytes built in memory by plain code and written with one fwrite; and
// a grid taller than a worksheet against the export of the rows it holds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "korvel/bench/bench_support.h"
#include "korvel/export/excel_file.h"
#include "korvel/export/html_export.h"
#include "korvel/export/spreadsheet_export.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel::bench {
namespace {

namespace fs = std::filesystem;

class QuietWindowHost : public WindowHost {
 public:
  void requestFocus(Window&) override {}
  void reorder(Window&, Integer) override {}
};

// Names, places, amounts, dates and notes, as a business grid holds them.
String mixedText(Long row, Long col) {
  static const char16_t* const words[] = {u"Zoë Ångström",  u"Malmö",   u"François", u"Besançon",
                                          u"Müller & Söhne", u"Ñandú",   u"Kraków",   u"order pending review",
                                          u"paid",          u"Øresund", u"€ net",    u"<urgent>"};
  std::uint32_t h = std::uint32_t(row) * 2654435761u ^ std::uint32_t(col) * 40503u;
  switch ((row + col) % 4) {
    case 0: return words[h % 12];
    case 1: return integerText(h % 1000000);
    case 2: return integerText(h % 10000) + u"." + integerText(10 + h % 90);
    default:
      return integerText(2000 + h % 25) + u"-0" + integerText(1 + h % 9) + u"-1" + integerText(h % 10) + u" " +
             words[(h >> 8) % 12];
  }
}

// Whether a grid also keeps its texts in a plain vector, for limits built from them.
enum class PlainTexts { Kept, NotKept };

// A grid of mixed texts, and the same texts in a plain vector for the limits.
struct BigGrid {
  BigGrid(Long rows, Long cols, PlainTexts plain = PlainTexts::Kept) : rows(rows), cols(cols), grid(host, design()) {
    grid.put_Rows(rows);
    grid.put_Cols(cols);
    if (plain == PlainTexts::Kept) texts.reserve(std::size_t(rows) * cols);
    for (Long r = 0; r < rows; ++r)
      for (Long c = 0; c < cols; ++c) {
        String text = mixedText(r, c);
        grid.put_TextMatrix(r, c, text);
        if (plain == PlainTexts::Kept) texts.push_back(std::move(text));
      }
  }
  static ChildDesign design() {
    ChildDesign d;
    d.name = u"MSHFlexGrid1";
    return d;
  }
  Long rows, cols;
  std::vector<String> texts;
  QuietWindowHost host;
  FlexGrid grid;
};

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeWithOneFwrite(const fs::path& path, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

// The export against the plainest way to the same file: its bytes built in
// memory from the texts in a vector, then one fwrite. Both write a fresh file.
template <class Export, class Build>
void exportAgainstOneWrite(benchmark::State& state, const char* name, Export exportTo, Build buildBytes) {
  fs::path path = fs::temp_directory_path() / name;
  auto files = NewPosixFileChannels();
  exportTo(*files, fromUtf8(path.string()));
  const std::string exported = contentsOf(path);
  if (buildBytes(exported) != exported) state.SkipWithError("the limit does not build the exported file");
  againstLimit(
      state, [&] { fs::remove(path); }, [&] { writeWithOneFwrite(path, buildBytes(exported)); },
      [&] { exportTo(*files, fromUtf8(path.string())); });
  if (contentsOf(path) != exported) state.SkipWithError("the export did not give the same file twice");
  // For reference: the export against only the fwrite of bytes made beforehand.
  double subject = std::numeric_limits<double>::max(), fwriteOnly = subject;
  for (int i = 0; i < 5; ++i) {
    fs::remove(path);
    fwriteOnly = std::min(fwriteOnly, secondsOf([&] { writeWithOneFwrite(path, exported); }));
    fs::remove(path);
    subject = std::min(subject, secondsOf([&] { exportTo(*files, fromUtf8(path.string())); }));
  }
  state.counters["vs_fwrite_only"] = subject / fwriteOnly;
  state.counters["bytes"] = double(exported.size());
  fs::remove(path);
}

// Where the cell records of a worksheet start and end: the first and last LABEL record.
std::pair<std::size_t, std::size_t> cellRecordSpan(const std::string& file) {
  std::size_t first = std::string::npos, end = 0;
  for (std::size_t at = 0; at + 4 <= file.size();) {
    unsigned number = static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8;
    unsigned length = static_cast<unsigned char>(file[at + 2]) | static_cast<unsigned char>(file[at + 3]) << 8;
    if (number == 0x0004) {
      if (first == std::string::npos) first = at;
      end = at + 4 + length;
    }
    at += 4 + length;
  }
  return {first, end};
}

void appendWord(std::string& out, unsigned value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

void BM_SaveAllToExcel(benchmark::State& state) {
  releaseFreedMemory();
  BigGrid big(65536, 8);
  // The limit writes the same page setup around LABEL records of the texts.
  auto build = [&](const std::string& exported) {
    auto [first, end] = cellRecordSpan(exported);
    std::string bytes = exported.substr(0, first);
    const std::string attributes = exported.substr(first + 8, 3);
    std::size_t i = 0;
    for (Long r = 0; r < big.rows; ++r)
      for (Long c = 0; c < big.cols; ++c) {
        std::string text = toAnsi(big.texts[i++]);
        appendWord(bytes, 0x0004);
        appendWord(bytes, unsigned(8 + text.size()));
        appendWord(bytes, unsigned(r));
        appendWord(bytes, unsigned(c));
        bytes += attributes;
        bytes += char(text.size());
        bytes += text;
      }
    bytes.append(exported, end);
    return bytes;
  };
  exportAgainstOneWrite(
      state, "korvel_bench.xls", [&](FileChannels& files, StringView name) { SaveAllToExcel(big.grid, files, name); },
      build);
}
BENCHMARK(BM_SaveAllToExcel)->Unit(benchmark::kMillisecond)->Iterations(10);

// A grid taller than a worksheet against the export of only the rows a
// worksheet holds: the rows past its last are counted, never written, so both
// give the same file.
void BM_SaveAllToExcelPastLimit(benchmark::State& state) {
  releaseFreedMemory();
  BigGrid tall(1000000, 8, PlainTexts::NotKept);
  BigGrid fitting(ExcelFile::LastRow, 8, PlainTexts::NotKept);
  fs::path tallPath = fs::temp_directory_path() / "korvel_bench_tall.xls";
  fs::path fittingPath = fs::temp_directory_path() / "korvel_bench_fitting.xls";
  auto files = NewPosixFileChannels();
  bool leftOutNamed = true;
  auto exportFitting = [&] { SaveAllToExcel(fitting.grid, *files, fromUtf8(fittingPath.string())); };
  auto exportTall = [&] {
    try {
      SaveAllToExcel(tall.grid, *files, fromUtf8(tallPath.string()));
      leftOutNamed = false;
    } catch (const Error& e) {
      leftOutNamed = leftOutNamed && e.number() == ErrorNumber::Overflow;
    }
  };
  exportFitting();
  exportTall();
  if (contentsOf(tallPath) != contentsOf(fittingPath))
    state.SkipWithError("the rows a worksheet holds did not give the same file");
  againstLimit(
      state,
      [&] {
        fs::remove(tallPath);
        fs::remove(fittingPath);
      },
      exportFitting, exportTall);
  if (!leftOutNamed) state.SkipWithError("the export did not raise 6 for the rows left out");
  fs::remove(tallPath);
  fs::remove(fittingPath);
}
BENCHMARK(BM_SaveAllToExcelPastLimit)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SaveAllToHtml(benchmark::State& state) {
  releaseFreedMemory();
  BigGrid big(100000, 8);
  auto build = [&](const std::string& exported) {
    std::string page = exported.substr(0, exported.find("<body>"));
    page += "<body><table border=1 width=100%>";
    std::size_t i = 0;
    for (Long r = 0; r < big.rows; ++r) {
      page += "<tr>";
      for (Long c = 0; c < big.cols; ++c) {
        page += "<td>";
        std::string text = toAnsi(big.texts[i++]);
        if (text.empty()) page += "&nbsp;";
        for (char ch : text) {
          if (ch == '&') page += "&amp;";
          else if (ch == '<') page += "&lt;";
          else if (ch == '>') page += "&gt;";
          else page += ch;
        }
        page += "</td>";
      }
      page += "</tr>";
    }
    page += "</table></body></html>";
    return page;
  };
  exportAgainstOneWrite(
      state, "korvel_bench.html", [&](FileChannels& files, StringView name) { SaveAllToHtml(big.grid, files, name); },
      build);
}
BENCHMARK(BM_SaveAllToHtml)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace korvel::bench

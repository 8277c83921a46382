// Exporting a large grid to a worksheet and to an HTML page, each against its
// file's bytes built by plain code in one reserved buffer and written with one
// fwrite; and
// a grid taller than a worksheet against the export of the rows it holds.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/bench_support.h"
#include "bench/big_grid.h"
#include "korvel/export/excel_file.h"
#include "korvel/export/html_export.h"
#include "korvel/export/spreadsheet_export.h"
#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel::bench {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeWithOneFwrite(const fs::path& path, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

// As an export replaces a file, so that the old one stays until the new one is
// whole: one fwrite to a file beside it, synced, renamed over it, the folder synced.
void replaceWithOneFwrite(const fs::path& path, const std::string& bytes) {
  const fs::path beside = path.string() + ".new";
  FILE* out = std::fopen(beside.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fflush(out);
  ::fsync(fileno(out));
  std::fclose(out);
  fs::rename(beside, path);
  int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(folder);
  ::close(folder);
}

// The export against the plainest way to the same file: its bytes built from
// the texts in a vector into one reserved buffer, then one fwrite, replacing
// the file as the export does. Both write a fresh file.
template <class Export, class Build>
void exportAgainstOneWrite(benchmark::State& state, const char* name, Export exportTo, Build buildBytes) {
  fs::path path = fs::temp_directory_path() / name;
  auto files = NewPosixFileChannels();
  exportTo(*files, fromUtf8(path.string()));
  const std::string exported = contentsOf(path);
  if (buildBytes(exported) != exported) state.SkipWithError("the limit does not build the exported file");
  againstLimit(
      state, [&] { fs::remove(path); }, [&] { replaceWithOneFwrite(path, buildBytes(exported)); },
      [&] { exportTo(*files, fromUtf8(path.string())); });
  if (contentsOf(path) != exported) state.SkipWithError("the export did not give the same file twice");
  // For reference: the export against only the fwrite of bytes made beforehand, unsynced.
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

// The windows-1252 byte of a character, as a plain writer finds it: the
// common ranges directly, the rest through the code page's own lookup.
char ansiOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  return ansiByteOf(c).value_or('?');
}

void appendWord(std::string& out, unsigned value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

void BM_SaveAllToExcel(benchmark::State& state) {
  releaseFreedMemory();
  BigGrid big(65536, 8);
  // The limit writes the same page setup around LABEL records of the texts,
  // each text's bytes appended once into one buffer reserved for the file.
  auto build = [&](const std::string& exported) {
    auto [first, end] = cellRecordSpan(exported);
    std::string bytes;
    bytes.reserve(exported.size());
    bytes.append(exported, 0, first);
    const std::string attributes = exported.substr(first + 8, 3);
    std::size_t i = 0;
    for (Long r = 0; r < big.rows; ++r)
      for (Long c = 0; c < big.cols; ++c) {
        const String& text = big.texts[i++];
        appendWord(bytes, 0x0004);
        appendWord(bytes, unsigned(8 + text.size()));
        appendWord(bytes, unsigned(r));
        appendWord(bytes, unsigned(c));
        bytes += attributes;
        bytes += char(text.size());
        for (char16_t ch : text) bytes += ansiOf(ch);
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
  // The limit appends each text's bytes once, escaped, into one buffer
  // reserved for the page.
  auto build = [&](const std::string& exported) {
    std::string page;
    page.reserve(exported.size());
    page.append(exported, 0, exported.find("<body>"));
    page += "<body><table border=1 width=100%>";
    std::size_t i = 0;
    for (Long r = 0; r < big.rows; ++r) {
      page += "<tr>";
      for (Long c = 0; c < big.cols; ++c) {
        page += "<td>";
        const String& text = big.texts[i++];
        if (text.empty()) page += "&nbsp;";
        for (char16_t ch : text) {
          if (ch == u'&') page += "&amp;";
          else if (ch == u'<') page += "&lt;";
          else if (ch == u'>') page += "&gt;";
          else page += ansiOf(ch);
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

// The page is made straight into windows-1252 bytes, cell by cell, and
// written a piece at a time, so a page of any size takes little memory and a
// grid in virtual mode is read a block at a time. A character the code page lacks is written as a decimal
// reference to its code point, so the page keeps every character and still
// declares windows-1252. Markup characters of a cell are escaped so the page
// shows the text the cell holds.
#include "korvel/export/html_export.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "korvel/export/grid_bounds.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/services/replace_file.h"
#include "korvel/platform/services/scoped_channel.h"

namespace korvel {
namespace {

constexpr std::string_view kHead =
    "<html><head><meta http-equiv='Content-Language' content='en-us'>"
    "<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'></head>";

constexpr char32_t kReplacementCharacter = 0xFFFD;

// What stands for c in the page when not c itself: the markup characters'
// entities, and for NUL, which a page cannot carry, the replacement character.
constexpr const char* entityFor(char16_t c) {
  switch (c) {
    case u'\0': return "&#65533;";
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    default: return nullptr;
  }
}

void appendReference(std::string& page, char32_t code) {
  char digits[8];
  char* end = std::to_chars(digits, digits + sizeof digits, std::uint32_t(code)).ptr;
  page += "&#";
  page.append(digits, end);
  page += ';';
}

// The ASCII characters a page holds as they are: all but NUL and markup.
constexpr std::array<bool, 0x80> kWrittenAsItIs = [] {
  std::array<bool, 0x80> plain{};
  for (char16_t c = 1; c < 0x80; ++c) plain[c] = entityFor(c) == nullptr;
  return plain;
}();

// Readers take the references 128 to 159 for what the code page's bytes 128
// to 159 read as (128 is the euro sign). The C1 controls the code page keeps
// are written as their bytes before this, so a reference in that range would
// read back as another character.
bool referenceKeeps(char32_t code) { return code < 0x80 || code > 0x9F; }

// The code point a surrogate pair at i stands for, or the replacement
// character for an unpaired surrogate; advances i past what it took.
template <class Chars>
char32_t codePointAt(const Chars& text, std::size_t& i) {
  char32_t c = text[i];
  if (c < 0xD800 || c >= 0xE000) return c;
  if (c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
    return 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
  return kReplacementCharacter;
}

// A cell's characters as the cell keeps them (Latin-1 bytes or UTF-16).
template <class Chars>
void appendCellText(std::string& page, const Chars& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < 0x80 && kWrittenAsItIs[c]) {
      page += char(c);
    } else if (const char* entity = entityFor(c)) {
      page += entity;
    } else if (std::optional<char> byte = ansiByteOf(c)) {
      page += *byte;
    } else {
      char32_t code = codePointAt(text, i);
      appendReference(page, referenceKeeps(code) ? code : kReplacementCharacter);
    }
  }
}

// The page's bytes, handed to the file each time a piece is full.
class PageOut {
 public:
  static constexpr std::size_t Piece = 64 * 1024;

  PageOut(FileChannels& files, Integer channel) : files_(files), channel_(channel) { bytes.reserve(2 * Piece); }

  void writeWhenFull() {
    if (bytes.size() >= Piece) write();
  }
  void write() {
    files_.Put(channel_, bytes);
    bytes.clear();
  }

  std::string bytes;

 private:
  FileChannels& files_;
  Integer channel_;
};

// Appends the body and its table: one row of cells for each grid row of the rectangle.
void BuildHtmlTable(PageOut& out, const FlexGrid& grid, Long firstRow, Long firstCol, Long lastRow, Long lastCol) {
  std::string& page = out.bytes;
  page += "<body><table border=1 width=100%>";
  // Wide counters: a last bound of the largest Long must still end the loop.
  for (LongLong r = firstRow; r <= lastRow; ++r) {
    page += "<tr>";
    for (LongLong c = firstCol; c <= lastCol; ++c) {
      page += "<td>";
      const CellText& cell = grid.cellText(Long(r), Long(c));
      if (cell.empty())
        page += "&nbsp;";
      else
        cell.read([&](const auto& kept) { appendCellText(page, kept); });
      page += "</td>";
    }
    page += "</tr>";
    out.writeWhenFull();
  }
  page += "</table></body></html>";
}

void writePage(const FlexGrid& grid, FileChannels& files, StringView FileName, Long firstRow, Long firstCol,
               Long lastRow, Long lastCol) {
  // A rectangle with cells outside the grid raises the grid's error before the file is touched.
  if (firstRow <= lastRow && firstCol <= lastCol) requireBlockInGrid(grid, firstRow, firstCol, lastRow, lastCol);
  ReplaceFile(files, FileName, [&](StringView path) {
    ScopedChannel file(files, path);
    PageOut out(files, file.number());
    out.bytes += kHead;
    BuildHtmlTable(out, grid, firstRow, firstCol, lastRow, lastCol);
    out.write();
    file.close();
  });
}

}  // namespace

void SaveAllToHtml(const FlexGrid& grid, FileChannels& files, StringView FileName) {
  Long rows = grid.get_Rows();
  Long cols = grid.get_Cols();
  writePage(grid, files, FileName, 0, 0, rows - 1, cols - 1);
}

void SaveSelectionToHtml(const FlexGrid& grid, FileChannels& files, StringView FileName, Long StartRow,
                         Long StartCol, Long EndRow, Long EndCol) {
  writePage(grid, files, FileName, StartRow, StartCol, EndRow, EndCol);
}

}  // namespace korvel

// The page is built straight into windows-1252 bytes: the code page has one
// byte per character, so converting cell by cell gives the same bytes as
// converting the finished page, without holding it twice. Markup characters
// of a cell are escaped so the page shows the text the cell holds.
#include "export/html_export.h"

#include "export/replace_file.h"
#include "platform/text.h"

namespace korvel {
namespace {

constexpr std::string_view kHead =
    "<html><head><meta http-equiv='Content-Language' content='en-us'>"
    "<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'></head>";

const char* entityFor(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
  }
}

// Copies the runs between markup characters whole; most cells have none.
void appendEscaped(std::string& page, std::string_view cell) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (const char* entity = entityFor(cell[i])) {
      page.append(cell.substr(run, i - run));
      page += entity;
      run = i + 1;
    }
  }
  page.append(cell.substr(run));
}

// Appends the body and its table: one row of cells for each grid row of the rectangle.
void BuildHtmlTable(std::string& page, const FlexGrid& grid, Long firstRow, Long firstCol, Long lastRow,
                    Long lastCol) {
  page += "<body><table border=1 width=100%>";
  std::string text;
  // Wide counters: a last bound of the largest Long must still end the loop.
  for (LongLong r = firstRow; r <= lastRow; ++r) {
    page += "<tr>";
    for (LongLong c = firstCol; c <= lastCol; ++c) {
      page += "<td>";
      text.clear();
      grid.appendAnsiText(Long(r), Long(c), text);
      if (text.empty())
        page += "&nbsp;";
      else
        appendEscaped(page, text);
      page += "</td>";
    }
    page += "</tr>";
  }
  page += "</table></body></html>";
}

// The head, then the table of the rectangle.
std::string pageOf(const FlexGrid& grid, Long firstRow, Long firstCol, Long lastRow, Long lastCol) {
  std::string page(kHead);
  BuildHtmlTable(page, grid, firstRow, firstCol, lastRow, lastCol);
  return page;
}

void writePage(FileChannels& files, StringView FileName, const std::string& page) {
  ReplaceFile(files, FileName, [&](StringView path) {
    Integer channel = files.FreeFile();
    files.Open(channel, path);
    try {
      files.Put(channel, 1, page);
    } catch (...) {
      files.Close(channel);
      throw;
    }
    files.Close(channel);
  });
}

}  // namespace

void SaveAllToHtml(const FlexGrid& grid, FileChannels& files, StringView FileName) {
  Long rows = grid.get_Rows();
  Long cols = grid.get_Cols();
  writePage(files, FileName, pageOf(grid, 0, 0, rows - 1, cols - 1));
}

void SaveSelectionToHtml(const FlexGrid& grid, FileChannels& files, StringView FileName, Long StartRow,
                         Long StartCol, Long EndRow, Long EndCol) {
  writePage(files, FileName, pageOf(grid, StartRow, StartCol, EndRow, EndCol));
}

}  // namespace korvel

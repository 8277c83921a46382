// The grid's cells as an Office Open XML workbook (.xlsx) of one worksheet:
// every cell's full text in any character, numbers as numbers, the grid's
// column widths, and the fixed rows bold as the header.
#pragma once

#include <functional>

#include "korvel/platform/services/file_channels.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel {

// What one worksheet holds.
namespace Xlsx {
// The highest row and column numbers.
inline constexpr Long LastRow = 1048576;
inline constexpr Long LastColumn = 16384;
inline constexpr std::size_t MaxTextLength = 32767;  // UTF-16 units, as spreadsheets count them
}  // namespace Xlsx

// Told after each grid row is written: rows written so far, rows in all.
using RowsWritten = std::function<void(Long done, Long total)>;

// Every cell of the grid at its own row and column. The file is replaced only
// once complete. A grid past the worksheet's rows or columns, or a cell past
// its text length, raises Overflow (6) naming it, and the file stays as it was.
void SaveAllToXlsx(const FlexGrid& grid, FileChannels& files, StringView FileName, const RowsWritten& progress = {});
// Every row, the columns from FirstCol on, moved so that FirstCol is the
// worksheet's first column (the command-line tool leaves the fixed column out so).
void SaveColumnsToXlsx(const FlexGrid& grid, FileChannels& files, StringView FileName, Long FirstCol,
                       const RowsWritten& progress = {});

}  // namespace korvel

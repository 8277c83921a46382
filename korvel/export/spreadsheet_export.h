// The enhanced grid's spreadsheet export: the grid's cell texts as one BIFF2
// worksheet with a fixed page setup, every cell a text cell.
#pragma once

#include "korvel/platform/services/file_channels.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel {

// Every cell of the grid, at its own row and column.
void SaveAllToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName);
// Every row, the columns from FirstCol on, moved so that FirstCol is the
// worksheet's first column (the command-line tool leaves the fixed column out so).
void SaveColumnsToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName, Long FirstCol);
// The cells of an inclusive rectangle of 0-based grid indexes, kept at their
// places; nothing is clipped to the grid, so a bound outside it raises the grid's error.
void SaveSelectionToExcel(const FlexGrid& grid, FileChannels& files, StringView FileName, Long StartRow,
                          Long StartCol, Long EndRow, Long EndCol);

}  // namespace korvel

// The enhanced grid's HTML export: the grid's cell texts as one page holding
// one bordered table, written a piece at a time as the cells are read.
#pragma once

#include "korvel/platform/services/file_channels.h"
#include "korvel/platform/surface/flex_grid.h"

namespace korvel {

// Every cell of the grid.
void SaveAllToHtml(const FlexGrid& grid, FileChannels& files, StringView FileName);
// The cells of an inclusive rectangle of 0-based grid indexes; nothing is
// clipped to the grid, so a bound outside it raises the grid's error before
// the file is touched.
void SaveSelectionToHtml(const FlexGrid& grid, FileChannels& files, StringView FileName, Long StartRow,
                         Long StartCol, Long EndRow, Long EndCol);

}  // namespace korvel

// The enhanced grid's settings in a file, in the property bag's text form, as
// a saved form keeps them.
#pragma once

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/services/file_channels.h"

namespace korvel::demo {

// Replaces the file only once the whole text is written.
void SaveFormSettings(VerazerOvoz& grid, FileChannels& files, StringView path);
// A missing file raises FileNotFound (53); damaged text raises as the text
// form's reader does, before the grid reads anything.
void LoadFormSettings(VerazerOvoz& grid, FileChannels& files, StringView path);

}  // namespace korvel::demo

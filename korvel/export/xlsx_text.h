// A cell's text as an .xlsx worksheet holds it: UTF-8 in which what XML 1.0
// cannot carry, and what a reader would take for one of the format's escapes,
// is written in that escaped form, so a reader decoding them gets the text.
#pragma once

#include <string>

#include "korvel/platform/surface/cell_text.h"

namespace korvel {

// UTF-8 (a lone surrogate as U+FFFD) with each C0 control but tab and line
// feed, U+FFFE and U+FFFF written _xHHHH_, and the underscore that opens a
// "_xHHHH_" of the text itself (or one of fewer digits) as _x005F_, into
// out, replacing what it held.
void xlsxTextOf(const CellText& cell, std::string& out);

}  // namespace korvel

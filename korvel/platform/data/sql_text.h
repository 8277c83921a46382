// Pieces of SQL text the database implementations make around a host's
// query: the query without its statement's end, and a field name quoted.
#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/base/types.h"

namespace korvel::sqlText {

// The query with the ";" and blanks at its end taken off, so it can stand inside another.
std::string_view withoutEnd(std::string_view query);
// A name in double quotes, any inside doubled, in UTF-8: SQL's quoting of an identifier.
std::string quotedName(const String& name);

}  // namespace korvel::sqlText

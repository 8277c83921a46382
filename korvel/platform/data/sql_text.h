// Pieces of SQL text the database implementations make around a host's
// query: the query without its statement's end, a name quoted, and names for
// its columns by their place.
#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/base/types.h"

namespace korvel::sqlText {

// The query with the ";" and blanks at its end taken off, so it can stand inside another.
std::string_view withoutEnd(std::string_view query);
// A name in double quotes, any inside doubled, in UTF-8: SQL's quoting of an identifier.
std::string quotedName(const String& name);
// Names for the columns of a query a sort wraps, by their place (korvel_1,
// korvel_2, ...): a query may name two columns alike (a join's two ids), and
// an order by name would take the first.
std::string placeName(Long index);   // the column at index, from 0
std::string placeNames(Long count);  // the first count of them, with commas between

}  // namespace korvel::sqlText

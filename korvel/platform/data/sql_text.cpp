/*
 * Builds stateless text pieces for wrapping one query in another.
 */
#include "korvel/platform/data/sql_text.h"

#include <cctype>

#include "korvel/platform/base/text.h"

namespace korvel::sqlText {

std::string_view withoutEnd(std::string_view query) {
  // The cast keeps bytes above 127 from reaching isspace as negative values, which is undefined.
  while (!query.empty() && (query.back() == ';' || std::isspace(static_cast<unsigned char>(query.back()))))
    query.remove_suffix(1);
  return query;
}

std::string quotedName(const String& name) {
  std::string quoted = "\"";
  for (char c : toUtf8(name)) {
    // Going byte by byte works because UTF-8 never uses the quote's byte inside a longer
    // character.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string placeName(Long index) { return "korvel_" + std::to_string(LongLong(index) + 1); }

std::string placeNames(Long count) {
  std::string names;
  for (Long i = 0; i < count; ++i) names += (i ? ", " : "") + placeName(i);
  return names;
}

}  // namespace korvel::sqlText

#include "korvel/platform/data/sql_text.h"

#include <cctype>

#include "korvel/platform/base/text.h"

namespace korvel::sqlText {

std::string_view withoutEnd(std::string_view query) {
  while (!query.empty() && (query.back() == ';' || std::isspace(static_cast<unsigned char>(query.back()))))
    query.remove_suffix(1);
  return query;
}

std::string quotedName(const String& name) {
  std::string quoted = "\"";
  for (char c : toUtf8(name)) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace korvel::sqlText

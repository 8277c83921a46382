// The one place a host's name for a database picks the database that opens it.
#include <memory>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/data/libpq_library.h"

namespace korvel {

namespace {

// Only a name shaped "word=..." asks, so an SQLite path never loads libpq.
bool isConnectionKeyword(const std::string& word) {
  const Libpq& pq = libpq();
  std::unique_ptr<PQconninfoOption, decltype(pq.PQconninfoFree)> options(pq.PQconndefaults(), pq.PQconninfoFree);
  for (const PQconninfoOption* option = options.get(); option && option->keyword; ++option)
    if (word == option->keyword) return true;
  return false;
}

}  // namespace

bool IsConnectionString(StringView name) {
  if (name.starts_with(u"postgresql://") || name.starts_with(u"postgres://")) return true;
  std::size_t first = name.find_first_not_of(u" \t\n");
  if (first == StringView::npos) return false;
  std::size_t end = name.find_first_of(u" \t\n=", first);
  if (end == StringView::npos) return false;
  std::size_t equals = name.find_first_not_of(u" \t\n", end);
  return equals != StringView::npos && name[equals] == u'=' && isConnectionKeyword(toUtf8(name.substr(first, end - first)));
}

DatabaseRef OpenDatabase(StringView name) {
  return IsConnectionString(name) ? OpenPostgresDatabase(name) : OpenSqliteDatabase(name);
}

}  // namespace korvel

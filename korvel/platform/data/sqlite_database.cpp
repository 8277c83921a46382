// The database on an SQLite file. Opening reads the schema at once, so a file
// that is not a database, or one another connection holds locked, is reported
// by the open rather than by a later query.
//
// A locked database is waited for briefly (kBusyTimeoutMs) before the step
// fails with SQLite's "database is locked": long enough for another program's
// short write to finish, short enough not to freeze the host's window.
#include <sqlite3.h>
#include <sys/stat.h>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/sqlite_connection.h"

namespace korvel {

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(handle_); }

void FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteConnection::raiseLastError() const {
  if (!handle_) raise(ErrorNumber::OutOfMemory);
  raise(ErrorNumber::DatabaseError, sqlite3_errmsg(handle_));
}

namespace {

constexpr int kBusyTimeoutMs = 200;

bool isFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// The path as SQLite must see it: a name starting "file:" would otherwise be read as a URI.
std::string sqlitePath(StringView path) {
  if (path.find(u'\0') != StringView::npos) raise(ErrorNumber::BadFileNameOrNumber);
  std::string name = toPathBytes(path);
  if (name.starts_with("file:")) name.insert(0, "./");
  return name;
}

class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(std::shared_ptr<SqliteConnection> connection) : connection_(std::move(connection)) {}

  // Only the first statement of the text runs: a text that goes on with another
  // statement is refused whole, so nothing runs that the recordset cannot show.
  RecordsetRef OpenRecordset(StringView sql) override {
    return NewSqliteRecordset(connection_, prepareQuery(sql, "OpenRecordset"));
  }

  RecordBlocksRef OpenRecordBlocks(StringView sql) override {
    return NewSqliteRecordBlocks(connection_, prepareQuery(sql, "OpenRecordBlocks"));
  }

  void Execute(StringView sql) override {
    char* message = nullptr;
    if (sqlite3_exec(connection_->handle(), toUtf8(sql).c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
    std::string description = message ? message : sqlite3_errmsg(connection_->handle());
    sqlite3_free(message);
    raise(ErrorNumber::DatabaseError, description);
  }

 private:
  SqliteStatement prepareQuery(StringView sql, const std::string& member) const {
    const char16_t* begin = sql.empty() ? u"" : sql.data();
    const char16_t* end = begin + sql.size();
    const void* tail = nullptr;
    SqliteStatement statement(prepare(begin, end, &tail));
    if (!statement) raise(ErrorNumber::DatabaseError, "The SQL text holds no statement");
    // Refused before the first step, which would already run a statement that writes.
    if (sqlite3_column_count(statement.get()) == 0 || !sqlite3_stmt_readonly(statement.get()))
      raise(ErrorNumber::DatabaseError,
            member + " needs a query that returns records without changing the database; "
            "run other statements with Execute");
    // SQLite skips blanks, comments and empty statements itself, so anything prepared here is a second statement.
    if (SqliteStatement(prepare(static_cast<const char16_t*>(tail), end, nullptr)))
      raise(ErrorNumber::DatabaseError, member + " runs one statement; the SQL text holds more after the first");
    return statement;
  }

  // The first statement of the text from begin to end; null when it holds none.
  sqlite3_stmt* prepare(const char16_t* begin, const char16_t* end, const void** tail) const {
    sqlite3_stmt* statement = nullptr;
    auto bytes = int((end - begin) * sizeof(char16_t));
    if (sqlite3_prepare16_v2(connection_->handle(), begin, bytes, &statement, tail) != SQLITE_OK)
      connection_->raiseLastError();
    return statement;
  }

  std::shared_ptr<SqliteConnection> connection_;
};

}  // namespace

DatabaseRef OpenSqliteDatabase(StringView path, bool create) {
  std::string name = sqlitePath(path);
  if (!create && !isFile(name)) raise(ErrorNumber::FileNotFound);
  sqlite3* handle = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int opened = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
  auto connection = std::make_shared<SqliteConnection>(handle);
  if (opened != SQLITE_OK) connection->raiseLastError();
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  if (sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
    connection->raiseLastError();
  return std::make_shared<SqliteDatabase>(std::move(connection));
}

}  // namespace korvel

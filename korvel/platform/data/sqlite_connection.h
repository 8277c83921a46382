// One open SQLite connection, shared by a database object and its recordsets
// so that a recordset keeps working after the host lets the database go.
#pragma once

#include <memory>

#include "korvel/platform/data/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korvel {

class SqliteConnection {
 public:
  explicit SqliteConnection(sqlite3* handle) : handle_(handle) {}
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* handle() const { return handle_; }
  // Raises DatabaseError (3001) with the connection's last message.
  [[noreturn]] void raiseLastError() const;

 private:
  sqlite3* handle_;
};

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A recordset over a prepared query, stepped onto its first record.
RecordsetRef NewSqliteRecordset(std::shared_ptr<SqliteConnection> connection, SqliteStatement statement);

}  // namespace korvel

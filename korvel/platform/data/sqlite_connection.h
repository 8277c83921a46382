// One open SQLite connection, shared by a database object and its recordsets
// so that a recordset keeps working after the host lets the database go.
#pragma once

#include <memory>
#include <vector>

#include "korvel/platform/data/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korvel {

// The connection's handle and how its errors are raised.
class SqliteConnection {
 public:
  // Takes over an open handle, which it closes when it ends.
  explicit SqliteConnection(sqlite3* handle) : handle_(handle) {}
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* handle() const { return handle_; }  // for SQLite's own calls
  // Raises DatabaseError (3001) with the connection's last message.
  [[noreturn]] void raiseLastError() const;

 private:
  sqlite3* handle_;
};

// Finalizes an SQLite statement.
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const;  // finalizes statement
};
// A prepared statement, finalized with its owner.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A recordset over a prepared query, stepped onto its first record.
RecordsetRef NewSqliteRecordset(std::shared_ptr<SqliteConnection> connection, SqliteStatement statement);
// The prepared query read in blocks (sqlite_record_blocks.cpp).
RecordBlocksRef NewSqliteRecordBlocks(std::shared_ptr<SqliteConnection> connection, SqliteStatement query);

// A column of the row a statement stands on, as a value and as a cell's text;
// the field's name for the error a blob raises.
Variant sqliteColumnValue(sqlite3_stmt* row, int column);
void readSqliteColumnText(sqlite3_stmt* row, int column, StringView fieldName, String& out);
// The statement's column names, as UTF-8 from the file.
std::vector<String> sqliteColumnNames(sqlite3_stmt* statement);

}  // namespace korvel

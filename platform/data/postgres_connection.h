// One open PostgreSQL connection, shared by a database object and its
// recordsets so that a recordset keeps working after the host lets the
// database go. Every command goes through here, so every failure is told the
// same way: the server's own message for a refused command, and a lost
// connection named as lost.
#pragma once

#include <memory>
#include <string>

#include "platform/data/database.h"

struct pg_conn;
struct pg_result;

namespace korvel {

struct ClearResult {
  void operator()(pg_result* result) const;
};
using PostgresResult = std::unique_ptr<pg_result, ClearResult>;

class PostgresConnection {
 public:
  explicit PostgresConnection(pg_conn* handle) : handle_(handle) {}
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  pg_conn* handle() const { return handle_; }
  // Runs every statement of the text; raises DatabaseError (3001) when one fails.
  PostgresResult run(const std::string& sql);
  // Runs the text as one statement: a text holding more is refused by the server.
  PostgresResult runOne(const std::string& sql);
  // Whether a transaction of the host's own (begun through Execute) is open.
  bool inTransaction() const;
  // A cursor name no other recordset of this connection uses.
  std::string newCursorName();
  // Raises DatabaseError (3001): a lost connection says so, a refused command
  // gives the server's message.
  [[noreturn]] void raiseFailure(const pg_result* result) const;

 private:
  PostgresResult checked(pg_result* result);

  pg_conn* handle_;
  unsigned long long cursors_ = 0;
};

// A recordset over the declared cursor, which it closes at its end; it is on
// its first record.
RecordsetRef NewPostgresRecordset(std::shared_ptr<PostgresConnection> connection, std::string cursor);

// Rows asked of the server at a time: few enough to hold no large part of a
// big result, many enough that the round trips cost little beside the rows.
inline constexpr int kPostgresBatchRows = 2000;

}  // namespace korvel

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

// Who sent a command ahead of need: the result is handed to it when it
// arrives, whoever asks for the connection next.
class PostgresReadAhead {
 public:
  virtual ~PostgresReadAhead() = default;
  // The command's result, failed or not: a failure is raised when the result is used.
  virtual void arrived(PostgresResult result) = 0;
};

class PostgresConnection {
 public:
  explicit PostgresConnection(pg_conn* handle) : handle_(handle) {}
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Runs every statement of the text; raises DatabaseError (3001) when one fails.
  PostgresResult run(const std::string& sql);
  // Runs the text as one statement: a text holding more is refused by the server.
  PostgresResult runOne(const std::string& sql);
  // Sends a command and returns at once, so the server works on it while the
  // caller does something else; its result goes to reader. A command that
  // cannot be sent is left unsent: the next command finds the reason.
  void sendAhead(const std::string& sql, PostgresReadAhead& reader);
  // Waits for the command sent ahead, if any, and hands its result over.
  void settleAhead();
  // Drops the command reader sent ahead, if it is still out, without handing it over.
  void forgetAhead(const PostgresReadAhead& reader);
  // Whether a transaction of the host's own (begun through Execute) is open.
  bool inTransaction();
  // A cursor name no other recordset of this connection uses.
  std::string newCursorName();
  // The result itself, or DatabaseError (3001): a lost connection says so, a
  // refused command gives the server's message.
  PostgresResult checked(PostgresResult result) const;
  // Ends the cursor; one that cannot be closed (the connection lost, the
  // host's transaction failed) ends with the session, and nothing is lost by that.
  void closeCursor(const std::string& name);

 private:
  [[noreturn]] void raiseFailure(const pg_result* result) const;
  void drain();

  pg_conn* handle_;
  unsigned long long cursors_ = 0;
  PostgresReadAhead* ahead_ = nullptr;
};

// A recordset over the declared cursor, which it closes at its end; it is on
// its first record.
RecordsetRef NewPostgresRecordset(std::shared_ptr<PostgresConnection> connection, std::string cursor);

// Rows asked of the server at a time: few enough to hold no large part of a
// big result, many enough that the round trips cost little beside the rows.
inline constexpr int kPostgresBatchRows = 1000;

}  // namespace korvel

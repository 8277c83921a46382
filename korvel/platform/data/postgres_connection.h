// One open PostgreSQL connection, shared by a database object and its
// recordsets so that a recordset keeps working after the host lets the
// database go. Every command goes through here, so every failure is told the
// same way: the server's own message for a refused command, and a lost
// connection named as lost.
#pragma once

#include <memory>
#include <string>

#include "korvel/platform/data/database.h"

struct pg_conn;
struct pg_result;

namespace korvel {

// Frees a libpq result (PQclear).
struct ClearResult {
  void operator()(pg_result* result) const;  // frees result
};
// A libpq result, freed with its owner.
using PostgresResult = std::unique_ptr<pg_result, ClearResult>;

// Who sent a command ahead of need: the result is handed to it when it
// arrives, whoever asks for the connection next.
class PostgresReadAhead {
 public:
  virtual ~PostgresReadAhead() = default;
  // The command's result, failed or not: a failure is raised when the result is used.
  virtual void arrived(PostgresResult result) = 0;
};

// Where a recordset's cursor lives. Outside a transaction of the host's it
// lives in a read-only transaction of the connection's own, which lasts while
// any such cursor is open and ends before the host's next statement; a
// transaction's end ends its cursors, which the recordsets then declare again.
// Inside the host's transaction it is held past the transaction's end.
struct CursorLife {
  bool own = false;  // in the connection's own transaction
  unsigned long long generation = 0;  // of the own transaction it was declared in
};

// The connection's handle and every command sent through it.
class PostgresConnection {
 public:
  // Takes over an open handle, which it finishes (PQfinish) when it ends.
  explicit PostgresConnection(pg_conn* handle) : handle_(handle) {}
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Runs every statement of the text; raises DatabaseError (3001) when one fails.
  PostgresResult run(const std::string& sql);
  // Runs the text as one statement: a text holding more is refused by the server.
  PostgresResult runOne(const std::string& sql);
  // A statement of the host's: the own transaction ends first, so the
  // statement runs as if no recordset were open.
  PostgresResult runHosts(const std::string& sql);
  // Sends a command and returns at once, so the server works on it while the
  // caller does something else; its result goes to reader. A command that
  // cannot be sent is left unsent: the next command finds the reason.
  void sendAhead(const std::string& sql, PostgresReadAhead& reader);
  // Waits for the command sent ahead, if any, and hands its result over.
  void settleAhead();
  // Drops the command reader sent ahead, if it is still out, without handing it over.
  void forgetAhead(const PostgresReadAhead& reader);

  // Declares a scrollable cursor over the host's query, as one statement.
  CursorLife declareCursor(const std::string& name, const std::string& query);
  bool cursorLives(const CursorLife& life) const { return !life.own || life.generation == generation_; }
  // Closes the cursor, and the own transaction with its last cursor. A cursor
  // that cannot be closed (the connection lost, the host's transaction failed)
  // ends with the session, and nothing is lost by that.
  void releaseCursor(const std::string& name, const CursorLife& life);
  // A cursor name no other recordset of this connection uses.
  std::string newCursorName();
  // The result itself, or DatabaseError (3001): a lost connection says so, a
  // refused command gives the server's message. A failure ends the own
  // transaction, which the server would refuse to go on with.
  PostgresResult checked(PostgresResult result);

 private:
  [[noreturn]] void raiseFailure(const pg_result* result) const;
  void drain();
  void endOwnTransaction();
  void ownTransactionEnded();

  pg_conn* handle_;
  unsigned long long cursors_ = 0;
  PostgresReadAhead* ahead_ = nullptr;
  bool ownTransaction_ = false;
  int ownCursors_ = 0;
  unsigned long long generation_ = 0;
};

// A recordset over the host's query (UTF-8), on its first record.
RecordsetRef NewPostgresRecordset(std::shared_ptr<PostgresConnection> connection, std::string query);
// The same query read in blocks (RecordBlocks), counted at once.
RecordBlocksRef NewPostgresRecordBlocks(std::shared_ptr<PostgresConnection> connection, std::string query);

// Rows asked of the server at a time: few enough to hold no large part of a
// big result, and that a batch fits the socket's buffer, so the server sends
// the next whole while the rows before are copied.
inline constexpr int kPostgresBatchRows = 1000;

}  // namespace korvel

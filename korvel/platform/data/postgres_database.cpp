// The database on a PostgreSQL server, reached by a libpq connection string.
//
// A query becomes a scrollable cursor on the server, and the recordset asks
// for its rows in batches, so the host's memory holds the rows it has copied
// and a batch or two, never the result again beside them. The cursor lives in
// a read-only transaction, so the server refuses a query that would change the
// database, as the SQLite database does; the transaction lasts only while
// cursors are open in it, and a statement the host runs ends it first (see
// CursorLife). A host that began a transaction of its own (Execute("BEGIN"))
// gets its cursor inside that one, seeing what the transaction sees.
//
// Opening waits at most kDefaultConnectTimeout seconds for the server unless
// the connection string sets connect_timeout itself. TCP keepalives are on
// with libpq's own default, but they start after the system's idle time, two
// hours on Linux: probes start after a minute here, and three unanswered ten
// seconds apart end the connection, so a network that vanishes under a load
// ends it with an error within about a minute and a half. The string's own
// keepalive settings win.

#include <cctype>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/libpq_library.h"
#include "korvel/platform/data/postgres_connection.h"

namespace korvel {

namespace {

constexpr const char* kDefaultConnectTimeout = "10";

// libpq's messages end in a newline and may continue on an indented line.
std::string oneLine(const char* message) {
  std::string line;
  for (const char* c = message ? message : ""; *c; ++c) {
    if (*c == '\n' || *c == '\t') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += *c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string textWithoutNul(StringView text, const char* what) {
  if (text.find(u'\0') != StringView::npos)
    raise(ErrorNumber::DatabaseError, std::string(what) + " holds a NUL character, which PostgreSQL cannot take");
  return toUtf8(text);
}

}  // namespace

void ClearResult::operator()(pg_result* result) const { libpq().PQclear(result); }

PostgresConnection::~PostgresConnection() { libpq().PQfinish(handle_); }

PostgresResult PostgresConnection::run(const std::string& sql) {
  settleAhead();
  return checked(PostgresResult(libpq().PQexec(handle_, sql.c_str())));
}

PostgresResult PostgresConnection::runOne(const std::string& sql) {
  settleAhead();
  return checked(PostgresResult(libpq().PQexecParams(handle_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)));
}

void PostgresConnection::sendAhead(const std::string& sql, PostgresReadAhead& reader) {
  settleAhead();
  if (libpq().PQsendQuery(handle_, sql.c_str())) ahead_ = &reader;
}

void PostgresConnection::settleAhead() {
  if (!ahead_) return;
  PostgresReadAhead& reader = *ahead_;
  ahead_ = nullptr;
  PostgresResult result(libpq().PQgetResult(handle_));
  drain();
  reader.arrived(std::move(result));
}

void PostgresConnection::forgetAhead(const PostgresReadAhead& reader) {
  if (ahead_ != &reader) return;
  ahead_ = nullptr;
  drain();
}

// A command's last result is followed by none; the connection takes the next command only then.
void PostgresConnection::drain() {
  const Libpq& pq = libpq();
  while (PGresult* rest = pq.PQgetResult(handle_)) pq.PQclear(rest);
}

PostgresResult PostgresConnection::runHosts(const std::string& sql) {
  endOwnTransaction();
  return run(sql);
}

namespace {

// The statements that give rows but that a cursor cannot hold.
bool givesRowsOutsideACursor(std::string word) {
  for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const char* statement : {"SHOW", "EXPLAIN", "INSERT", "UPDATE", "DELETE", "MERGE", "CALL", "COPY"})
    if (word == statement) return true;
  return false;
}

// The server's syntax error over a statement's first word, when the statement
// is one of those, says so; any other failure (a mistyped SELECT) goes on as
// it is. Called while e is being handled.
[[noreturn]] void raiseForDeclared(const Error& e, const std::string& query) {
  const std::size_t first = query.find_first_not_of(" \t\r\n(");
  const std::size_t end = query.find_first_of(" \t\r\n;(", first);
  std::string word = first == std::string::npos ? "" : query.substr(first, end - first);
  if (e.number() != ErrorNumber::DatabaseError || !givesRowsOutsideACursor(word) ||
      e.description() != "syntax error at or near \"" + word + "\"")
    throw;
  raise(ErrorNumber::DatabaseError,
        "PostgreSQL reads records through a cursor, which holds only a SELECT, VALUES, TABLE or WITH query; "
        "run other statements with Execute: " + e.description());
}

}  // namespace

CursorLife PostgresConnection::declareCursor(const std::string& name, const std::string& query) {
  settleAhead();
  PGTransactionStatusType status = libpq().PQtransactionStatus(handle_);
  try {
    if (!ownTransaction_ && (status == PQTRANS_INTRANS || status == PQTRANS_INERROR)) {
      runOne("DECLARE " + name + " SCROLL CURSOR WITH HOLD FOR " + query);
      return CursorLife{false, generation_};
    }
    if (!ownTransaction_) {
      run("BEGIN READ ONLY");
      ownTransaction_ = true;
    }
    runOne("DECLARE " + name + " SCROLL CURSOR FOR " + query);
  } catch (const Error& e) {
    raiseForDeclared(e, query);
  }
  ++ownCursors_;
  return CursorLife{true, generation_};
}

void PostgresConnection::releaseCursor(const std::string& name, const CursorLife& life) {
  settleAhead();
  const Libpq& pq = libpq();
  if (!cursorLives(life) || pq.PQstatus(handle_) != CONNECTION_OK) return;
  pq.PQclear(pq.PQexec(handle_, ("CLOSE " + name).c_str()));
  if (life.own && --ownCursors_ == 0) {
    // Read only: it can fail only with the connection, which the next command reports.
    pq.PQclear(pq.PQexec(handle_, "COMMIT"));
    ownTransactionEnded();
  }
}

void PostgresConnection::endOwnTransaction() {
  settleAhead();
  if (!ownTransaction_) return;
  run("COMMIT");
  ownTransactionEnded();
}

void PostgresConnection::ownTransactionEnded() {
  ownTransaction_ = false;
  ownCursors_ = 0;
  ++generation_;
}

std::string PostgresConnection::newCursorName() { return "korvel_records_" + std::to_string(++cursors_); }

PostgresResult PostgresConnection::checked(PostgresResult result) {
  const Libpq& pq = libpq();
  ExecStatusType status = pq.PQresultStatus(result.get());
  if (result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) return result;
  if (ownTransaction_) {
    if (pq.PQstatus(handle_) == CONNECTION_OK && pq.PQtransactionStatus(handle_) == PQTRANS_INERROR)
      pq.PQclear(pq.PQexec(handle_, "ROLLBACK"));
    ownTransactionEnded();
  }
  raiseFailure(result.get());
}

void PostgresConnection::raiseFailure(const pg_result* result) const {
  const Libpq& pq = libpq();
  if (pq.PQstatus(handle_) == CONNECTION_BAD)
    raise(ErrorNumber::DatabaseError,
          "lost the connection to the PostgreSQL server: " + oneLine(pq.PQerrorMessage(handle_)));
  if (const char* primary = result ? pq.PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr)
    raise(ErrorNumber::DatabaseError, primary);
  std::string message = oneLine(result ? pq.PQresultErrorMessage(result) : pq.PQerrorMessage(handle_));
  if (message.empty()) raise(ErrorNumber::OutOfMemory);  // libpq gives no result and no reason only then
  raise(ErrorNumber::DatabaseError, message);
}

namespace {

class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(std::shared_ptr<PostgresConnection> connection) : connection_(std::move(connection)) {}

  // The server runs the text as one statement and refuses a second one.
  RecordsetRef OpenRecordset(StringView sql) override {
    return NewPostgresRecordset(connection_, textWithoutNul(sql, "The SQL text"));
  }

  RecordBlocksRef OpenRecordBlocks(StringView sql) override {
    return NewPostgresRecordBlocks(connection_, textWithoutNul(sql, "The SQL text"));
  }

  void Execute(StringView sql) override { connection_->runHosts(textWithoutNul(sql, "The SQL text")); }

 private:
  std::shared_ptr<PostgresConnection> connection_;
};

}  // namespace

DatabaseRef OpenPostgresDatabase(StringView connectionString) {
  std::string conninfo = textWithoutNul(connectionString, "The connection string");
  const Libpq& pq = libpq();
  // Later entries override earlier ones: the string's own connect_timeout and
  // keepalives the defaults, UTF-8 the string's encoding.
  const char* keywords[] = {"connect_timeout", "keepalives",      "keepalives_idle", "keepalives_interval",
                            "keepalives_count", "dbname",          "client_encoding", nullptr};
  const char* values[] = {kDefaultConnectTimeout, "1", "60", "10", "3", conninfo.c_str(), "UTF8", nullptr};
  PGconn* handle = pq.PQconnectdbParams(keywords, values, 1);
  if (!handle) raise(ErrorNumber::OutOfMemory);
  auto connection = std::make_shared<PostgresConnection>(handle);
  // The server's notices have nowhere to go in a grid, and libpq would print them on the host's standard error.
  pq.PQsetNoticeProcessor(handle, [](void*, const char*) {}, nullptr);
  if (pq.PQstatus(handle) != CONNECTION_OK) {
    const char* name = pq.PQdb(handle);
    raise(ErrorNumber::DatabaseError, (name && *name ? "cannot open PostgreSQL database \"" + std::string(name) + "\": "
                                                     : std::string("cannot open the PostgreSQL database: ")) +
                                          oneLine(pq.PQerrorMessage(handle)));
  }
  // Values reach the cells in the forms the text rules read: ISO dates and
  // times, and reals with every digit that tells them apart.
  connection->run("SET DateStyle TO ISO, YMD; SET IntervalStyle TO postgres; SET extra_float_digits TO 3");
  return std::make_shared<PostgresDatabase>(std::move(connection));
}

}  // namespace korvel

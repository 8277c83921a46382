// What only a server database does: connecting, and losing the connection.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "testing/database_backends.h"
#include "testing/expect_error.h"
#include "testing/memory_limit.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::Backend;

void expectDatabaseError(const Error& e, const std::string& start, const std::string& part) {
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError) << e.description();
  EXPECT_EQ(e.description().rfind(start, 0), 0u) << e.description();
  EXPECT_NE(e.description().find(part), std::string::npos) << e.description();
}

// A socket that takes connections and never answers them, as a server that hangs would.
class SilentServer {
 public:
  explicit SilentServer(const std::filesystem::path& folder) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (folder / ".s.PGSQL.5432").string();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(socket_, 4), 0);
  }
  ~SilentServer() { ::close(socket_); }

 private:
  int socket_ = -1;
};

TEST(PostgresConnecting, WhereNoServerListensTheOpenNamesTheDatabaseAndTheReason) {
  testing::TempDir empty;
  struct Case {
    std::string connection, start, part;
  } cases[] = {
      {"host=" + empty.path().string() + " dbname=accounts", "cannot open PostgreSQL database \"accounts\": ",
       "No such file or directory"},
      {"postgresql://127.0.0.1:1/accounts", "cannot open PostgreSQL database \"accounts\": ", "Connection refused"},
      {"host=/nowhere dbname", "cannot open the PostgreSQL database: ", "missing \"=\" after \"dbname\""},
      {"postgresql://[nowhere/accounts", "cannot open the PostgreSQL database: ", "IPv6 host address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    expectDatabaseError(testing::errorRaisedBy([&] { OpenPostgresDatabase(fromUtf8(c.connection)); }), c.start, c.part);
  }
}

TEST(PostgresConnecting, AServerThatNeverAnswersIsGivenUpAfterTheConnectTimeout) {
  testing::TempDir folder;
  SilentServer server(folder.path());
  Error e = testing::errorRaisedBy([&] {
    OpenPostgresDatabase(fromUtf8("host=" + folder.path().string() + " dbname=accounts connect_timeout=2"));
  });
  expectDatabaseError(e, "cannot open PostgreSQL database \"accounts\": ", "timeout expired");
}

TEST(PostgresConnecting, ATextWithANulCharacterIsRefusedWhole) {
  Error e = testing::errorRaisedBy([&] { OpenPostgresDatabase(String(u"host=/nowhere") + u'\0' + u" dbname=x"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_NE(e.description().find("NUL"), std::string::npos) << e.description();
}

class PostgresServer : public ::testing::Test {
 protected:
  void SetUp() override {
    KORVEL_SKIP_WITHOUT(Backend::Postgres);
    test.emplace(Backend::Postgres);
    db = test->database;
  }
  static std::string tcp() { return std::getenv("KORVEL_TEST_POSTGRES_TCP"); }
  static std::string password() { return std::getenv("KORVEL_TEST_POSTGRES_PASSWORD"); }

  std::optional<testing::TestDatabase> test;
  DatabaseRef db;
};

TEST_F(PostgresServer, AWrongPasswordOrAnUnknownDatabaseIsRefusedWithTheServersReason) {
  struct Case {
    std::string connection, start, part;
  } cases[] = {
      {tcp() + " password=wrong", "cannot open PostgreSQL database \"korvel_test\": ",
       "password authentication failed for user \"korvel_password\""},
      {*testing::testPostgres() + " dbname=korvel_nowhere", "cannot open PostgreSQL database \"korvel_nowhere\": ",
       "database \"korvel_nowhere\" does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    expectDatabaseError(testing::errorRaisedBy([&] { OpenPostgresDatabase(fromUtf8(c.connection)); }), c.start, c.part);
  }
  auto records = OpenPostgresDatabase(fromUtf8(tcp() + " password=" + password()))->OpenRecordset(u"SELECT current_user");
  EXPECT_EQ(records->get_Fields()(0).text(), u"korvel_password") << "the right password is let in";
}

// The server ends the session (an administrator, a restart) while a result
// is being read: every later step says the connection is lost, none hangs.
TEST_F(PostgresServer, ALostConnectionIsReportedByEveryStepAfterIt) {
  db->Execute(u"CREATE TABLE many AS SELECT generate_series(1, 4500) AS i");
  auto records = db->OpenRecordset(u"SELECT i FROM many ORDER BY i");
  String session = db->OpenRecordset(u"SELECT pg_backend_pid()")->get_Fields()(0).text();
  test->open()->Execute(u"SELECT pg_terminate_backend(" + session + u", 10000)");
  Error lost = testing::errorRaisedBy([&] {
    while (!records->get_EOF()) records->MoveNext();
  });
  expectDatabaseError(lost, "lost the connection to the PostgreSQL server: ", "terminating connection");
  EXPECT_TRUE(records->get_EOF());
  for (auto step : std::vector<std::function<void()>>{[&] { db->OpenRecordset(u"SELECT 1"); },
                                                      [&] { db->Execute(u"SELECT 1"); }}) {
    expectDatabaseError(testing::errorRaisedBy(step), "lost the connection to the PostgreSQL server: ", "");
  }
}

// The process's open sockets, by descriptor.
std::set<int> socketDescriptors() {
  std::set<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target.string().rfind("socket:", 0) == 0) found.insert(std::stoi(entry.path().filename().string()));
  }
  return found;
}

int socketOption(int socket, int level, int option) {
  int value = -1;
  socklen_t size = sizeof value;
  EXPECT_EQ(::getsockopt(socket, level, option, &value, &size), 0);
  return value;
}

// The system's keepalives start after two idle hours; the connection's own
// start after a minute, and a string's own settings win. Read off the socket
// a TCP connection opened.
TEST_F(PostgresServer, TcpKeepalivesEndAVanishedNetworkWithinMinutes) {
  struct Case {
    std::string settings;
    int on, idle, interval, count;
  } cases[] = {
      {"", 1, 60, 10, 3},
      {" keepalives_idle=5 keepalives_count=9", 1, 5, 10, 9},
      {" keepalives=0", 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const std::set<int> before = socketDescriptors();
    DatabaseRef server = OpenPostgresDatabase(fromUtf8(tcp() + " password=" + password() + c.settings));
    std::vector<int> opened;
    for (int fd : socketDescriptors())
      if (!before.count(fd)) opened.push_back(fd);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(socketOption(opened[0], SOL_SOCKET, SO_KEEPALIVE), c.on);
    if (!c.on) continue;
    EXPECT_EQ(socketOption(opened[0], IPPROTO_TCP, TCP_KEEPIDLE), c.idle);
    EXPECT_EQ(socketOption(opened[0], IPPROTO_TCP, TCP_KEEPINTVL), c.interval);
    EXPECT_EQ(socketOption(opened[0], IPPROTO_TCP, TCP_KEEPCNT), c.count);
  }
}

// A server that keeps the connection open but stops answering is bounded by
// the connection string's statement_timeout, as the README shows.
TEST_F(PostgresServer, AStatementTimeoutInTheConnectionStringEndsAQueryThatHangs) {
  DatabaseRef bounded =
      OpenPostgresDatabase(fromUtf8(*testing::testPostgres() + " options='-c statement_timeout=200'"));
  Error e = testing::errorRaisedBy([&] { bounded->OpenRecordset(u"SELECT pg_sleep(30)"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description(), "canceling statement due to statement timeout");
}

// What the read-only transaction stops and what it does not, as the README
// says: table writes and sequences are refused, a large object is made.
TEST_F(PostgresServer, AQueryThatWouldWriteIsRefusedByTheServer) {
  db->Execute(u"CREATE SEQUENCE tickets");
  Error e = testing::errorRaisedBy([&] { db->OpenRecordset(u"SELECT nextval('tickets')"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description(), "cannot execute nextval() in a read-only transaction");
  EXPECT_EQ(db->OpenRecordset(u"SELECT last_value FROM tickets")->get_Fields()(0).text(), u"1");
  EXPECT_EQ(db->OpenRecordset(u"SELECT is_called FROM tickets")->get_Fields()(0).text(), u"False");

  db->Execute(u"CREATE TABLE kept (x integer)");
  db->Execute(u"CREATE FUNCTION put() RETURNS integer LANGUAGE sql AS 'INSERT INTO kept VALUES (1) RETURNING x'");
  e = testing::errorRaisedBy([&] { db->OpenRecordset(u"SELECT put()"); });
  EXPECT_EQ(e.description(), "cannot execute INSERT in a read-only transaction");
  String made = db->OpenRecordset(u"SELECT lo_from_bytea(0, 'kept')")->get_Fields()(0).text();
  EXPECT_EQ(db->OpenRecordset(u"SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + made)
                ->get_Fields()(0)
                .text(),
            u"1");
  db->Execute(u"SELECT lo_unlink(" + made + u")");
}

// Records are read through a cursor: a statement it cannot hold is refused
// saying so, where the server says only that the first word is a syntax error.
TEST_F(PostgresServer, AStatementACursorCannotHoldIsRefusedSayingWhy) {
  const std::string why = "PostgreSQL reads records through a cursor, which holds only a SELECT, VALUES, TABLE or "
                          "WITH query; run other statements with Execute: syntax error at or near ";
  struct Case {
    const char16_t* sql;
    std::string said;
  };
  for (const Case& c : {Case{u"SHOW server_version", why + "\"SHOW\""}, Case{u" explain SELECT 1", why + "\"explain\""}}) {
    Error e = testing::errorRaisedBy([&] { db->OpenRecordset(c.sql); });
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
    EXPECT_EQ(e.description(), c.said);
    e = testing::errorRaisedBy([&] { db->OpenRecordBlocks(c.sql); });
    EXPECT_EQ(e.description(), c.said);
  }
  for (const Case& c : {Case{u"SELECT FROM WHERE", "syntax error at or near \"WHERE\""},
                        Case{u"SELEC 1", "syntax error at or near \"SELEC\""}}) {
    Error e = testing::errorRaisedBy([&] { db->OpenRecordset(c.sql); });
    EXPECT_EQ(e.description(), c.said) << "a mistyped query keeps the server's own message";
  }
  EXPECT_EQ(db->OpenRecordset(u"SELECT 1")->get_Fields()(0).text(), u"1");
}

// The README's role for untrusted queries reads and cannot leave a trace.
TEST_F(PostgresServer, ARoleThatMayOnlyReadCannotMakeALargeObject) {
  const String schema = db->OpenRecordset(u"SELECT current_schema()")->get_Fields()(0).text();
  const String role = u"reader_" + schema;
  db->Execute(u"CREATE TABLE shown (x integer); INSERT INTO shown VALUES (7)");
  db->Execute(u"CREATE ROLE " + role + u" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE");
  db->Execute(u"GRANT USAGE ON SCHEMA " + schema + u" TO " + role);
  db->Execute(u"GRANT SELECT ON ALL TABLES IN SCHEMA " + schema + u" TO " + role);
  db->Execute(u"REVOKE EXECUTE ON FUNCTION lo_from_bytea(oid, bytea), lo_create(oid), lo_creat(integer) FROM PUBLIC");
  DatabaseRef reader = OpenPostgresDatabase(fromUtf8(*testing::testPostgres() + " user=" + toUtf8(role)));
  EXPECT_EQ(reader->OpenRecordset(u"SELECT x FROM " + schema + u".shown")->get_Fields()(0).text(), u"7");
  for (const char16_t* query : {u"SELECT lo_from_bytea(0, 'x')", u"SELECT lo_create(0)", u"SELECT lo_creat(-1)"})
    EXPECT_EQ(testing::errorRaisedBy([&] { reader->OpenRecordset(query); }).description().rfind("permission denied", 0),
              0u)
        << toUtf8(query);
  reader.reset();
  db->Execute(u"REVOKE ALL ON ALL TABLES IN SCHEMA " + schema + u" FROM " + role);
  db->Execute(u"REVOKE ALL ON SCHEMA " + schema + u" FROM " + role);
  db->Execute(u"DROP ROLE " + role);
}

TEST_F(PostgresServer, AHostsOwnTransactionIsWhatItsQueriesSee) {
  db->Execute(u"CREATE TABLE t (x INTEGER)");
  db->Execute(u"BEGIN; INSERT INTO t VALUES (7)");
  EXPECT_EQ(db->OpenRecordset(u"SELECT x FROM t")->get_Fields()(0).text(), u"7");
  db->Execute(u"ROLLBACK");
  EXPECT_TRUE(db->OpenRecordset(u"SELECT x FROM t")->get_EOF());
}

TEST_F(PostgresServer, ARefusedQueryInsideAHostsTransactionLeavesItToTheHost) {
  db->Execute(u"BEGIN");
  EXPECT_EQ(testing::errorRaisedBy([&] { db->OpenRecordset(u"SELECT * FROM nowhere"); }).description(),
            "relation \"nowhere\" does not exist");
  EXPECT_EQ(testing::errorRaisedBy([&] { db->OpenRecordset(u"SELECT 1"); }).description(),
            "current transaction is aborted, commands ignored until end of transaction block");
  db->Execute(u"ROLLBACK");
  EXPECT_EQ(db->OpenRecordset(u"SELECT 1")->get_Fields()(0).text(), u"1");
}

TEST_F(PostgresServer, AQueryWithANulCharacterIsRefusedWhole) {
  Error e = testing::errorRaisedBy([&] { db->OpenRecordset(String(u"SELECT 1") + u'\0' + u"; DROP TABLE x"); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_NE(e.description().find("NUL"), std::string::npos) << e.description();
}

// A value the server cannot compute ends the records where it stands;
// counting meets it before any record is copied, and the database works on.
TEST_F(PostgresServer, AValueTheServerCannotComputeEndsTheRecordsThere) {
  const char16_t* sql = u"SELECT 1 / (i - 3000) AS share FROM generate_series(1, 4500) AS i";
  auto counted = db->OpenRecordset(sql);
  Error e = testing::errorRaisedBy([&] { counted->MoveLast(); });
  EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
  EXPECT_EQ(e.description(), "division by zero");
  auto read = db->OpenRecordset(sql);
  Long records = 0;
  e = testing::errorRaisedBy([&] {
    for (; !read->get_EOF(); read->MoveNext()) ++records;
  });
  EXPECT_EQ(e.description(), "division by zero");
  EXPECT_GT(records, 0);
  EXPECT_LT(records, 3000);
  EXPECT_TRUE(read->get_EOF());
  EXPECT_EQ(db->OpenRecordset(u"SELECT 2")->get_Fields()(0).text(), u"2");
}

// A statement the host runs while a recordset is half read runs as if none
// were open (a write is not refused), and the records go on where they stood,
// the query run again.
TEST_F(PostgresServer, AHostsStatementBetweenMovesRunsAndTheRecordsGoOn) {
  db->Execute(u"CREATE TABLE many AS SELECT generate_series(1, 4500) AS i");
  auto records = db->OpenRecordset(u"SELECT i FROM many ORDER BY i");
  for (int moved = 0; moved < 1500; ++moved) records->MoveNext();
  db->Execute(u"INSERT INTO many VALUES (9999)");
  std::vector<String> rest;
  for (; !records->get_EOF(); records->MoveNext()) rest.push_back(records->get_Fields()(0).text());
  ASSERT_EQ(rest.size(), 3001u);
  EXPECT_EQ(rest.front(), u"1501");
  EXPECT_EQ(rest[2999], u"4500");
  EXPECT_EQ(rest.back(), u"9999");
}

// A refused query ends the transaction the open recordsets' cursors live in;
// they go on where they stood, the query run again.
TEST_F(PostgresServer, ARefusedQueryLeavesTheOpenRecordsetsGoingOn) {
  db->Execute(u"CREATE TABLE many AS SELECT generate_series(1, 4500) AS i");
  auto records = db->OpenRecordset(u"SELECT i FROM many ORDER BY i");
  records->MoveLast();
  records->MoveFirst();
  for (int moved = 0; moved < 1500; ++moved) records->MoveNext();
  EXPECT_EQ(testing::errorRaisedBy([&] { db->OpenRecordset(u"SELECT * FROM nowhere"); }).description(),
            "relation \"nowhere\" does not exist");
  Long expected = 1501;
  for (; !records->get_EOF(); records->MoveNext())
    ASSERT_EQ(records->get_Fields()(0).text(), integerText(expected++));
  EXPECT_EQ(expected, 4501);
}

// The transaction a cursor lives in is open only while rows are left to send:
// a recordset read to its end holds nothing on the server.
TEST_F(PostgresServer, ARecordsetReadToItsEndHoldsNoTransaction) {
  db->Execute(u"CREATE TABLE many AS SELECT generate_series(1, 4500) AS i");
  String session = db->OpenRecordset(u"SELECT pg_backend_pid()")->get_Fields()(0).text();
  DatabaseRef watcher = test->open();
  auto state = [&] {
    return watcher->OpenRecordset(u"SELECT state FROM pg_stat_activity WHERE pid = " + session)->get_Fields()(0).text();
  };
  auto records = db->OpenRecordset(u"SELECT i FROM many ORDER BY i");
  records->MoveLast();  // and nothing sent ahead is out while the state is read
  EXPECT_EQ(state(), u"idle in transaction");
  records->MoveFirst();
  while (!records->get_EOF()) records->MoveNext();
  EXPECT_EQ(state(), u"idle");
  EXPECT_EQ(records->get_RecordCount(), 4500);
}

// The whole result as libpq holds it would take several times the headroom;
// the batches take a small part of it.
TEST_F(PostgresServer, AMillionRecordsAreReadWithoutHoldingThem) {
  if (auto why = testing::memoryLimitUnavailable()) GTEST_SKIP() << *why;
  testing::expectRightUnderMemoryLimit(16 * testing::MiB, [&]() -> std::string {
    auto records = db->OpenRecordset(u"SELECT i, 'record ' || i AS t FROM generate_series(1, 1000000) AS i");
    records->MoveLast();
    if (records->get_AbsolutePosition() != 999999) return "counted " + std::to_string(records->get_AbsolutePosition());
    records->MoveFirst();
    Long read = 0;
    for (; !records->get_EOF(); records->MoveNext())
      if (records->get_Fields()(1).text() != u"record " + integerText(++read)) return "record " + std::to_string(read);
    return read == 1000000 ? "" : "read " + std::to_string(read);
  });
}

}  // namespace
}  // namespace korvel

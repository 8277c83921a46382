/*
 * Gives a test its own SQLite file or PostgreSQL schema. The constructor stores in name_ what
 * OpenDatabase needs, so open() reaches the same database again. The Postgres path requires
 * KORVEL_TEST_POSTGRES to be set.
 */
#include "testing/database_backends.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"

namespace korvel::testing {

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::optional<std::string> testPostgres() {
  const char* server = std::getenv("KORVEL_TEST_POSTGRES");
  if (!server || !*server) return std::nullopt;
  return std::string(server);
}

std::string whyNoTestPostgres() {
  // Passing an error code makes a missing folder an empty range instead of an exception.
  std::error_code error;
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
    if (std::filesystem::exists(version.path() / "bin" / "initdb"))
      return "no test PostgreSQL server running: run the tests through scripts/test.sh or scripts/with-postgres.sh";
  return "the PostgreSQL server is not installed (Debian package postgresql): no test server to run on";
}

namespace {

// The process id separates test programs running together, the counter databases within one:
// process 812 makes test_812_1, then test_812_2.
std::string newSchemaName() {
  static int made = 0;
  return "test_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
}

}  // namespace

TestDatabase::TestDatabase(Backend backend) {
  if (backend == Backend::Sqlite) {
    name_ = (dir_ / "test.db").string();
    database = OpenSqliteDatabase(fromPathBytes(name_), true);
    return;
  }
  std::string server = testPostgres().value();
  schema_ = newSchemaName();
  OpenPostgresDatabase(fromUtf8(server))->Execute(fromUtf8("CREATE SCHEMA " + schema_));
  // The search path travels in the string, so open() lands in the schema too.
  name_ = server + " options='-c search_path=" + schema_ + "'";
  database = open();
}

TestDatabase::~TestDatabase() {
  // Released first, since locks of an open transaction would block the drop.
  database.reset();
  if (schema_.empty()) return;
  // An error escaping a destructor would end the program.
  try {
    OpenPostgresDatabase(fromUtf8(*testPostgres()))->Execute(fromUtf8("DROP SCHEMA " + schema_ + " CASCADE"));
  } catch (const Error& e) {
    ADD_FAILURE() << "the test schema " << schema_ << " stays: " << e.description();
  }
}

DatabaseRef TestDatabase::open() const { return OpenDatabase(fromPathBytes(name_)); }

}  // namespace korvel::testing

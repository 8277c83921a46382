// The databases the loading and binding tests run on, each behind the same
// interface: a new SQLite file, or a schema of its own on the test PostgreSQL
// server that scripts/test.sh starts (KORVEL_TEST_POSTGRES). A test on a
// missing server says why and is skipped.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "korvel/platform/data/database.h"
#include "testing/temp_dir.h"

namespace korvel::testing {

enum class Backend { Sqlite, Postgres };

inline constexpr Backend kBackends[] = {Backend::Sqlite, Backend::Postgres};

// "Sqlite" or "Postgres", for the names of value-parameterised tests.
std::string backendName(const ::testing::TestParamInfo<Backend>& info);

// The test server's connection string (trusted, over its socket), or none.
std::optional<std::string> testPostgres();
// Why there is no test server: the packages missing, or the server not started.
std::string whyNoTestPostgres();

// Skips the test where the backend's server is not there.
#define KORVEL_SKIP_WITHOUT(backend)                                                            \
  if ((backend) == ::korvel::testing::Backend::Postgres && !::korvel::testing::testPostgres()) \
  GTEST_SKIP() << ::korvel::testing::whyNoTestPostgres()

// An empty database of one backend for one test: a file in a folder of its
// own, or a new schema first on the connection's search path, dropped at the end.
class TestDatabase {
 public:
  explicit TestDatabase(Backend backend);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // What a host gives OpenDatabase to reach it: the file's path or a connection string.
  const std::string& name() const { return name_; }
  // Opens another connection to it.
  DatabaseRef open() const;

  DatabaseRef database;

 private:
  TempDir dir_;
  std::string schema_;
  std::string name_;
};

}  // namespace korvel::testing

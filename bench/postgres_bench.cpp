// Loading a 100,000-record query from the PostgreSQL server the test script
// starts (scripts/with-postgres.sh build/bench/korvel_bench), through
// Show_Record and through RecordSet, each against libpq reading the same
// query whole and copying every value as text into a vector. Without a server
// both are skipped with the reason.
#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

#include "bench/bench_support.h"
#include "bench/sample_query.h"
#include "bench/show_record_measure.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "testing/database_backends.h"

namespace korvel::bench {
namespace {

constexpr int kRecords = 100000;

// The mixed records in a schema of this run's own on the server, made once.
const testing::TestDatabase& mixedRecordsOnServer() {
  static testing::TestDatabase server(testing::Backend::Postgres);
  static const bool filled = [] {
    server.database->Execute(u"CREATE TABLE records (id INTEGER, name TEXT, city TEXT, amount DOUBLE PRECISION, "
                             u"qty INTEGER, code TEXT, note TEXT, flag INTEGER)");
    server.database->Execute(
        u"INSERT INTO records SELECT i, 'Customer ' || i, "
        u"CASE i % 4 WHEN 0 THEN 'Zürich' WHEN 1 THEN 'Oslo' WHEN 2 THEN 'Lisboa' ELSE 'Kraków' END, "
        u"(i * 1.25 + 0.1)::float8, i % 97, 'K' || lpad(i::text, 6, '0'), "
        u"CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || (i % 13) END, i % 2 FROM generate_series(1, " +
        integerText(kRecords) + u") AS i");
    server.database->Execute(u"ANALYZE records");
    return true;
  }();
  (void)filled;
  return server;
}

// libpq at its plainest: the whole result in one reply, every value copied out.
class WholeResultReader {
 public:
  explicit WholeResultReader(const std::string& connection) : handle_(PQconnectdb(connection.c_str()), PQfinish) {
    if (PQstatus(handle_.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(handle_.get()));
  }
  std::vector<std::string> read(const char* sql) const {
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(handle_.get(), sql), PQclear);
    std::vector<std::string> out;
    int rows = PQntuples(result.get()), columns = PQnfields(result.get());
    out.reserve(std::size_t(rows) * std::size_t(columns));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        out.emplace_back(PQgetvalue(result.get(), r, c), std::size_t(PQgetlength(result.get(), r, c)));
    return out;
  }

 private:
  std::unique_ptr<PGconn, decltype(&PQfinish)> handle_;
};

bool skippedWithoutServer(benchmark::State& state) {
  if (testing::testPostgres()) return false;
  state.SkipWithError(testing::whyNoTestPostgres().c_str());
  return true;
}

void BM_ShowRecordPostgres(benchmark::State& state) {
  if (skippedWithoutServer(state)) return;
  releaseFreedMemory();
  const testing::TestDatabase& server = mixedRecordsOnServer();
  const WholeResultReader reader(server.name());
  const std::string sql = toUtf8(kMixedQuery);
  showRecordAgainstLimit(state, server.open(), kRecords, [&]() -> Limit {
    auto texts = std::make_shared<std::vector<std::string>>();
    return [&, texts] { *texts = reader.read(sql.c_str()); };
  }, false);
}
BENCHMARK(BM_ShowRecordPostgres)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BindRecordsetPostgres(benchmark::State& state) {
  if (skippedWithoutServer(state)) return;
  releaseFreedMemory();
  const testing::TestDatabase& server = mixedRecordsOnServer();
  const WholeResultReader reader(server.name());
  const std::string sql = toUtf8(kMixedQuery);
  DatabaseRef db = server.open();
  headless::Form form;
  auto& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
  againstLimit(
      state, [&] { control.put_Rows(2); }, [&] { benchmark::DoNotOptimize(reader.read(sql.c_str())); },
      [&] { control.putref_RecordSet(db->OpenRecordset(kMixedQuery)); });
  if (control.get_Rows() != kRecords + 1) state.SkipWithError("the grid did not load every record");
}
BENCHMARK(BM_BindRecordsetPostgres)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace korvel::bench

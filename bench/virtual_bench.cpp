// Virtual rows over a table of 10,000,000 records, made by the benchmark
// itself on SQLite and, under scripts/with-postgres.sh, on the PostgreSQL
// server: opening and painting the first screen against a plain LIMIT query
// for that screen; jumping near the end against a plain query for the same
// screen there; and the memory of the open against the same at 100,000
// records. "Painting" reads every visible cell's text as a view does.
#include <map>
#include <memory>

#include "bench/bench_support.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "testing/database_backends.h"

namespace korvel::bench {
namespace {

using testing::Backend;

constexpr Long kManyRecords = 10000000;
constexpr Long kFewRecords = 100000;
constexpr Long kJumpTo = 9990000;

String tableOf(Long records) { return u"records_" + integerText(records); }

// The tables of 100,000 and 10,000,000 records on one backend, made once a run.
testing::TestDatabase& databaseWithTables(Backend backend) {
  static std::map<Backend, std::unique_ptr<testing::TestDatabase>> made;
  auto& db = made[backend];
  if (db) return *db;
  db = std::make_unique<testing::TestDatabase>(backend);
  // Every scan from the table's start: the server would start one of a large
  // table where the last left off, and show other records on the first screen.
  if (backend == Backend::Postgres) db->database->Execute(u"SET synchronize_seqscans = off");
  for (Long records : {kFewRecords, kManyRecords}) {
    const String table = tableOf(records), count = integerText(records);
    db->database->Execute(u"CREATE TABLE " + table + u" (id INTEGER, name TEXT, city TEXT, amount DOUBLE PRECISION)");
    const String values = u"i, 'Customer ' || i, CASE i % 4 WHEN 0 THEN 'Zürich' WHEN 1 THEN 'Oslo' "
                          u"WHEN 2 THEN 'Lisboa' ELSE 'Kraków' END, i * 1.25";
    db->database->Execute(backend == Backend::Postgres
                              ? u"INSERT INTO " + table + u" SELECT " + values + u" FROM generate_series(1, " + count +
                                    u") AS i"
                              : u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + count +
                                    u") INSERT INTO " + table + u" SELECT " + values + u" FROM s");
    if (backend == Backend::Postgres) db->database->Execute(u"ANALYZE " + table);
  }
  return *db;
}

bool skippedWithout(benchmark::State& state, Backend backend) {
  if (backend != Backend::Postgres || testing::testPostgres()) return false;
  state.SkipWithError(testing::whyNoTestPostgres().c_str());
  return true;
}

// Reads every cell on screen, as a view painting the grid does.
std::size_t paint(const FlexGrid& grid) {
  FlexGrid::VisibleLines lines = grid.visibleLines();
  std::size_t chars = 0;
  auto paintRows = [&](LineSpan rows) {
    for (Long r = rows.first; r <= rows.last; ++r)
      for (LineSpan cols : {lines.fixedCols, lines.cols})
        for (Long c = cols.first; c <= cols.last; ++c) chars += grid.cellText(r, c).size();
  };
  paintRows(lines.fixedRows);
  paintRows(lines.rows);
  return chars;
}

// A plain query for one screen of records, each value read into a cell's text and "painted".
std::size_t paintQuery(Database& db, const String& sql) {
  RecordsetRef records = db.OpenRecordset(sql);
  Fields& fields = records->get_Fields();
  std::size_t chars = 0;
  String text;
  CellText cell;
  for (; !records->get_EOF(); records->MoveNext())
    for (Long i = 0; i < fields.get_Count(); ++i) {
      fields(i).readText(text);
      cell.assign(text);
      chars += cell.size();
    }
  return chars;
}

struct Shown {
  headless::Form form;
  VerazerOvoz& control = form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight);
};

Long screenRows(Shown& shown) {
  FlexGrid::VisibleLines lines = shown.control.grid().visibleLines();
  return lines.rows.last - lines.rows.first + 1;
}

void BM_VirtualOpen(benchmark::State& state) {
  const Backend backend = Backend(state.range(1));
  if (skippedWithout(state, backend)) return;
  const Long records = Long(state.range(0));
  DatabaseRef db = databaseWithTables(backend).database;
  const String table = tableOf(records);
  std::size_t sink = 0;
  Shown sized;
  sized.control.ShowVirtual(db, u"SELECT * FROM " + table);
  const String screen = u"SELECT * FROM " + table + u" LIMIT " + integerText(screenRows(sized));
  double count = 1e9;
  againstLimit(
      state, [] { releaseFreedMemory(); }, [&] { sink += paintQuery(*db, screen); }, [] { releaseFreedMemory(); },
      [&] {
        Shown shown;
        shown.control.ShowVirtual(db, u"SELECT * FROM " + table);
        sink += paint(shown.control.grid());
      });
  // What the exact count alone costs, so the figure can be read beside it.
  for (int i = 0; i < 3; ++i)
    count = std::min(count, secondsOf([&] { sink += paintQuery(*db, u"SELECT count(*) FROM " + table); }));
  state.counters["count_ms"] = count * 1000;
  state.counters["vs_limit_and_count"] =
      state.counters["subject_ms"] / (state.counters["limit_ms"] + state.counters["count_ms"]);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_VirtualOpen)
    ->Args({kManyRecords, int(Backend::Sqlite)})
    ->Args({kManyRecords, int(Backend::Postgres)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_VirtualJump(benchmark::State& state) {
  const Backend backend = Backend(state.range(0));
  if (skippedWithout(state, backend)) return;
  DatabaseRef db = databaseWithTables(backend).database;
  const String table = tableOf(kManyRecords);
  std::unique_ptr<Shown> shown;
  std::size_t sink = 0;
  auto open = [&] {
    shown = std::make_unique<Shown>();
    shown->control.ShowVirtual(db, u"SELECT * FROM " + table);
    sink += paint(shown->control.grid());
  };
  open();
  const String screen = u"SELECT * FROM " + table + u" LIMIT " + integerText(screenRows(*shown)) + u" OFFSET " +
                        integerText(kJumpTo - 1);
  againstLimit(
      state, [] {}, [&] { sink += paintQuery(*db, screen); }, open,
      [&] {
        shown->control.grid().put_TopRow(kJumpTo);
        sink += paint(shown->control.grid());
      });
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_VirtualJump)
    ->Arg(int(Backend::Sqlite))
    ->Arg(int(Backend::Postgres))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The heap an open grid holds once it has painted its first screen, at each
// size (the same records on screen); mem_vs_limit is the large one's over the
// small one's, the least of three opens each.
void BM_VirtualMemory(benchmark::State& state) {
  const Backend backend = Backend(state.range(0));
  if (skippedWithout(state, backend)) return;
  DatabaseRef db = databaseWithTables(backend).database;
  auto heldBy = [&](Long records) {
    releaseFreedMemory();
    const std::size_t before = heapInUse();
    Shown shown;
    shown.control.ShowVirtual(db, u"SELECT * FROM " + tableOf(records));
    benchmark::DoNotOptimize(paint(shown.control.grid()));
    return double(heapInUse() - before);
  };
  double few = 1e18, many = 1e18;
  for (auto _ : state) {
    few = std::min(few, heldBy(kFewRecords));
    many = std::min(many, heldBy(kManyRecords));
  }
  state.counters["mem_vs_limit"] = many / few;
  state.counters["few_MB"] = few / 1e6;
  state.counters["many_MB"] = many / 1e6;
}
BENCHMARK(BM_VirtualMemory)
    ->Arg(int(Backend::Sqlite))
    ->Arg(int(Backend::Postgres))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace korvel::bench

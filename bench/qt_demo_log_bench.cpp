// The demo form's event log under a load: Show_Record of 150,000 records of
// 8 fields on the record grid of a Qt form (offscreen) with the demo's log as
// its event sink, against the limit of the same load on the same form with no
// sink. The log's runs of events must keep the sink's cost small.
#include <QPlainTextEdit>

#include <chrono>
#include <filesystem>
#include <string>

#include "apps/demo/event_log.h"
#include "bench/bench_support.h"
#include "bench/qt_application.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/qt/form.h"
#include "korvel/recordgrid/Tessel.h"

namespace korvel::bench {
namespace {

constexpr int Records = 150000;

DatabaseRef recordsDatabase() {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "korvel_bench_demo_log.db";
  std::filesystem::remove(path);
  DatabaseRef database = OpenSqliteDatabase(fromUtf8(path.string()), true);
  database->Execute(
      u"CREATE TABLE people (id INTEGER, name TEXT, city TEXT, balance REAL, joined TEXT, notes TEXT, "
      u"rating TEXT, active INTEGER)");
  database->Execute(fromUtf8(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(Records) +
      ") INSERT INTO people SELECT i, 'Name ' || i, 'City ' || (i % 97), i * 1.25, '2024-01-' || (10 + i % 18), "
      "'note ' || (i % 13), char(65 + i % 3), i % 2 FROM n"));
  return database;
}

void BM_DemoShowRecordLogged(benchmark::State& state) {
  needApplication();
  DatabaseRef database = recordsDatabase();
  qt::Form form;
  Tessel& grid = form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
  grid.put_DataName(database);
  QPlainTextEdit pane;
  demo::EventLog log(pane);
  demo::RecordGridLog sink(log);
  auto load = [&](TesselEvents* events) {
    grid.setEvents(events);
    auto start = std::chrono::steady_clock::now();
    grid.Show_Record(u"SELECT * FROM people");
    log.flush();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    grid.setEvents(nullptr);
    return took.count();
  };
  double logged = 0, limit = 0;
  for (auto _ : state) {
    logged += load(&sink);
    state.PauseTiming();
    limit += load(nullptr);
    state.ResumeTiming();
  }
  state.counters["lines"] = double(pane.document()->blockCount());
  state.counters["vs_limit"] = logged / limit;
}
BENCHMARK(BM_DemoShowRecordLogged)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace korvel::bench

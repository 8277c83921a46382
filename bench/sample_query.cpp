/*
 * Prepares input for the loading and sorting benchmarks: a SQLite file filled by one recursive
 * query, a bare sqlite3 read of a query as text, and a repeatable list of sort keys. The read
 * packs its values into one byte buffer with end offsets. A sizing pass over the same query lets a
 * later read append into room already reserved.
 */
#include "bench/sample_query.h"

#include <map>
#include <random>
#include <stdexcept>

#include "korvel/platform/base/text.h"
#include "testing/temp_dir.h"

namespace korvel::bench {

std::string mixedRecordsDatabase(int records) {
  static std::map<int, std::string> made;
  if (auto it = made.find(records); it != made.end()) return it->second;
  // A folder of this run's own: runs side by side must not share a database.
  static const testing::TempDir folder;
  std::string path = (folder / ("records-" + std::to_string(records) + ".db")).string();
  DatabaseRef db = OpenSqliteDatabase(fromUtf8(path), true);
  db->Execute(u"CREATE TABLE records (id INTEGER, name TEXT, city TEXT, amount REAL, qty INTEGER, code TEXT, "
              u"note TEXT, flag INTEGER)");
  // Each column follows from i: record 5 gets 'Oslo', 6.35, 'K000005' and a Null note.
  db->Execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
              integerText(records) +
              u") INSERT INTO records SELECT i, 'Customer ' || i, "
              u"CASE i % 4 WHEN 0 THEN 'Zürich' WHEN 1 THEN 'Oslo' WHEN 2 THEN 'Lisboa' ELSE 'Kraków' END, "
              u"i * 1.25 + 0.1, i % 97, printf('K%06d', i), CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || (i % 13) END, "
              u"i % 2 FROM n");
  // Recorded only after both statements succeed, so a throw leaves no path to a half-filled file.
  made[records] = path;
  return path;
}

void stepAsText(const std::string& path, const char* sql, SteppedTexts& out) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) throw std::runtime_error("open");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  out.bytes.clear();
  out.ends.clear();
  int columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < columns; ++c) {
      const unsigned char* text = sqlite3_column_text(st, c);
      if (text) out.bytes.append(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(st, c)));
      // A Null adds no bytes but still an end, keeping one entry per value: "1", "Oslo", Null give
      // 1, 5, 5.
      out.ends.push_back(std::uint32_t(out.bytes.size()));
    }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

SteppedTexts reservedFor(const std::string& path, const char* sql) {
  SteppedTexts sized;
  stepAsText(path, sql, sized);
  SteppedTexts room;
  room.bytes.reserve(sized.bytes.size());
  room.ends.reserve(sized.ends.size());
  return room;
}

std::vector<String> mixedSortKeys(std::size_t count) {
  // The fixed seed gives the same keys in every run.
  std::mt19937 random(7);
  std::vector<String> keys;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned v = random();
    if (v % 2) {
      // Odd draws become numbers, those divisible by 3 reals in eighths: 9 gives 9 / 8 - 600 =
      // -598.875.
      keys.push_back(v % 3 ? integerText(Long(v % 100000) - 50000) : realText(Double(v % 100000) / 8 - 600));
    } else {
      String word = u"item ";
      // Bits 20 to 22 choose each letter's case: a draw of 2 gives "item CAA".
      for (int k = 0; k < 3; ++k) word += char16_t((v >> (8 * k)) % 26 + (((v >> (20 + k)) & 1) ? u'a' : u'A'));
      keys.push_back(word);
    }
  }
  return keys;
}

}  // namespace korvel::bench

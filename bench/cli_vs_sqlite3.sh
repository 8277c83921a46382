#!/usr/bin/env bash
# The command-line tool's CSV export of a 1,000,000 × 8 query against the
# sqlite3 shell writing the same query as CSV with its header, each run as a
# whole process, turn about: the medians over RUNS runs (11 unless set) of the
# wall time and of the peak resident memory (GNU time's %M). Targets: time at
# most 1.2 times sqlite3's, memory at most 4 times sqlite3's plus 16 MB.
# KORVEL names the program (the Release build's unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
korvel=${KORVEL:-$root/build/apps/korvel/korvel}
runs=${RUNS:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/records.db"
sqlite3 "$db" "CREATE TABLE records (id INTEGER, name TEXT, city TEXT, amount REAL, qty INTEGER, code TEXT, note TEXT, flag INTEGER);
WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 1000000)
INSERT INTO records SELECT i, 'Customer ' || i,
  CASE i % 4 WHEN 0 THEN 'Zurich' WHEN 1 THEN 'Oslo' WHEN 2 THEN 'Lisboa' ELSE 'Krakow' END,
  i * 1.25 + 0.5, i % 97, 'K' || substr('000000' || i, -6), CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || (i % 13) END,
  i % 2 FROM s;"
sql="SELECT * FROM records"

# One run: its wall time in microseconds and its peak resident set in kB, on one line.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/rss" "$@" >"$work/out.csv"
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(cat "$work/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of each first, so both start from warm caches.
"$korvel" export --db "$db" --sql "$sql" --csv >/dev/null
sqlite3 -csv -header "$db" "$sql" >/dev/null
for ((i = 0; i < runs; i++)); do
  measure "$korvel" export --db "$db" --sql "$sql" --csv >>"$work/korvel.runs"
  measure sqlite3 -csv -header "$db" "$sql" >>"$work/sqlite3.runs"
done
kt=$(cut -d' ' -f1 "$work/korvel.runs" | median)
st=$(cut -d' ' -f1 "$work/sqlite3.runs" | median)
km=$(cut -d' ' -f2 "$work/korvel.runs" | median)
sm=$(cut -d' ' -f2 "$work/sqlite3.runs" | median)
awk -v kt="$kt" -v st="$st" -v km="$km" -v sm="$sm" -v n="$runs" 'BEGIN {
  printf "korvel export --csv %.0f ms, %.1f MB; sqlite3 -csv %.0f ms, %.1f MB (medians of %d runs)\n", kt / 1000, km / 1024, st / 1000, sm / 1024, n
  printf "time vs_limit %.2f (target 1.2); memory vs_limit %.2f (target 1.0: 4 x sqlite3 + 16 MB = %.1f MB)\n", kt / st, km / (4 * sm + 16384), (4 * sm + 16384) / 1024
}'

#!/usr/bin/env bash
# The command-line tool's start-up figure: `korvel export` of the sample
# database against the sqlite3 shell running the same query, each run as a
# whole process, turn about; prints the medians over RUNS runs (31 unless
# set) and their ratio, whose target is at most 2.0. KORVEL names the program
# (the Release build's unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
korvel=${KORVEL:-$root/build/apps/korvel/korvel}
runs=${RUNS:-31}
if [ "$runs" -lt 20 ]; then
  echo "startup.sh: RUNS must be at least 20" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$korvel" sample --db "$work/sample.db"
sql="SELECT * FROM customers"

# Prints the wall time of one run of the command, in microseconds.
micros() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of each first, so both start from warm caches.
"$korvel" export --db "$work/sample.db" --sql "$sql" >/dev/null
sqlite3 -tabs -header "$work/sample.db" "$sql" >/dev/null
for ((i = 0; i < runs; i++)); do
  micros "$korvel" export --db "$work/sample.db" --sql "$sql" >>"$work/korvel.times"
  micros sqlite3 -tabs -header "$work/sample.db" "$sql" >>"$work/sqlite3.times"
done
awk -v k="$(median "$work/korvel.times")" -v s="$(median "$work/sqlite3.times")" -v n="$runs" 'BEGIN {
  printf "korvel export %.2f ms, sqlite3 %.2f ms (medians of %d runs): vs_limit %.2f (target 2.0)\n", k / 1000, s / 1000, n, k / s
}'

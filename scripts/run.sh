#!/usr/bin/env bash
# The main job: builds Korvel, writes the sample database and prints its
# customers through a headless enhanced grid.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >&2  # progress on stderr; the grid alone on stdout
db="$root/build/sample.db"
"$root/build/apps/korvel/korvel" sample --db "$db" --force
"$root/build/apps/korvel/korvel" export --db "$db" --sql "SELECT * FROM customers ORDER BY id"

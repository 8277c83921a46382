#!/usr/bin/env bash
# Runs one command with a throw-away PostgreSQL server started for it, the
# server's place in the environment (see scripts/test-postgres.sh):
#   scripts/with-postgres.sh ctest --test-dir build -R Postgres --output-on-failure
#   scripts/with-postgres.sh build/bench/korvel_bench --benchmark_filter=Postgres
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
. "$root/scripts/test-postgres.sh"
start_test_postgres
"$@"

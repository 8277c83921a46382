#!/usr/bin/env bash
# Installs what is needed, builds everything, checks that every project
# include names a file in the tree, makes the API reference (no warning
# allowed) and runs the whole test suite: first the Release build (g++) in
# build/, then the examples built against it installed and against the tree,
# then the same tests built with clang++ under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# build-san/, then a short run of each fuzz target built there. Both test
# runs share one throw-away PostgreSQL server, stopped however the script ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/build.sh"
"$root/scripts/check-includes.sh"
"$root/scripts/docs.sh" "$root/build/docs"
. "$root/scripts/test-postgres.sh"
start_test_postgres
(cd "$root/build" && ctest --output-on-failure -j"$jobs")
"$root/scripts/examples.sh" "$root/build"

cmake -S "$root" -B "$root/build-san" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVEL_SANITIZE=ON -DKORVEL_FUZZ=ON -DKORVEL_BENCH=OFF
cmake --build "$root/build-san" -j"$jobs"
(cd "$root/build-san" && ctest --output-on-failure -j"$jobs")

cd "$root"
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh build-san 10
fi

#!/usr/bin/env bash
# Runs every libFuzzer target built in BUILD_DIR (configured with
# -DKORVEL_FUZZ=ON) for SECONDS, each on a scratch copy of its seed corpus
# fuzz/corpus/<name>/ (the seeds in the tree are never changed), and reports
# each target's executions. Fails when any target fails; the input it failed
# on is kept in BUILD_DIR/fuzz-findings/<name>/.
#
#   scripts/fuzz.sh build-san 10                  # each target 10 s, one after another (CI)
#   FUZZ_JOBS=9 scripts/fuzz.sh build-san 3600    # a long run, nine targets at once
#
# Arguments after SECONDS go to every target (for example -max_len=8192, or
# -fork=1 -ignore_crashes=1 to go on past findings and keep them all).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS [libFuzzer arguments...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
shift 2
jobs=${FUZZ_JOBS:-1}

# The targets are the tree's: each fuzz/<name>_fuzz.cpp must be built, with a corpus beside it.
targets=()
for source in "$root"/fuzz/*_fuzz.cpp; do
  exe="$build/fuzz/$(basename "$source" .cpp)"
  if [ ! -x "$exe" ]; then
    echo "fuzz.sh: $exe is not built: configure $build with -DKORVEL_FUZZ=ON and build it" >&2
    exit 1
  fi
  targets+=("$exe")
done

# Any sanitizer finding fails the target; fontconfig's own start-up allocation is no leak of
# ours (its suppression needs the full stack, hence the slow unwinding).
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/testing/lsan.supp:print_suppressions=0}

work=$(mktemp -d "${TMPDIR:-/tmp}/korvel-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One target in a folder of its own: its corpus copy, its files (TMPDIR), its log.
run_target() {
  local exe=$1 dir
  shift
  dir="$work/$(basename "$exe")"
  mkdir -p "$dir/corpus" "$dir/tmp" "$dir/artifacts"
  cp -r "$root/fuzz/corpus/$(basename "$exe")/." "$dir/corpus/"
  local rc=0
  (cd "$dir" && TMPDIR="$dir/tmp" "$exe" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "$@" corpus) >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
}

running=0
for exe in "${targets[@]}"; do
  run_target "$exe" "$@" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
total=0
for exe in "${targets[@]}"; do
  name=$(basename "$exe")
  dir="$work/$name"
  rc=$(cat "$dir/rc")
  # The final count when the run ended normally, else the last progress line's.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  if [ -z "$runs" ]; then runs=$(grep -o '^#[0-9]*' "$dir/log" | tail -n 1 | tr -d '#'); fi
  runs=${runs:-0}
  total=$((total + runs))
  # A run told to go on past crashes (-fork with -ignore_crashes) still fails on what it kept.
  if [ "$rc" -eq 0 ] && [ -z "$(ls -A "$dir/artifacts")" ]; then
    printf '%-24s %12s executions  ok\n' "$name" "$runs"
  else
    failed=1
    kept="$build/fuzz-findings/$name"
    rm -rf "$kept"
    mkdir -p "$kept"
    cp -r "$dir/artifacts/." "$kept/"
    printf '%-24s %12s executions  FAILED (exit %s; input kept in %s)\n' "$name" "$runs" "$rc" "$kept"
    tail -n 60 "$dir/log" | sed "s/^/  $name: /"
  fi
done
printf '%-24s %12s executions in %s s per target\n' "total" "$total" "$seconds"
exit "$failed"

#!/usr/bin/env bash
# Configures and builds in build/: everything (library, tools, tests,
# benchmarks), or only the targets named.
#   scripts/build.sh                      # everything
#   scripts/build.sh korvel korvel-demo   # the tool and the demo form
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$root/build" -j"$(nproc)" "${targets[@]}"

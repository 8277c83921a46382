#!/usr/bin/env bash
# Checks that every project include names a file in the tree: an include
# "korvel/..." (or one of the folders beside the library, "testing/...",
# "apps/...") is the path of a file from the repository root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
while IFS=: read -r file line text; do
  header=$(sed -E 's/^#include [<"]([^>"]+)[>"].*/\1/' <<<"$text")
  if [ ! -f "$header" ]; then
    echo "$file:$line: $header names no file in the tree" >&2
    status=1
  fi
done < <(git ls-files -- '*.h' '*.cpp' '*.c' '*.cc' |
         xargs grep -nE '^#include "(korvel|testing|apps|bench|fuzz|python)/' /dev/null || true)
# The installed form, <korvel/...>, as the examples and the README write it.
while IFS=: read -r file line text; do
  header=$(sed -E 's/^#include <([^>]+)>.*/\1/' <<<"$text")
  if [ ! -f "$header" ]; then
    echo "$file:$line: $header names no file in the tree" >&2
    status=1
  fi
done < <(git ls-files -- '*.h' '*.cpp' '*.c' '*.cc' '*.md' |
         xargs grep -nE '^#include <korvel/' /dev/null || true)
if [ "$status" -eq 0 ]; then
  echo "check-includes: every project include names a file in the tree"
fi
exit "$status"
